/*
 * Draws the treat for a flavour number, in the flavour's colour, anywhere and at any size. The
 * public function moves, scales and turns cairo's coordinates, then hands over to one painter per
 * flavour, which works in a box from -0.5 to 0.5 with y pointing down. The painters share small
 * helpers for leaves, stems, seeds and berries, and rely on drawing order for what lies in front.
 * Line widths are in the same unit, so outlines grow along with the fruit.
 */
#include "tools/assetgen/paint/Fruits.h"

#include <cmath>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Flavours.h"

namespace assetgen {
namespace {

using namespace draw;

// Every fruit is drawn in a unit box centred on the origin; the outline is 5 % of the box.
constexpr double kLine = 0.05;
const Color kLeaf = Color::hex(0x4CB944);

// The leaf's base sits at (x, y) and its tip points along the angle: 0 is to the right and, with y
// pointing down, -kPi / 2 is straight up. It is shaped along the x axis and turned by the
// transform, which is undone at the end.
void leaf(cairo_t* cr, double x, double y, double length, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.75, -length * 0.3, length, 0);
  cairo_curve_to(cr, length * 0.75, length * 0.3, length * 0.3, length * 0.35, 0, 0);
  cairo_close_path(cr);
  sticker(cr, kLeaf, kLine * 0.8);
  cairo_move_to(cr, length * 0.1, 0);
  cairo_line_to(cr, length * 0.8, 0);
  stroke(cr, kLeaf.outline(), kLine * 0.4);
  cairo_restore(cr);
}

void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  cairo_move_to(cr, x0, y0);
  // Both control points are pushed sideways by bend, at a third and two thirds of the height, so
  // the stem bows while its ends stay put.
  cairo_curve_to(cr, x0 + bend, (y0 * 2 + y1) / 3, x1 + bend, (y0 + y1 * 2) / 3, x1, y1);
  stroke(cr, Color::hex(0x5B3A1E), kLine * 0.9);
}

void seeds(cairo_t* cr, Color c, std::initializer_list<std::pair<double, double>> at, double r) {
  // The seeds gather in one path and take a single fill; each is 0.7 times as wide as it is high.
  for (auto [x, y] : at) ellipse(cr, x, y, r * 0.7, r);
  fill(cr, c);
}

void strawberry(cairo_t* cr, Color c) {
  cairo_move_to(cr, 0, 0.44);
  cairo_curve_to(cr, -0.22, 0.36, -0.42, 0.05, -0.38, -0.16);
  cairo_curve_to(cr, -0.34, -0.34, -0.1, -0.3, 0, -0.26);
  cairo_curve_to(cr, 0.1, -0.3, 0.34, -0.34, 0.38, -0.16);
  cairo_curve_to(cr, 0.42, 0.05, 0.22, 0.36, 0, 0.44);
  cairo_close_path(cr);
  sticker(cr, c, kLine);
  seeds(cr, Color::hex(0xFFE58A),
        {{-0.2, -0.1},
         {0, -0.12},
         {0.2, -0.1},
         {-0.12, 0.06},
         {0.1, 0.06},
         {-0.24, 0.08},
         {0.25, 0.06},
         {0, 0.22},
         {-0.1, 0.3},
         {0.1, 0.28}},
        0.028);
  gloss(cr, -0.2, -0.12, 0.07, 0.1);
  // Five leaves fan out around straight up, from -1.1 to 1.1 radians to either side. They come
  // last, to cover the top of the berry.
  for (int i = 0; i < 5; ++i) leaf(cr, 0, -0.28, 0.22, -kPi / 2 + (i - 2) * 0.55);
}

void orange(cairo_t* cr, Color c) {
  circle(cr, 0, 0.05, 0.38);
  sticker(cr, c, kLine);
  Random rnd(3);
  for (int i = 0; i < 14; ++i) {
    // Pores lie at most 0.3 from the centre of the fruit, well within its radius of 0.38, so none
    // touches the outline.
    double a = rnd.range(0, 2 * kPi), r = rnd.range(0.05, 0.3);
    circle(cr, std::cos(a) * r, 0.05 + std::sin(a) * r, 0.015);
  }
  fill(cr, c.darker(0.15));
  gloss(cr, -0.14, -0.1, 0.12, 0.09);
  stem(cr, 0, -0.3, 0.02, -0.4, 0.02);
  leaf(cr, 0.02, -0.36, 0.26, -0.5);
}

