// The pictures keep the promises the screens rely on: pressed buttons sit exactly on their
// normal twins, a mould, its candy and its frost share one outline, each flavour keeps its colour
// from the machine to the candy, no two decorations, sticks or themes are the same picture, the
// flavour tray hides what lies behind it and the fruit fills the jug.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"

namespace {

using assetgen::formatName;

packtest::Image picture(const std::string& name) {
  return packtest::decodePng(packtest::readFile(packtest::packDir() / "Gfx" / name));
}

struct Bounds {
  int left = 0, top = 0, right = -1, bottom = -1;
};

// The box round every pixel at least `alpha` opaque.
Bounds opaqueBounds(const packtest::Image& img, int alpha) {
  Bounds b{img.width, img.height, -1, -1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y)[3] >= alpha) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

void expectSameBounds(const Bounds& a, const Bounds& b, int slack, const std::string& what) {
  EXPECT_NEAR(a.left, b.left, slack) << what;
  EXPECT_NEAR(a.top, b.top, slack) << what;
  EXPECT_NEAR(a.right, b.right, slack) << what;
  EXPECT_NEAR(a.bottom, b.bottom, slack) << what;
}

TEST(Art, PressedButtonsSitExactlyOnTheirNormalTwins) {
  int twins = 0;
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    size_t at = a.name.find("_pressed");
    if (at == std::string::npos) continue;
    std::string normal = a.name;
    normal.erase(at, 8);
    SCOPED_TRACE(a.name + " / " + normal);
    ASSERT_NE(assetgen::findAsset(normal), nullptr);
    packtest::Image pressed = picture(a.name), plain = picture(normal);
    ASSERT_TRUE(pressed.ok && plain.ok);
    ASSERT_EQ(pressed.width, plain.width);
    ASSERT_EQ(pressed.height, plain.height);
    EXPECT_NE(pressed.rgba, plain.rgba);
    // Same footprint; only the top may sink, as a push button's cap goes down.
    Bounds down = opaqueBounds(pressed, 128), up = opaqueBounds(plain, 128);
    EXPECT_NEAR(down.left, up.left, 2);
    EXPECT_NEAR(down.right, up.right, 2);
    EXPECT_NEAR(down.bottom, up.bottom, 2);
    EXPECT_GE(down.top, up.top - 2);
    ++twins;
  }
  // Jug power, push, shapes, eat, reset, six tools, three end buttons.
  EXPECT_EQ(twins, 2 + assetgen::kShapes + 2 + 6 + 3);
}

TEST(Art, MouldCandyAndFrostShareOneOutline) {
  for (int shape = 1; shape <= assetgen::kShapes; ++shape) {
    packtest::Image mould = picture(formatName("PS_mold%d.png", shape));
    packtest::Image frost = picture(formatName("DS_ice_effect%d.png", shape));
    ASSERT_TRUE(mould.ok && frost.ok) << shape;
    Bounds outline = opaqueBounds(mould, 128);
    for (int f = 1; f <= assetgen::kFlavours; ++f) {
      packtest::Image candy = picture(formatName("SS_pour_shape%d-%d.png", shape, f));
      ASSERT_TRUE(candy.ok);
      expectSameBounds(opaqueBounds(candy, 128), outline, 1,
                       formatName("SS_pour_shape%d-%d.png", shape, f));
    }
    // Frost only where the mould is: never outside its outline.
    int outside = 0;
    for (int y = 0; y < frost.height; ++y)
      for (int x = 0; x < frost.width; ++x)
        outside += frost.at(x, y)[3] > 0 && mould.at(x, y)[3] == 0;
    EXPECT_EQ(outside, 0) << "DS_ice_effect" << shape;
    EXPECT_GT(opaqueBounds(frost, 1).right, 0) << "DS_ice_effect" << shape << " is empty";
  }
}

struct Rgb {
  double r = 0, g = 0, b = 0;
  double distance(const Rgb& o) const { return std::hypot(r - o.r, g - o.g, b - o.b); }
};

// The average colour of the opaque pixels inside the middle half of the picture.
Rgb middleColour(const packtest::Image& img) {
  Rgb sum;
  double weight = 0;
  for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
    for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
      const uint8_t* p = img.at(x, y);
      double a = p[3] / 255.0;
      sum.r += p[0] * a;
      sum.g += p[1] * a;
      sum.b += p[2] * a;
      weight += a;
    }
  return weight > 0 ? Rgb{sum.r / weight, sum.g / weight, sum.b / weight} : Rgb{};
}

