// The particle definitions the generator writes are read by the engine's own loader, value for
// value, so the two halves agree on the format.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/PlistReader.h"
#include "tests/assets/PackReader.h"

namespace {

struct Expected {
  const char* file;
  const char* texture;
};

TEST(EngineLoader, ReadsEveryParticleDefinitionOfThePack) {
  const Expected kFiles[] = {{"Star_expolosion.plist", "Star_particle.png"},
                             {"balloon.plist", "Balloon_particle.png"}};
  for (const Expected& e : kFiles) {
    SCOPED_TRACE(e.file);
    std::string text = packtest::readFile(packtest::packDir() / "Gfx" / e.file);
    engine::PlistDictionary plist;
    std::string error;
    ASSERT_TRUE(engine::PlistReader::parse(text, plist, error)) << error;
    engine::ParticleSystemConfig config;
    ASSERT_TRUE(engine::ParticleSystemConfig::fromPlist(plist, config, error)) << error;
    EXPECT_EQ(config.textureFileName, e.texture);
    EXPECT_EQ(config.emitterType, engine::ParticleSystemConfig::EmitterType::Gravity);
    EXPECT_GT(config.maxParticles, 0);
    EXPECT_GT(config.duration, 0);
    EXPECT_GT(config.life, 0);
    EXPECT_GT(config.startSize, 0);
    EXPECT_GT(config.startColor.a, 0.5f);
    EXPECT_EQ(config.blendSource, 0x0302u);
    EXPECT_EQ(config.blendDestination, 0x0303u);
  }
}

}  // namespace