void lemon(cairo_t* cr, Color c) {
  cairo_save(cr);
  cairo_rotate(cr, -0.35);
  cairo_move_to(cr, -0.46, 0);
  cairo_curve_to(cr, -0.42, -0.34, 0.42, -0.34, 0.46, 0);
  cairo_curve_to(cr, 0.42, 0.34, -0.42, 0.34, -0.46, 0);
  cairo_close_path(cr);
  sticker(cr, c, kLine);
  gloss(cr, -0.12, -0.1, 0.16, 0.07);
  // The tilt ends here, so the leaf's place and angle are measured in the upright box.
  cairo_restore(cr);
  leaf(cr, 0.3, -0.2, 0.2, -1.2);
}

void citrusSlice(cairo_t* cr, Color c) {
  circle(cr, 0, 0, 0.42);
  sticker(cr, c.darker(0.1), kLine);
  circle(cr, 0, 0, 0.33);
  fill(cr, c.lighter(0.7));
  for (int i = 0; i < 8; ++i) {
    // Each of the eight wedges spans 45 degrees less 0.06 radians at either side, which leaves
    // pale gaps of 0.12 radians between neighbours. Its tip stands 0.03 out along the middle of
    // the wedge, so the tips don't meet in the centre.
    double a0 = i * kPi / 4 + 0.06, a1 = (i + 1) * kPi / 4 - 0.06;
    cairo_move_to(cr, 0.03 * std::cos((a0 + a1) / 2), 0.03 * std::sin((a0 + a1) / 2));
    cairo_arc(cr, 0, 0, 0.29, a0, a1);
    cairo_close_path(cr);
  }
  fill(cr, c.lighter(0.15));
  gloss(cr, -0.15, -0.15, 0.12, 0.08);
}

void berryCluster(cairo_t* cr, Color c) {
  // The berries overlap and are drawn in this order, so the last one, at the top, lies in front.
  const std::pair<double, double> at[] = {{-0.2, 0.12}, {0.2, 0.14}, {0, -0.14}};
  for (auto [x, y] : at) {
    circle(cr, x, y, 0.24);
    sticker(cr, c, kLine);
    star(cr, x, y - 0.1, 0.07, 0.03, 5);
    fill(cr, c.darker(0.45));
    gloss(cr, x - 0.09, y - 0.02, 0.06, 0.05);
  }
}

void grape(cairo_t* cr, Color c) {
  const std::pair<double, double> at[] = {{-0.2, -0.16}, {0, -0.18}, {0.2, -0.16},  {-0.1, 0.03},
                                          {0.1, 0.03},   {0, 0.22},  {-0.22, 0.02}, {0.22, 0.02}};
  // Stem and leaf go first, so the grapes hide where they begin.
  stem(cr, 0, -0.28, 0.06, -0.46, 0.05);
  leaf(cr, 0.04, -0.38, 0.24, -0.3);
  for (auto [x, y] : at) {
    circle(cr, x, y, 0.13);
    sticker(cr, c, kLine * 0.8);
    gloss(cr, x - 0.04, y - 0.04, 0.04, 0.03, 0.7);
  }
}

