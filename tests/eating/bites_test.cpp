// Bites read from the saved photo's pixels: a round hole of a twentieth of the screen's width in
// whatever of the candy lies under the finger, through to the theme behind it; never a hole in
// the stick or the background.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "tests/eating/EatingTest.h"

using eatingtest::Decoration;
using eatingtest::kBite;
using eatingtest::kHeight;
using eatingtest::kWidth;
using engine::Vec2;

namespace {

struct Rgba {
  int r, g, b, a;
};

class Picture {
 public:
  bool load(const std::string& path) { return image_.load(path); }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // The pixel under a point given bottom-up, as design coordinates are.
  Rgba at(Vec2 p) const {
    int x = static_cast<int>(std::floor(p.x));
    int y = image_.height() - 1 - static_cast<int>(std::floor(p.y));
    const uint8_t* px =
        &image_.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(image_.width()) +
                          static_cast<size_t>(x)) *
                         4];
    return {px[0], px[1], px[2], px[3]};
  }

 private:
  engine::Image image_;
};

bool same(Rgba a, Rgba b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// Points around a centre at a fraction of the bite's radius, in eight directions.
std::vector<Vec2> ring(Vec2 centre, double fraction) {
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    double a = i * std::numbers::pi / 4;
    points.push_back({centre.x + static_cast<float>(fraction * kBite * std::cos(a)),
                      centre.y + static_cast<float>(fraction * kBite * std::sin(a))});
  }
  return points;
}

class Bites : public eatingtest::EatingTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theme.load(std::string(LOLLY_ASSET_DIR) + "/Gfx/DS_theme_bg4.jpg"));
  }

  // Presses camera and reads the photo back once it has been written.
  Picture photo() {
    size_t boxes = driver->messageBoxes().size();
    tap(eating->cameraItem);
    driver->advanceFrames(1);
    driver->advance(engine::RenderTexture::kSaveReportDelay);
    EXPECT_EQ(driver->messageBoxes().size(), boxes + 1);
    Picture picture;
    EXPECT_TRUE(picture.load(driver->dataDir() + "/picture.png"));
    return picture;
  }

  // The place of a picture's pixel on screen, for a sprite of it centred at `centre`.
  static Vec2 onScreen(const engine::Image& picture, int x, int y, Vec2 centre) {
    return {centre.x - static_cast<float>(picture.width()) / 2 + static_cast<float>(x) + 0.5f,
            centre.y + static_cast<float>(picture.height()) / 2 - static_cast<float>(y) - 0.5f};
  }

  // Where the bite cuts, the photo shows the theme; just beyond its rim the candy is as it was.
  void expectHole(const Picture& before, const Picture& after, Vec2 centre, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(same(before.at(centre), theme.at(centre))) << "something to bite at the centre";
    for (double fraction : {0.0, 0.5, 0.9})
      for (Vec2 p : ring(centre, fraction))
        EXPECT_TRUE(same(after.at(p), theme.at(p)))
            << "inside at " << fraction << ": " << describe(after.at(p)) << " over "
            << describe(theme.at(p));
    for (Vec2 p : ring(centre, 1.1))
      EXPECT_TRUE(same(after.at(p), before.at(p)))
          << "outside: " << describe(after.at(p)) << ", was " << describe(before.at(p));
  }

  Picture theme;
};

