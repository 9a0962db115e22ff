// The two particle definitions hold exactly the keys the engine's loader reads, each with its
// type and a sensible value, and their pictures are in the pack.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tests/assets/PackReader.h"

namespace {

// Compares each particle plist with a fixed table of keys and value types. Every test starts with
// load(), which flattens the plist's dictionary into a Definition: one map for the values' text,
// one for their element names. The first test matches the element names against expectedKeys(),
// the second turns the text into numbers and checks their ranges, and the third follows the
// texture name to its file in the pack. A plist that cannot be parsed gives an empty Definition,
// which each test turns into a failure.
enum class Kind { Real, Integer, String };

// Built once, on the first call, and shared by the tests. It holds 42 keys: 4 integers, 1 string,
// 21 listed reals and 16 colour reals.
const std::map<std::string, Kind>& expectedKeys() {
  static const std::map<std::string, Kind> keys = [] {
    std::map<std::string, Kind> k;
    for (const char* integer :
         {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"})
      k[integer] = Kind::Integer;
    k["textureFileName"] = Kind::String;
    for (const char* real : {"duration",
                             "angle",
                             "angleVariance",
                             "speed",
                             "speedVariance",
                             "gravityx",
                             "gravityy",
                             "radialAcceleration",
                             "tangentialAcceleration",
                             "particleLifespan",
                             "particleLifespanVariance",
                             "startParticleSize",
                             "startParticleSizeVariance",
                             "finishParticleSize",
                             "finishParticleSizeVariance",
                             "rotationStart",
                             "rotationStartVariance",
                             "rotationEnd",
                             "rotationEndVariance",
                             "sourcePositionVariancex",
                             "sourcePositionVariancey"})
      k[real] = Kind::Real;
    // Two phases, with and without variance, times four channels give 16 keys, from startColorRed
    // to finishColorVarianceAlpha.
    for (const char* phase : {"start", "finish"})
      for (const char* variance : {"", "Variance"})
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
          k[std::string(phase) + "Color" + variance + channel] = Kind::Real;
    return k;
  }();
  return keys;
}

struct Definition {
  // Both maps are filled together under the same keys.
  std::map<std::string, std::string> text;
  std::map<std::string, std::string> element;
  // Throws when the key is absent or its text does not start with a number, so callers check the
  // key count first.
  double real(const std::string& key) const { return std::stod(text.at(key)); }
};

Definition load(const std::string& name) {
  Definition d;
  std::string bytes = packtest::readFile(packtest::packDir() / "Gfx" / name);
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return d;
  pugi::xml_node dict = doc.child("plist").child("dict");
  // A plist dictionary is a flat run of key, value, key, value. The unnamed next_sibling() takes
  // the node right after the key, whatever its type, and the named one steps over that value to
  // the next key.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    // A key that occurs twice keeps its last value.
    d.text[key.text().get()] = value.text().get();
    d.element[key.text().get()] = value.name();
  }
  return d;
}

class ParticleDefinition : public testing::TestWithParam<const char*> {};

TEST_P(ParticleDefinition, HasExactlyTheLoaderKeysWithTheirTypes) {
  Definition d = load(GetParam());
  std::set<std::string> seen;
  for (const auto& [key, element] : d.element) {
    auto it = expectedKeys().find(key);
    ASSERT_NE(it, expectedKeys().end()) << "unexpected key " << key;
    const char* wanted = it->second == Kind::Real      ? "real"
                         : it->second == Kind::Integer ? "integer"
                                                       : "string";
    EXPECT_EQ(element, wanted) << key;
    seen.insert(key);
  }
  // Every key seen is an expected one, so equal sizes mean that none is missing.
  EXPECT_EQ(seen.size(), expectedKeys().size());
}

TEST_P(ParticleDefinition, ValuesMakeAVisibleBurst) {
  Definition d = load(GetParam());
  // Stops here on an unparsed file, which has 0 keys, before real() throws on the first lookup.
  ASSERT_EQ(d.text.size(), expectedKeys().size());
  for (const auto& [key, kind] : expectedKeys()) {
    if (kind == Kind::String) continue;
    double v = d.real(key);
    EXPECT_TRUE(std::isfinite(v)) << key;
    // Matches the variances as well as the colours themselves; both are fractions from 0 to 1.
    if (key.find("Color") != std::string::npos) {
      EXPECT_GE(v, 0.0) << key;
      EXPECT_LE(v, 1.0) << key;
    }
  }
  EXPECT_EQ(d.real("emitterType"), 0);
  // A burst: it ends by itself, and at maxParticles / lifespan a second it releases enough.
  double duration = d.real("duration"), life = d.real("particleLifespan");
  ASSERT_GT(duration, 0);
  // The lifespan is the divisor in the next check.
  ASSERT_GT(life, 0);
  // For example, 50 particles living 1 s over a duration of 0.2 s give 50 / 1 * 0.2 = 10, which
  // just passes.
  EXPECT_GE(d.real("maxParticles") / life * duration, 10);
  EXPECT_GT(d.real("startParticleSize"), 0);
  EXPECT_GT(d.real("startColorAlpha"), 0.5);
  // OpenGL's blend factors: zero, one, and the source and destination colour and alpha factors.
  // The plist writes them in decimal, so 770 there is 0x0302, the source alpha.
  const std::set<int> kBlendFactors = {0,      1,      0x0300, 0x0301, 0x0302,
                                       0x0303, 0x0304, 0x0305, 0x0306, 0x0307};
  EXPECT_TRUE(kBlendFactors.count(static_cast<int>(d.real("blendFuncSource"))));
  EXPECT_TRUE(kBlendFactors.count(static_cast<int>(d.real("blendFuncDestination"))));
}

TEST_P(ParticleDefinition, ItsPictureIsAPngInThePack) {
  Definition d = load(GetParam());
  // The lookup with [] gives an empty string for a missing key, so the next check covers both a
  // missing and an empty name.
  const std::string& texture = d.text["textureFileName"];
  ASSERT_FALSE(texture.empty());
  packtest::PngHeader h =
      packtest::readPngHeader(packtest::readFile(packtest::packDir() / "Gfx" / texture));
  EXPECT_TRUE(h.ok) << texture;
  EXPECT_TRUE(h.hasAlpha) << texture;
}

// Each of the three tests runs once per file name, which reaches it through GetParam(); a new
// definition needs only its name added here.
INSTANTIATE_TEST_SUITE_P(Bursts, ParticleDefinition,
                         testing::Values("Star_expolosion.plist", "balloon.plist"));

}  // namespace