void watermelon(cairo_t* cr, Color c) {
  cairo_move_to(cr, -0.46, -0.16);
  // Going backwards from kPi to 0 passes through the bottom, as y points down, and gives the lower
  // half of the disc. Rind, pale rim and flesh are such halves around one centre, with radii 0.46,
  // 0.38 and 0.34.
  cairo_arc_negative(cr, 0, -0.16, 0.46, kPi, 0);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0x3DA845), kLine);
  cairo_move_to(cr, -0.38, -0.16);
  cairo_arc_negative(cr, 0, -0.16, 0.38, kPi, 0);
  cairo_close_path(cr);
  fill(cr, Color::hex(0xE9FFD9));
  cairo_move_to(cr, -0.34, -0.16);
  cairo_arc_negative(cr, 0, -0.16, 0.34, kPi, 0);
  cairo_close_path(cr);
  fillVerticalPreserve(cr, c.lighter(0.2), c);
  cairo_new_path(cr);
  seeds(cr, Color::hex(0x2B1B14),
        {{-0.18, -0.02}, {0, 0.05}, {0.18, -0.02}, {-0.08, 0.0}, {0.08, 0.0}, {0, -0.08}}, 0.03);
  // The inner halves share this flat edge and have painted over part of its outline, so it is
  // drawn again.
  cairo_move_to(cr, -0.46, -0.16);
  cairo_line_to(cr, 0.46, -0.16);
  stroke(cr, Color::hex(0x3DA845).outline(), kLine);
}

void mint(cairo_t* cr, Color c) {
  Color leafColor = c.mix(kLeaf, 0.35);
  auto mintLeaf = [&](double x, double y, double angle, double len) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.25, -len * 0.45, len * 0.8, -len * 0.35, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.35, len * 0.25, len * 0.45, 0, 0);
    cairo_close_path(cr);
    sticker(cr, leafColor, kLine);
    cairo_move_to(cr, len * 0.05, 0);
    cairo_line_to(cr, len * 0.85, 0);
    for (int i = 1; i <= 3; ++i) {
      // Three pairs of side veins branch off at 0.2, 0.4 and 0.6 of the leaf's length.
      double px = len * 0.2 * i;
      cairo_move_to(cr, px, 0);
      cairo_line_to(cr, px + len * 0.12, -len * 0.14);
      cairo_move_to(cr, px, 0);
      cairo_line_to(cr, px + len * 0.12, len * 0.14);
    }
    stroke(cr, leafColor.outline(), kLine * 0.45);
    cairo_restore(cr);
  };
  // All three leaves grow from one point at the bottom. The long middle one comes last and lies
  // over the other two; its tip reaches 0.42 - 0.78 = -0.36.
  mintLeaf(0, 0.42, -kPi / 2 - 0.5, 0.62);
  mintLeaf(0, 0.42, -kPi / 2 + 0.5, 0.62);
  mintLeaf(0, 0.42, -kPi / 2, 0.78);
}

void cherry(cairo_t* cr, Color c) {
  // Both stems meet at (0.08, -0.4) and start inside the cherries, which are drawn later and cover
  // the lower ends.
  stem(cr, -0.18, 0.1, 0.08, -0.4, 0.1);
  stem(cr, 0.2, 0.14, 0.08, -0.4, -0.08);
  leaf(cr, 0.08, -0.4, 0.26, 0.2);
  for (auto [x, y] : {std::pair{-0.2, 0.2}, std::pair{0.2, 0.24}}) {
    circle(cr, x, y, 0.2);
    sticker(cr, c, kLine);
    gloss(cr, x - 0.07, y - 0.06, 0.06, 0.045, 0.7);
  }
}

void peach(cairo_t* cr, Color c) {
  cairo_move_to(cr, 0, -0.28);
  cairo_curve_to(cr, -0.25, -0.42, -0.46, -0.18, -0.42, 0.08);
  cairo_curve_to(cr, -0.38, 0.36, -0.16, 0.44, 0, 0.42);
  cairo_curve_to(cr, 0.16, 0.44, 0.38, 0.36, 0.42, 0.08);
  cairo_curve_to(cr, 0.46, -0.18, 0.25, -0.42, 0, -0.28);
  cairo_close_path(cr);
  cairo_path_t* outline = cairo_copy_path(cr);
  // The blend with red is strongest right of and below the middle and gives way to the lighter
  // flavour colour, like a ripe cheek.
  fillRadialPreserve(cr, 0.12, 0.1, 0.5, c.mix(Color::hex(0xFF7A6B), 0.5), c.lighter(0.2));
  strokePreserve(cr, c.outline(), kLine);
  cairo_new_path(cr);
  cairo_path_destroy(outline);
  cairo_move_to(cr, 0, -0.26);
  cairo_curve_to(cr, -0.12, -0.05, -0.1, 0.2, 0, 0.38);
  stroke(cr, c.outline().withAlpha(0.6), kLine * 0.6);
  gloss(cr, -0.2, -0.08, 0.1, 0.08);
  leaf(cr, 0.02, -0.3, 0.26, -0.6);
}

