// The particle definitions the generator writes are read by the engine's own loader, value for
// value, so the two halves agree on the format; and the picture shapes it ships are exactly what
// the engine measures from the pictures it decodes.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PictureShapeBook.h"  // the engine's own, shared with the generator
#include "engine/base/WorkerPool.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/PlistReader.h"
#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"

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

// Culling trusts the shipped shapes instead of measuring: a shape wider than the picture's opaque
// part would leave out what shows.
TEST(EngineLoader, ShipsTheShapeTheEngineMeasuresOfEveryPicture) {
  engine::PictureShapeBook book;
  std::string error;
  ASSERT_TRUE(book.parse(packtest::readFile(packtest::packDir() / "picture_shapes.txt"), error))
      << error;
  std::vector<const assetgen::Asset*> pictures;
  for (const assetgen::Asset& a : assetgen::allAssets())
    if (a.type == assetgen::AssetType::Png || a.type == assetgen::AssetType::Jpeg)
      pictures.push_back(&a);
  ASSERT_GT(pictures.size(), 500u);
  std::mutex mutex;
  std::vector<std::string> wrong;
  engine::WorkerPool pool(std::min(7u, std::max(1u, std::thread::hardware_concurrency()) - 1));
  pool.run(pictures.size(), [&](size_t i) {
    const assetgen::Asset& a = *pictures[i];
    engine::Image image;
    std::string why;
    if (!image.load((packtest::packDir() / a.path).string())) {
      why = "cannot be decoded";
    } else {
      auto shipped = book.find(a.name, image.width(), image.height());
      engine::PictureShape measured =
          engine::PictureShape::analyse(image.width(), image.height(), image.pixels().data());
      if (!shipped)
        why = "has no shape of its size";
      else if (!(*shipped == measured))
        why = "has another shape than measured";
    }
    if (why.empty()) return;
    std::lock_guard<std::mutex> lock(mutex);
    wrong.push_back(a.name + " " + why);
  });
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pictures, first " << wrong.front();
}

}  // namespace
