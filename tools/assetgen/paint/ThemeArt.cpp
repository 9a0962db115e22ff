/*
 * Paints the numbered theme backgrounds. themes() holds one painter for each picture in number
 * order, and addThemeArt picks one by the picture's number and runs it on the canvas. Each painter
 * covers the whole W x H area with sky() first and then lays its scenery over it from back to
 * front, using the motif helpers here and those in scenery. Positions are absolute in W and H,
 * with no scaling to the canvas at this point. The random motifs use constant seeds, so each theme
 * can be changed without disturbing the others.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Candy.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Scenery.h"

namespace assetgen {
namespace {

using namespace draw;
using scenery::sky;

// The 25 backgrounds of the decorating and eating screens. The candy stands in the middle, the
// header covers the top and two buttons the bottom corners, so the busy parts of each theme keep
// to the edges and the middle stays calm.
constexpr double W = 621, H = 1104;

void sunDisc(cairo_t* cr, double x, double y, double r) {
  // The glow fades to the same yellow at zero alpha, so its rim melts into the sky without a
  // change of tint. For r = 52 it reaches about 114 from the centre.
  scenery::radialGlow(cr, x, y, r * 2.2, Color::hex(0xFFF3B0).withAlpha(0.7),
                      Color::hex(0xFFF3B0).withAlpha(0));
  circle(cr, x, y, r);
  sticker(cr, palette::kSun, 5, palette::kOrange.darker(0.1));
}

void moon(cairo_t* cr, double x, double y, double r) {
  scenery::radialGlow(cr, x, y, r * 2.4, palette::kWhite.withAlpha(0.3),
                      palette::kWhite.withAlpha(0));
  // The crescent is cut inside a group of its own: DEST_OUT erases whatever lies below it, and on
  // the picture itself it would cut a hole in the sky.
  cairo_push_group(cr);
  circle(cr, x, y, r);
  fill(cr, Color::hex(0xFFF6C8));
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // The bite sits up and to the right, leaving a crescent at the lower left. For r = 50 it is a
  // circle of radius 42.5, moved by 22.5 and -12.5. Its fill colour does not matter, only its
  // opacity.
  circle(cr, x + r * 0.45, y - r * 0.25, r * 0.85);
  fill(cr, palette::kWhite);
  // Popping the group also brings back the state from before the push, so the normal operator
  // applies again when the moon is painted.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// top and bottom limit the star centres, not their tips. The stars form one path with one fill, so
// a see-through colour stays even where they overlap.
void stars(cairo_t* cr, int count, Color c, uint64_t seed, double top = 0, double bottom = H) {
  Random r(seed);
  for (int i = 0; i < count; ++i) {
    double s = r.range(3, 9);
    star(cr, r.range(0, W), r.range(top, bottom), s, s * 0.45, 5, r.range(0, kPi));
  }
  fill(cr, c);
}

// ground is the y of the trunk's foot and size sets the whole scale: the crown's top is 1.54 times
// size above it, 231 for a size of 150. The lowest crown circle hangs down past the trunk's top
// and hides it.
void tree(cairo_t* cr, double x, double ground, double size, Color leaves) {
  roundedRect(cr, x - size * 0.1, ground - size * 0.5, size * 0.2, size * 0.5, 6);
  sticker(cr, Color::hex(0x9A6440), 4, palette::kInk.withAlpha(0.6));
  for (auto [dy, r] : {std::pair{0.75, 0.42}, {1.05, 0.34}, {1.3, 0.24}})
    circle(cr, x, ground - size * dy, size * r);
  sticker(cr, leaves, 4, palette::kInk.withAlpha(0.6));
}

// r is the distance from the centre to the petals' centres, not the flower's full radius, which is
// 1.75 times r: 12.25 for r = 7.
void flowerAt(cairo_t* cr, double x, double y, double r, Color petal) {
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5;
    circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
  }
  fill(cr, petal);
  circle(cr, x, y, r * 0.6);
  fill(cr, palette::kSun);
}

void balloon(cairo_t* cr, double x, double y, double r, Color c) {
  // The string begins at the balloon's lowest point and is drawn first. For r = 38 it runs from
  // about 46 to 129 below the centre; its sideways sway of 10 does not scale with r.
  cairo_move_to(cr, x, y + r * 1.2);
  cairo_curve_to(cr, x + 10, y + r * 2, x - 10, y + r * 2.6, x, y + r * 3.4);
  stroke(cr, palette::kInk.withAlpha(0.5), 2.5);
  ellipse(cr, x, y, r, r * 1.2);
  sticker(cr, c, 4, c.outline());
  gloss(cr, x - r * 0.35, y - r * 0.45, r * 0.22, r * 0.3, 0.8);
}

void seaweed(cairo_t* cr, double x, double bottom, double height, Color c) {
  cairo_move_to(cr, x, bottom);
  // Traces the stem upwards from its root. Nine radians over the full height give about 1.4 waves,
  // each swinging 16 to either side.
  for (double t = 0; t <= 1.0; t += 0.05)
    cairo_line_to(cr, x + 16 * std::sin(t * 9), bottom - t * height);
  stroke(cr, c, 16);
}

// s is half the leaf's length, and the curves make it about 0.9 times s across at the widest. The
// path is built turned and then filled after the restore, which does not move it.
void leaf(cairo_t* cr, double x, double y, double s, double a, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_move_to(cr, -s, 0);
  cairo_curve_to(cr, -s * 0.4, -s * 0.6, s * 0.4, -s * 0.6, s, 0);
  cairo_curve_to(cr, s * 0.4, s * 0.6, -s * 0.4, s * 0.6, -s, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  fill(cr, c);
}

// Three lines through the centre, 60 degrees apart, make six arms. This only adds to the path, so
// the caller can stroke a whole snowfall at once.
void snowflake(cairo_t* cr, double x, double y, double s) {
  for (int k = 0; k < 3; ++k) {
    double a = k * kPi / 3;
    cairo_move_to(cr, x - s * std::cos(a), y - s * std::sin(a));
    cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
  }
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha) {
  const Color bands[] = {palette::kRed,   palette::kOrange, palette::kSun,
                         palette::kGreen, palette::kSky,    palette::kPurple};
  for (int i = 0; i < 6; ++i) {
    // Each band is stroked exactly as wide as the step between radii, so neighbours touch without
    // gaps. With r = 420 and a band of 34 the colours fill radii 437 down to 233.
    cairo_arc(cr, cx, cy, r - i * band, kPi, 2 * kPi);
    stroke(cr, bands[i].withAlpha(alpha), band);
  }
}

// Each piece is filled on its own because the colours take turns, so overlapping pieces show
// through one another.
void confetti(cairo_t* cr, int count, uint64_t seed) {
  const Color colors[] = {palette::kRed,   palette::kSun,  palette::kSky,
                          palette::kGreen, palette::kPink, palette::kPurple};
  Random r(seed);
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_translate(cr, r.range(0, W), r.range(0, H));
    cairo_rotate(cr, r.range(0, kPi));
    roundedRect(cr, -9, -4, 18, 8, 3);
    cairo_restore(cr);
    fill(cr, colors[static_cast<size_t>(i) % std::size(colors)].withAlpha(0.8));
  }
}

// Must come after the pattern it softens, since it is a wash laid on top. It is centred at about
// (310, 464) with a radius of 385, so it passes both sides but fades out by y = 79 above and 849
// below.
void calmMiddle(cairo_t* cr, Color c) {
  scenery::radialGlow(cr, W / 2, H * 0.42, W * 0.62, c.withAlpha(0.45), c.withAlpha(0));
}

// An entry's place is the picture's number less one, so a new theme inserted in the middle
// renumbers the ones after it. The painters capture nothing and see only the context passed in.
const std::vector<std::function<void(cairo_t*)>>& themes() {
  static const std::vector<std::function<void(cairo_t*)>> list = {
      // 1 sunny day
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x6CCBFF), Color::hex(0xA8E2FF), Color::hex(0xE2F7FF));
        sunDisc(cr, W - 90, 210, 52);
        scenery::clouds(cr, W, H, 170, 600, 5, palette::kWhite.withAlpha(0.85), 101);
        scenery::hills(cr, W, H, H * 0.8, 30, 1.2, 0.5, Color::hex(0x8EDB7A));
        // The nearer hill starts lower and is painted second, so it overlaps the foot of the
        // farther one.
        scenery::hills(cr, W, H, H * 0.87, 20, 1.7, 2.0, Color::hex(0x62C45A));
      },
      // 2 starry night
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x1B1F4B), Color::hex(0x3A2D6E), Color::hex(0x5E3F8C));
        // Stars are scattered over the full height; the moon and the hills come later and cover
        // those that fall behind them.
        stars(cr, 90, Color::hex(0xFFF3B0), 102);
        moon(cr, 120, 230, 50);
        scenery::hills(cr, W, H, H * 0.86, 24, 1.4, 1.0, Color::hex(0x2B2457));
      },
      // 3 under the sea
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x4FD1F0), Color::hex(0x2A9BD8), Color::hex(0x1C6FB8));
        // Six slanting shafts of light widen from 70 at the surface to 100 at their lower ends,
        // and the last runs off the right side. They are filled together as one faint layer.
        for (int i = 0; i < 6; ++i) {
          cairo_move_to(cr, i * 120 - 60, 0);
          cairo_line_to(cr, i * 120 + 10, 0);
          cairo_line_to(cr, i * 120 + 140, H * 0.7);
          cairo_line_to(cr, i * 120 + 40, H * 0.7);
          cairo_close_path(cr);
        }
        fill(cr, palette::kWhite.withAlpha(0.07));
        scenery::bubbles(cr, W, H, 30, 5, 16, palette::kWhite.withAlpha(0.8), 103);
        for (double x : {30.0, 80.0, 540.0, 590.0}) seaweed(cr, x, H, 300, Color::hex(0x3DBE73));
        // The sand comes after the seaweed, which grows from the bottom edge, so the roots are
        // buried.
        scenery::hills(cr, W, H, H * 0.92, 12, 2.0, 0.3, Color::hex(0xF6D89A));
      },
      // 4 candy stripes
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFD1E3), Color::hex(0xFFE6EF), Color::hex(0xFFD1E3));
        scenery::stripes(cr, W, H, 46, 0.7, palette::kWhite.withAlpha(0.6));
        calmMiddle(cr, palette::kWhite);
      },
      // 5 mint dots
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xB9F3DF), Color::hex(0xD6FAEE), Color::hex(0xB9F3DF));
        scenery::polkaDots(cr, W, H, 70, 14, palette::kWhite.withAlpha(0.8));
        calmMiddle(cr, palette::kWhite);
      },
      // 6 rainbow
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x9EDCFF), Color::hex(0xCDEFFF), Color::hex(0xF2FBFF));
        // The arch is wider than the picture: its inner edge meets the ground 233 from the middle,
        // at about x = 77 on the left, and the outer bands run off the sides. The clouds painted
        // next cover the feet.
        rainbow(cr, W / 2, H * 0.72, 420, 34, 0.75);
        scenery::cloud(cr, 70, H * 0.72, 200, palette::kWhite);
        scenery::cloud(cr, W - 70, H * 0.72, 200, palette::kWhite);
        scenery::hills(cr, W, H, H * 0.88, 16, 1.5, 0.8, Color::hex(0x9BE29A));
      },
      // 7 beach
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x7FD6FF), Color::hex(0xBFEBFF), Color::hex(0xE6F9FF));
        sunDisc(cr, 100, 200, 46);
        cairo_rectangle(cr, 0, H * 0.7, W, H * 0.12);
        fillVerticalPreserve(cr, Color::hex(0x3FB2E8), Color::hex(0x2A8FD0));
        // The gradient fill keeps the rectangle as the current path. Without this the first foam
        // arc would be joined to it by a line, and the stroke would outline the sea as well.
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 60) {
          cairo_arc(cr, x + 30, H * 0.7, 30, kPi, 2 * kPi);
          stroke(cr, palette::kWhite.withAlpha(0.7), 5);
        }
        // The sand starts at H * 0.82, just where the band of water ends.
        scenery::hills(cr, W, H, H * 0.82, 10, 1.5, 0.4, Color::hex(0xFBE3A7));
        scenery::polkaDots(cr, W, H, 50, 2, Color::hex(0xE9C17A));
      },
      // 8 snow day
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xB9E3FF), Color::hex(0xDDF2FF), Color::hex(0xF5FBFF));
        Random r(108);
        for (int i = 0; i < 40; ++i)
          snowflake(cr, r.range(0, W), r.range(0, H * 0.85), r.range(6, 14));
        // One stroke draws the whole snowfall, as snowflake leaves its lines in the path.
        stroke(cr, palette::kWhite, 3);
        scenery::hills(cr, W, H, H * 0.83, 26, 1.3, 0.2, palette::kWhite);
        scenery::hills(cr, W, H, H * 0.9, 16, 1.9, 1.7, Color::hex(0xE6F4FF));
      },
      // 9 outer space
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x0F1030), Color::hex(0x24164A), Color::hex(0x3A1B5C));
        stars(cr, 120, palette::kWhite, 109);
        circle(cr, 90, 260, 56);
        sticker(cr, palette::kOrange, 5, palette::kOrange.darker(0.4));
        ellipse(cr, 90, 260, 92, 16);
        stroke(cr, palette::kSun, 6);
        circle(cr, W - 80, H * 0.8, 40);
        sticker(cr, palette::kMint, 5, palette::kMint.darker(0.4));
        circle(cr, W - 140, 150, 20);
        sticker(cr, palette::kPink, 4, palette::kPink.darker(0.4));
      },
      // 10 hearts
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFB3CF), Color::hex(0xFFD6E5), Color::hex(0xFFB3CF));
        Random r(110);
        for (int i = 0; i < 28; ++i) {
          double s = r.range(30, 60);
          heart(cr, r.range(0, W), r.range(0, H), s, s * 0.9);
        }
        fill(cr, palette::kWhite.withAlpha(0.45));
        calmMiddle(cr, palette::kWhite);
      },
      // 11 confetti
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFF6E3), Color::hex(0xFFFBF2), Color::hex(0xFFF0D6));
        confetti(cr, 140, 111);
        calmMiddle(cr, palette::kWhite);
      },
      // 12 forest
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xC9F2C7), Color::hex(0xE6FADF), Color::hex(0xBFE9A9));
        for (double x : {40.0, 130.0, 500.0, 590.0})
          tree(cr, x, H * 0.86, 150, Color::hex(0x4FB25A));
        // This hill begins at the height where the trees stand, so it has to follow them to hide
        // the feet of the trunks.
        scenery::hills(cr, W, H, H * 0.86, 10, 2.0, 0.3, Color::hex(0x6FCB5F));
        for (double x = 20; x < W; x += 70) flowerAt(cr, x, H * 0.93, 7, palette::kWhite);
      },
      // 13 sunburst
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFD36B), Color::hex(0xFFE7A3), Color::hex(0xFFC35A));
        // The rays share their centre with the wash that follows. A length of H is ample, as the
        // farthest corner is about 712 away.
        scenery::sunRays(cr, W / 2, H * 0.42, H, 24, palette::kWhite.withAlpha(0.3));
        calmMiddle(cr, palette::kWhite);
      },
      // 14 balloons
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x8FDBFF), Color::hex(0xC4EEFF), Color::hex(0xEFFAFF));
        const Color colors[] = {palette::kRed,  palette::kSun,    palette::kGreen,
                                palette::kPink, palette::kPurple, palette::kOrange};
        // Paired by index with the colours above, so the two lists must keep the same length as
        // the loop. The places hug the sides to leave the middle free.
        const double at[][2] = {{60, 220},  {150, 120}, {560, 260},
                                {480, 150}, {80, 800},  {550, 760}};
        for (int i = 0; i < 6; ++i) balloon(cr, at[i][0], at[i][1], 38, colors[i]);
      },
      // 15 flower meadow
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xA8E4FF), Color::hex(0xD8F4FF), Color::hex(0xE9FFE0));
        scenery::hills(cr, W, H, H * 0.78, 20, 1.2, 0.9, Color::hex(0xA6E57F));
        Random r(115);
        const Color petals[] = {palette::kPink, palette::kWhite, palette::kSun, palette::kPurple};
        for (int i = 0; i < 30; ++i)
          flowerAt(cr, r.range(0, W), r.range(H * 0.82, H), r.range(8, 14), petals[i % 4]);
      },
      // 16 picnic checks
      [](cairo_t* cr) {
        sky(cr, W, H, palette::kWhite, palette::kWhite, palette::kWhite);
        for (double x = 0; x < W; x += 60) cairo_rectangle(cr, x, 0, 30, H);
        // The columns are filled before the rows are added, so the crossings are coloured twice
        // and come out darker: two layers at 0.45 cover about 0.70. A single fill would give one
        // flat tint.
        fill(cr, Color::hex(0xFF8A8A).withAlpha(0.45));
        for (double y = 0; y < H; y += 60) cairo_rectangle(cr, 0, y, W, 30);
        fill(cr, Color::hex(0xFF8A8A).withAlpha(0.45));
        calmMiddle(cr, palette::kWhite);
      },
      // 17 waves
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xBDEBFF), Color::hex(0x9AD9FA), Color::hex(0x6FC3F0));
        for (double y = 40; y < H; y += 70) {
          cairo_move_to(cr, 0, y);
          for (double x = 0; x <= W; x += 6) cairo_line_to(cr, x, y + 12 * std::sin(x / 40));
          stroke(cr, palette::kWhite.withAlpha(0.45), 10);
        }
        calmMiddle(cr, palette::kWhite);
      },
      // 18 sunset
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x6B4AA8), Color::hex(0xFF8A6B), Color::hex(0xFFD36B));
        // The disc spans roughly y = 771 to 951, and the hill drawn next starts near 905, so the
        // sun sits partly below the horizon.
        sunDisc(cr, W / 2, H * 0.78, 90);
        scenery::hills(cr, W, H, H * 0.82, 30, 1.1, 0.2, Color::hex(0x5B3A7A));
        scenery::hills(cr, W, H, H * 0.9, 20, 1.8, 1.9, Color::hex(0x40285C));
      },
      // 19 lollipop garden
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFE3F0), Color::hex(0xF4EBFF), Color::hex(0xDFF7EE));
        scenery::hills(cr, W, H, H * 0.86, 16, 1.5, 0.7, Color::hex(0xB8F2D8));
        const Color swirl[] = {palette::kPink, palette::kSky, palette::kSun, palette::kPurple};
        const double at[] = {50, 140, 480, 570};
        for (int i = 0; i < 4; ++i) {
          // Every other lollipop stands 60 higher, and the stick's length makes up the difference,
          // so all four sticks end at H * 0.9.
          double y = H * 0.8 - (i % 2) * 60;
          candy::stick(cr, at[i], y, 14, H * 0.9 - y, 4);
          // The disc's lower edge is at y - 36 + 42, 6 below the top of the stick, so it is drawn
          // second to cover the join.
          candy::swirlDisc(cr, at[i], y - 36, 42, palette::kWhite, swirl[i], 3, 5);
        }
      },
      // 20 pastel bubbles
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xE4D7FF), Color::hex(0xF3ECFF), Color::hex(0xE4D7FF));
        scenery::bubbles(cr, W, H, 36, 14, 44, Color::hex(0xB79CFF).withAlpha(0.7), 120);
        calmMiddle(cr, palette::kWhite);
      },
      // 21 zigzag
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFF1C9), Color::hex(0xFFF7E0), Color::hex(0xFFF1C9));
        for (double y = 0; y < H + 60; y += 60) {
          cairo_move_to(cr, 0, y);
          // Odd steps of 40 sit 20 lower, giving heights 0, 20, 0 and so on. Going past W brings
          // the last corner to x = 640, so the line leaves the picture on the right.
          for (double x = 0; x <= W + 40; x += 40)
            cairo_line_to(cr, x, y + ((static_cast<int>(x) / 40) % 2 ? 20 : 0));
          stroke(cr, Color::hex(0xFFB86B).withAlpha(0.5), 10);
        }
        calmMiddle(cr, palette::kWhite);
      },
      // 22 autumn leaves
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFE2B8), Color::hex(0xFFD39A), Color::hex(0xF7B57A));
        Random r(122);
        // The leaves take these four in turn and are filled one by one, so where they cross, the
        // lower one shows through.
        const Color leaves[] = {palette::kOrange, palette::kRed, palette::kSun,
                                Color::hex(0xC9762E)};
        for (int i = 0; i < 40; ++i)
          leaf(cr, r.range(0, W), r.range(0, H), r.range(14, 26), r.range(0, kPi),
               leaves[i % 4].withAlpha(0.8));
        calmMiddle(cr, palette::kWhite);
      },
      // 23 purple stars
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0x8E5BE0), Color::hex(0xB38AF0), Color::hex(0x8E5BE0));
        Random r(123);
        for (int i = 0; i < 34; ++i) {
          double s = r.range(10, 24);
          star(cr, r.range(0, W), r.range(0, H), s, s * 0.45, 5, -kPi / 2, 0.1);
        }
        fill(cr, palette::kSun.withAlpha(0.85));
        calmMiddle(cr, palette::kWhite.withAlpha(0.6));
      },
      // 24 ice cave
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xCFF3FF), Color::hex(0xE9FBFF), Color::hex(0xA9E3F7));
        Random r(124);
        for (int i = 0; i < 12; ++i) {
          double x = r.range(0, W), s = r.range(30, 70);
          // Even icicles hang from the top edge and odd ones rise from the bottom, three times as
          // long as they are wide: s = 40 gives one 40 wide and 120 long.
          bool top = i % 2 == 0;
          double base = top ? 0 : H;
          cairo_move_to(cr, x - s / 2, base);
          cairo_line_to(cr, x, base + (top ? 1 : -1) * s * 3);
          cairo_line_to(cr, x + s / 2, base);
          cairo_close_path(cr);
          fillPreserve(cr, Color::hex(0x9BDDF5).withAlpha(0.8));
          stroke(cr, palette::kWhite, 3);
        }
        scenery::sparkles(cr, W, H, 30, 10, palette::kWhite, 125);
      },
      // 25 party
      [](cairo_t* cr) {
        sky(cr, W, H, Color::hex(0xFFD6F0), Color::hex(0xFFF0F8), Color::hex(0xE6DBFF));
        confetti(cr, 80, 126);
        // Both strings start and end 10 outside the picture, which keeps their ends out of sight,
        // and they hang in front of the confetti.
        scenery::bunting(cr, -10, 200, W + 10, 200, 70, 8);
        scenery::bunting(cr, -10, H * 0.86, W + 10, H * 0.86, 50, 8);
      },
  };
  return list;
}

}  // namespace

void addThemeArt(ArtRegistry& r) {
  r.add("DS_theme_bg%d.jpg", [](Canvas& c, const Asset& a) {
    // Numbers start at 1, so 25 picks the last theme and 26 would wrap round to the first.
    themes()[static_cast<size_t>(a.first - 1) % themes().size()](c.cr());
  });
}

}  // namespace assetgen