void cottonCandy(cairo_t* cr, Color c) {
  cairo_move_to(cr, -0.12, 0.06);
  cairo_line_to(cr, 0, 0.48);
  cairo_line_to(cr, 0.12, 0.06);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0xFFF1C9), kLine * 0.8);
  const std::pair<double, double> puffs[] = {{-0.2, -0.02},  {0.2, -0.02},  {0, -0.08},
                                             {-0.12, -0.24}, {0.12, -0.24}, {0, -0.34}};
  for (auto [x, y] : puffs) circle(cr, x, y, 0.17);
  sticker(cr, c, kLine);
  // Each puff was outlined on its own, so outlines also cross inside the cloud. These smaller
  // discs paint over them, and with a radius of 0.14 against 0.17 they leave the outer edge
  // standing.
  for (auto [x, y] : puffs) circle(cr, x, y, 0.14);
  fill(cr, c.lighter(0.1));
  gloss(cr, -0.12, -0.26, 0.1, 0.07, 0.7);
}

void chocolate(cairo_t* cr, Color c) {
  cairo_save(cr);
  cairo_rotate(cr, -0.25);
  roundedRect(cr, -0.3, -0.4, 0.6, 0.8, 0.06);
  sticker(cr, c, kLine);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col) {
      // Squares of 0.21 at a spacing of 0.25 leave grooves of 0.04 between them.
      roundedRect(cr, -0.24 + col * 0.25, -0.34 + row * 0.25, 0.21, 0.21, 0.04);
      fillVerticalPreserve(cr, c.lighter(0.2), c.darker(0.1));
      strokePreserve(cr, c.outline().withAlpha(0.6), kLine * 0.4);
      cairo_new_path(cr);
    }
  gloss(cr, -0.16, -0.28, 0.05, 0.03, 0.6);
  cairo_restore(cr);
}

// The flavour's colour is passed in but not used; shell and flesh have fixed colours.
void coconut(cairo_t* cr, Color) {
  Color shell = Color::hex(0x8A5A36);
  cairo_move_to(cr, -0.44, -0.02);
  cairo_curve_to(cr, -0.44, 0.36, 0.44, 0.36, 0.44, -0.02);
  cairo_close_path(cr);
  sticker(cr, shell, kLine);
  // The ellipse of flesh lies over the shell's straight upper edge and turns it into an open bowl.
  ellipse(cr, 0, -0.02, 0.44, 0.14);
  fillPreserve(cr, Color::hex(0xFFFDF7));
  stroke(cr, shell.outline(), kLine);
  ellipse(cr, 0, -0.02, 0.34, 0.09);
  fill(cr, Color::hex(0xEFE8DC));
  Random rnd(13);
  for (int i = 0; i < 10; ++i) {
    double x = rnd.range(-0.35, 0.35), y = rnd.range(0.05, 0.22);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 0.05, y + 0.02);
  }
  stroke(cr, shell.darker(0.3), kLine * 0.4);
}