TEST(Art, EachFlavourKeepsItsColourFromTheMachineToTheCandy) {
  std::vector<Rgb> machine;
  for (int f = 1; f <= assetgen::kFlavours; ++f)
    machine.push_back(middleColour(picture(formatName("PS_machine_fill%d.png", f))));
  const char* kCarriers[] = {"PS_pour_flavour%d-1.png", "G_grinding_liquid%d-1.png"};
  for (int f = 1; f <= assetgen::kFlavours; ++f) {
    std::vector<std::string> carriers;
    for (const char* c : kCarriers) carriers.push_back(formatName(c, f));
    for (int shape = 1; shape <= assetgen::kShapes; ++shape)
      carriers.push_back(formatName("SS_pour_shape%d-%d.png", shape, f));
    for (const std::string& name : carriers) {
      Rgb c = middleColour(picture(name));
      int nearest = 0;
      for (int g = 1; g < assetgen::kFlavours; ++g)
        if (c.distance(machine[static_cast<size_t>(g)]) <
            c.distance(machine[static_cast<size_t>(nearest)]))
          nearest = g;
      EXPECT_EQ(nearest + 1, f) << name << " looks like flavour " << nearest + 1;
    }
  }
}

// Every picture of a family is a picture of its own.
TEST(Art, NoTwoPicturesOfAFamilyAreTheSame) {
  const std::pair<const char*, int> kFamilies[] = {
      {"DS_alfa%d.png", assetgen::kItemsPerCategory},
      {"DS_funny%d.png", assetgen::kItemsPerCategory},
      {"DS_sweet%d.png", assetgen::kItemsPerCategory},
      {"SST_stick%d.png", assetgen::kSticks},
      {"SS_shape%d.png", assetgen::kShapes},
      {"SF_flavour%d.png", assetgen::kFlavours},
      {"G_fruits_in_jug%d.png", assetgen::kFlavours},
      {"FS_count-%d.png", 10},
  };
  for (auto [pattern, count] : kFamilies) {
    std::map<std::string, int> seen;
    int first = std::string(pattern).find("count") != std::string::npos ? 0 : 1;
    for (int n = first; n < first + count; ++n) {
      std::string bytes = packtest::readFile(packtest::packDir() / "Gfx" / formatName(pattern, n));
      auto [it, fresh] = seen.emplace(bytes, n);
      EXPECT_TRUE(fresh) << formatName(pattern, n) << " repeats "
                         << formatName(pattern, it->second);
    }
  }
  std::set<std::string> themes;
  for (int n = 1; n <= assetgen::kThemes; ++n)
    EXPECT_TRUE(themes
                    .insert(packtest::readFile(packtest::packDir() / "Gfx" /
                                               formatName("DS_theme_bg%d.jpg", n)))
                    .second)
        << n;
}

TEST(Art, GrindingFramesMoveFromOneToTheNext) {
  for (int f = 1; f <= assetgen::kFlavours; ++f)
    for (int frame = 1; frame < assetgen::kGrindingFrames; ++frame)
      EXPECT_NE(picture(formatName("G_grinding_liquid%d-%d.png", f, frame)).rgba,
                picture(formatName("G_grinding_liquid%d-%d.png", f, frame + 1)).rgba)
          << f << ": " << frame;
}

// The flavour trays are stacked in a list over a hint text; their panels must hide it.
TEST(Art, TheFlavourTrayIsOpaqueDownItsMiddle) {
  packtest::Image tray = picture("SF_multi-flavours_tray.png");
  ASSERT_TRUE(tray.ok);
  for (int y = 0; y < tray.height; ++y)
    ASSERT_GE(tray.at(tray.width / 2, y)[3], 250) << "row " << y;
}

// Cubes are laid in the jug at up to 0.8 of its height; the fruit they rest on reaches up there.
TEST(Art, TheFruitFillsTheJugNearlyToTheTop) {
  for (int flavour = 1; flavour <= assetgen::kFlavours; ++flavour) {
    packtest::Image fruit = picture(formatName("G_fruits_in_jug%d.png", flavour));
    ASSERT_TRUE(fruit.ok) << flavour;
    Bounds b = opaqueBounds(fruit, 128);
    EXPECT_LE(b.top, fruit.height * 0.18) << "flavour " << flavour;
  }
}

}  // namespace