TEST_F(Bites, CutARoundHoleInTheBodyMouldFrostAndADecorationButNotTheStickOrTheBackground) {
  const Vec2 decorationAt{430, 760};
  startBiting({{"DS_funny1.png", decorationAt}}, {}, true);
  Picture before = photo();
  ASSERT_EQ(before.width(), 621);
  ASSERT_EQ(before.height(), 1104);

  const Vec2 candyCentre{0.5f * kWidth, static_cast<float>(0.56 * kHeight)};
  engine::Image mould, frost;
  ASSERT_TRUE(mould.load(std::string(LOLLY_ASSET_DIR) + "/Gfx/PS_mold2.png"));
  ASSERT_TRUE(frost.load(std::string(LOLLY_ASSET_DIR) + "/Gfx/DS_ice_effect2.png"));
  // The mould's rim where it crosses the middle row, from the left.
  Vec2 onMould{};
  for (int x = 0; x < mould.width(); ++x)
    if (mould.pixels()[(static_cast<size_t>(mould.height() / 2) * mould.width() + x) * 4 + 3] ==
        255) {
      onMould = onScreen(mould, x + 3, mould.height() / 2, candyCentre);
      break;
    }
  ASSERT_GT(onMould.x, 0) << "the mould has a rim";
  // The stick stands behind the candy up to its middle: a hole there shows the stick.
  auto clearOfStick = [](Vec2 c) {
    return c.y - kBite > static_cast<float>(0.35 * kHeight) + 161 ||
           std::abs(c.x - 0.5f * kWidth) > 25 + kBite;
  };
  // Frost lies over the body in streaks: its most opaque pixel in the middle.
  Vec2 onFrost{};
  int best = 0;
  for (int y = frost.height() / 3; y < 2 * frost.height() / 3; ++y)
    for (int x = frost.width() / 3; x < 2 * frost.width() / 3; ++x) {
      int alpha = frost.pixels()[(static_cast<size_t>(y) * frost.width() + x) * 4 + 3];
      Vec2 p = onScreen(frost, x, y, candyCentre);
      if (alpha > best && clearOfStick(p)) {
        best = alpha;
        onFrost = p;
      }
    }
  ASSERT_GT(best, 40) << "the frost shows somewhere";
  // The body wholly under the bite, away from the other bites.
  engine::Image body;
  ASSERT_TRUE(body.load(std::string(LOLLY_ASSET_DIR) + "/Gfx/SS_pour_shape2-3.png"));
  auto bodyAlpha = [&](Vec2 p) {
    int x = static_cast<int>(p.x - (candyCentre.x - static_cast<float>(body.width()) / 2));
    int y = static_cast<int>((candyCentre.y + static_cast<float>(body.height()) / 2) - p.y);
    if (x < 0 || y < 0 || x >= body.width() || y >= body.height()) return 0;
    return static_cast<int>(body.pixels()[(static_cast<size_t>(y) * body.width() + x) * 4 + 3]);
  };
  Vec2 onBody{};
  for (float dy = -150; dy < 150 && onBody.x == 0; dy += 10)
    for (float dx = -150; dx < 150; dx += 10) {
      Vec2 c = candyCentre + Vec2{dx, dy};
      bool whole = bodyAlpha(c) == 255;
      for (Vec2 p : ring(c, 1.0)) whole = whole && bodyAlpha(p) == 255;
      if (whole && clearOfStick(c) && c.distance(onFrost) > 2.5f * kBite &&
          c.distance(onMould) > 2.5f * kBite) {
        onBody = c;
        break;
      }
    }
  ASSERT_GT(onBody.x, 0) << "the body has room for a whole bite";

  const Vec2 onStick{0.5f * kWidth, 300};
  const Vec2 onBackground{90, 200};
  for (Vec2 p : {onMould, onFrost, onBody, decorationAt, onStick, onBackground}) tap(p);
  EXPECT_EQ(bites(), 6u);
  EXPECT_GE(offered[0], 1) << "the decoration was offered the touch and let it through";
  Picture after = photo();

  expectHole(before, after, onBody, "body");
  expectHole(before, after, onMould, "mould");
  expectHole(before, after, onFrost, "frost");
  expectHole(before, after, decorationAt, "decoration");
  for (Vec2 p : ring(onStick, 0.5))
    EXPECT_TRUE(same(after.at(p), before.at(p))) << "the stick is never bitten";
  EXPECT_FALSE(same(before.at(onStick), theme.at(onStick))) << "the stick is there";
  for (Vec2 p : ring(onBackground, 0.5)) EXPECT_TRUE(same(after.at(p), before.at(p)));
}

TEST_F(Bites, TwoBitesAtOnePlaceLeaveOneHole) {
  startBiting({}, {}, true);
  const Vec2 p{300, 640};
  tap(p);
  Picture once = photo();
  tap(p);
  EXPECT_EQ(bites(), 2u) << "both bites are kept";
  Picture twice = photo();
  int differing = 0;
  for (int y = 0; y < 1104; y += 2)
    for (int x = 0; x < 621; x += 2) {
      Vec2 q{static_cast<float>(x), static_cast<float>(y)};
      differing += !same(once.at(q), twice.at(q), 0);
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(Bites, TheHeaderButtonsAndBalloonsStayOutOfThePhoto) {
  startBiting({}, {}, true);
  tap(Vec2{300, 640});
  // Balloons fly from the bite on the screen when the camera is pressed; the hole shows the theme.
  ASSERT_TRUE(eating->balloonBurst->isActive());
  Picture picture = photo();
  for (Vec2 p : ring({300, 640}, 0.5)) EXPECT_TRUE(same(picture.at(p), theme.at(p)));
  for (int x = 20; x < 600; x += 40) {
    Vec2 p{static_cast<float>(x), static_cast<float>(0.94 * kHeight)};
    EXPECT_TRUE(same(picture.at(p), theme.at(p))) << x;
  }
}

}  // namespace