// Fills a berry shape with rows of small beads from top to bottom. Needs bottom greater than top,
// as their difference is a divisor, and r above 0, as the rows advance by it.
void drupelets(cairo_t* cr, Color c, double top, double bottom, double halfWidth, double r) {
  for (double y = top; y <= bottom; y += r * 1.5) {
    double t = (y - top) / (bottom - top);
    // The half width follows a sine: about 0.59 of halfWidth at the top, full width at t = 0.375
    // and nothing at t = 1, which gives a rounded shoulder and a pointed tip.
    double w = halfWidth * std::sin(kPi * (0.2 + 0.8 * t));
    // The blackberry's top row has w = 0.3 * 0.588 = 0.176, and 0.353 / 0.153 rounds down to 2
    // beads. Near the tip the division gives 0, and one bead is drawn all the same.
    int n = std::max(1, static_cast<int>(w * 2 / (r * 1.7)));
    for (int i = 0; i < n; ++i) {
      // Spreads the beads so that the outer ones touch -w and w: here x = -0.086 and 0.086. A
      // single bead comes out at 0, and its own branch avoids dividing by n - 1 = 0.
      double x = -w + r + (n == 1 ? w - r : i * (2 * w - 2 * r) / (n - 1));
      circle(cr, x, y, r);
      sticker(cr, c, kLine * 0.6);
      gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.25, 0.8);
    }
  }
}

void blackberry(cairo_t* cr, Color c) {
  drupelets(cr, c, -0.2, 0.36, 0.3, 0.09);
  // With four leaves the offsets are -0.9, -0.3, 0.3 and 0.9 radians, so none points straight up.
  for (int i = 0; i < 4; ++i) leaf(cr, 0, -0.28, 0.2, -kPi / 2 + (i - 1.5) * 0.6);
}

void raspberry(cairo_t* cr, Color c) {
  drupelets(cr, c, -0.22, 0.36, 0.34, 0.1);
  for (int i = 0; i < 3; ++i) leaf(cr, 0, -0.3, 0.22, -kPi / 2 + (i - 1) * 0.7);
}

void kiwi(cairo_t* cr, Color c) {
  circle(cr, 0, 0, 0.42);
  sticker(cr, Color::hex(0x8C6239), kLine);
  circle(cr, 0, 0, 0.35);
  fillRadialPreserve(cr, 0, 0, 0.35, c.lighter(0.4), c);
  cairo_new_path(cr);
  ellipse(cr, 0, 0, 0.1, 0.08);
  fill(cr, Color::hex(0xF6F9D8));
  for (int i = 0; i < 14; ++i) {
    // Fourteen seeds at equal angles, on a ring of radius 0.17 around the pale core.
    double a = i * 2 * kPi / 14;
    ellipse(cr, std::cos(a) * 0.17, std::sin(a) * 0.17, 0.018, 0.018);
  }
  fill(cr, Color::hex(0x2B1B14));
  gloss(cr, -0.15, -0.18, 0.1, 0.06, 0.4);
}

}  // namespace

void drawFruit(cairo_t* cr, int number, double cx, double cy, double size, double angle) {
  Color c = flavour(number).color;
  cairo_save(cr);
  // Cairo applies these to a point in reverse: it is turned about the origin, scaled, then moved
  // to (cx, cy). At size 128 without a turn, the strawberry's tip at (0, 0.44) lands about 56
  // pixels below cy, and an outline of 0.05 becomes 6.4 pixels wide.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  cairo_rotate(cr, angle);
  switch (number) {
    case 1:
      strawberry(cr, c);
      break;
    case 2:
      orange(cr, c);
      break;
    case 3:
      lemon(cr, c);
      break;
    case 4:
      citrusSlice(cr, c);
      break;
    case 5:
      berryCluster(cr, c);
      break;
    case 6:
      grape(cr, c);
      break;
    case 7:
      watermelon(cr, c);
      break;
    case 8:
      mint(cr, c);
      break;
    case 9:
      cherry(cr, c);
      break;
    case 10:
      peach(cr, c);
      break;
    case 11:
      cottonCandy(cr, c);
      break;
    case 12:
      chocolate(cr, c);
      break;
    case 13:
      coconut(cr, c);
      break;
    case 14:
      blackberry(cr, c);
      break;
    case 15:
      raspberry(cr, c);
      break;
    // Flavour 16 arrives here, as would any number without a case, so a new flavour needs a case
    // of its own.
    default:
      kiwi(cr, c);
      break;
  }
  cairo_restore(cr);
}

}  // namespace assetgen
