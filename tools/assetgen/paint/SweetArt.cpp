/*
 * Paints the numbered sweet pictures, each by a small function that draws in a fixed 100 x 100
 * space. addSweetArt scales that space to the canvas, picks a painter from the items() table by
 * the picture's number and runs it. A painter lays its parts back to front, building a path and
 * then filling or outlining it, so the order of calls decides what covers what. The scattered
 * sweets seed their own Random with a constant, so they share no state and changing one leaves the
 * others as they were.
 */
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Candy.h"
#include "tools/assetgen/paint/Draw.h"

namespace assetgen {
namespace {

using namespace draw;

// Sweets to stick on the candy, each on a 100 x 100 picture.
constexpr double kLine = 4;
const Color kInk = palette::kInk;

// Fixes the line width and ink for this file's sweets. The call must stay qualified: this overload
// hides the one in draw, so a plain four-argument call would not find it.
void sticker(cairo_t* cr, Color c) { draw::sticker(cr, c, kLine, kInk); }

// Shared by sprinkles, donut and tinyHearts, which step through it in order, so reordering it
// recolours all three.
const Color kSprinkles[] = {palette::kRed,  palette::kSun,    palette::kSky,   palette::kGreen,
                            palette::kPink, palette::kPurple, palette::kOrange};

void sprinkles(cairo_t* cr) {
  // The constant seed fixes the sequence of numbers; adding or removing a draw inside the loop
  // shifts every sprinkle after it.
  Random r(91);
  for (int i = 0; i < 16; ++i) {
    // Half a turn of angles is enough, because a rounded bar looks the same turned by kPi.
    double x = r.range(20, 80), y = r.range(20, 80), a = r.range(0, kPi);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    roundedRect(cr, -10, -3.5, 20, 7, 3.5);
    // Cairo transforms points as they are added, so the bar stays turned and in place after the
    // restore, while the fill and outline work in the unrotated space.
    cairo_restore(cr);
    fillPreserve(cr, kSprinkles[static_cast<size_t>(i) % std::size(kSprinkles)]);
    stroke(cr, kInk, 2);
  }
}

// The curves mirror each other about x = 50: the right side bulges to 82 and the left to 18, both
// leaving the tip at (50, 14).
void chocolateChip(cairo_t* cr) {
  cairo_move_to(cr, 50, 14);
  cairo_curve_to(cr, 60, 40, 86, 52, 82, 72);
  cairo_curve_to(cr, 78, 90, 22, 90, 18, 72);
  cairo_curve_to(cr, 14, 52, 40, 40, 50, 14);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0x6B3E22));
  gloss(cr, 38, 58, 8, 10, 0.5);
}

// The body parts go to unionSticker as one callback, so they are treated as a single shape; the
// outline is a shade of the bear's own colour instead of ink.
void gummyBear(cairo_t* cr, Color c) {
  unionSticker(
      cr,
      [](cairo_t* g) {
        // Only the first entry names its type and the braced ones take it from there. Writing 34.0
        // and not 34 is what makes the numbers double.
        for (auto [x, y, r] : {std::tuple{34.0, 22.0, 9.0},
                               {66.0, 22.0, 9.0},
                               {50.0, 34.0, 20.0},
                               {28.0, 56.0, 9.0},
                               {72.0, 56.0, 9.0},
                               {34.0, 86.0, 10.0},
                               {66.0, 86.0, 10.0}})
          circle(g, x, y, r);
        ellipse(g, 50, 66, 24, 26);
      },
      c, kLine * 0.5, c.outline());
  // Both eyes join one path, 7 to each side of the centre line, and are filled together.
  for (double x : {43.0, 57.0}) circle(cr, x, 30, 2.5);
  fill(cr, c.outline());
  gloss(cr, 42, 58, 8, 12, 0.6);
}

void jellyBean(cairo_t* cr, Color c) {
  cairo_move_to(cr, 20, 40);
  cairo_curve_to(cr, 20, 10, 60, 14, 64, 30);
  cairo_curve_to(cr, 68, 44, 84, 40, 84, 60);
  cairo_curve_to(cr, 84, 90, 20, 88, 20, 40);
  cairo_close_path(cr);
  sticker(cr, c);
  gloss(cr, 34, 36, 10, 6, 0.8);
  circle(cr, 60, 66, 2);
  circle(cr, 46, 72, 2);
  fill(cr, palette::kWhite.withAlpha(0.7));
}

// The twisted ends are drawn first so that the body, which reaches from x = 24 to 76, covers their
// inner points at 32 and 68.
void wrapped(cairo_t* cr, Color c, Color stripe) {
  for (int side = -1; side <= 1; side += 2) {
    // side mirrors the twist about x = 50: at -1 the outer corners lie at x = 4 and the notch at
    // 10, at 1 they lie at 96 and 90.
    cairo_move_to(cr, 50 + side * 18, 50);
    cairo_line_to(cr, 50 + side * 46, 30);
    cairo_line_to(cr, 50 + side * 40, 50);
    cairo_line_to(cr, 50 + side * 46, 70);
    cairo_close_path(cr);
    sticker(cr, c.lighter(0.2));
  }
  ellipse(cr, 50, 50, 26, 22);
  fillPreserve(cr, c);
  cairo_save(cr);
  cairo_clip(cr);
  // Four slanted stripes start at x = 20, 36, 52 and 68 and lean 12 to the right on the way down;
  // the clip trims them to the body.
  for (double x = 20; x < 80; x += 16) {
    cairo_move_to(cr, x, 20);
    cairo_line_to(cr, x + 8, 20);
    cairo_line_to(cr, x + 20, 80);
    cairo_line_to(cr, x + 12, 80);
    cairo_close_path(cr);
  }
  fill(cr, stripe);
  cairo_restore(cr);
  // cairo_clip used up the path, so the ellipse is built again. It is outlined after the restore,
  // since the clip would cut off the outer half of the line.
  ellipse(cr, 50, 50, 26, 22);
  stroke(cr, kInk, kLine);
  gloss(cr, 42, 40, 10, 5, 0.8);
}

// The stick starts at y = 62 and the disc reaches down to 70, so the disc has to come second to
// hide the stick's top end.
void lollipop(cairo_t* cr) {
  candy::stick(cr, 50, 62, 10, 34, 3);
  candy::swirlDisc(cr, 50, 40, 30, palette::kWhite, palette::kPurple, 3, kLine);
}

void heartCandy(cairo_t* cr) {
  heart(cr, 50, 52, 80, 72);
  sticker(cr, palette::kPink);
  gloss(cr, 34, 38, 10, 7, 0.8);
}

void starCandy(cairo_t* cr) {
  star(cr, 50, 54, 42, 20, 5, -kPi / 2, 0.15);
  sticker(cr, palette::kSun);
  gloss(cr, 42, 44, 8, 5, 0.8);
}

// The stem starts at (50, 50), inside the fruit's circle, and is drawn first so the fruit hides
// that end.
void cherry(cairo_t* cr) {
  cairo_move_to(cr, 50, 50);
  cairo_curve_to(cr, 52, 30, 60, 18, 72, 10);
  stroke(cr, Color::hex(0x5B3A1E), 5);
  circle(cr, 46, 64, 26);
  sticker(cr, Color::hex(0xD61F3C));
  gloss(cr, 36, 54, 8, 6, 0.9);
}

void strawberry(cairo_t* cr) {
  cairo_move_to(cr, 50, 92);
  cairo_curve_to(cr, 24, 80, 12, 50, 18, 34);
  cairo_curve_to(cr, 24, 20, 76, 20, 82, 34);
  cairo_curve_to(cr, 88, 50, 76, 80, 50, 92);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0xEC3445));
  for (auto [x, y] : {std::pair{36.0, 44.0},
                      {52.0, 40.0},
                      {66.0, 46.0},
                      {44.0, 60.0},
                      {60.0, 62.0},
                      {52.0, 78.0}})
    ellipse(cr, x, y, 2, 3);
  fill(cr, Color::hex(0xFFE58A));
  for (int i = 0; i < 5; ++i) {
    // Five leaves fan out around straight up, 0.6 radians apart and 0.4 wide, which leaves gaps
    // between them. For i = 2 the far corners fall at about x = 45.6 and 54.4, y = 10.3.
    double a = -kPi / 2 + (i - 2) * 0.6;
    cairo_move_to(cr, 50, 26);
    cairo_line_to(cr, 50 + 22 * std::cos(a - 0.2), 26 + 16 * std::sin(a - 0.2));
    cairo_line_to(cr, 50 + 22 * std::cos(a + 0.2), 26 + 16 * std::sin(a + 0.2));
    cairo_close_path(cr);
    sticker(cr, palette::kGreen);
  }
}

void marshmallow(cairo_t* cr) {
  roundedRect(cr, 22, 30, 56, 50, 14);
  sticker(cr, Color::hex(0xFFD6E7));
  ellipse(cr, 50, 32, 28, 10);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, kInk, kLine);
}

// Works outwards in layers: dough, frosting, hole, sprinkles. The hole is painted in a darker
// dough colour, not cut out, so nothing behind the donut shows through it.
void donut(cairo_t* cr, Color frosting) {
  circle(cr, 50, 50, 38);
  sticker(cr, Color::hex(0xE8A76B));
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 24; ++i) {
    // The frosting's edge wobbles between radius 28 and 34, which keeps it inside the dough's 38.
    double a = i * 2 * kPi / 24, r = 31 + 3 * std::sin(i * 2.0);
    cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
  }
  cairo_close_path(cr);
  fillPreserve(cr, frosting);
  stroke(cr, kInk, 3);
  circle(cr, 50, 50, 12);
  fillPreserve(cr, Color::hex(0xC98E4B));
  stroke(cr, kInk, kLine);
  Random r(93);
  for (int i = 0; i < 10; ++i) {
    // Sprinkle centres keep to the ring between the hole, radius 12, and the frosting's smallest
    // corner radius, 28.
    double a = r.range(0, 2 * kPi), rad = r.range(17, 28);
    cairo_save(cr);
    cairo_translate(cr, 50 + rad * std::cos(a), 50 + rad * std::sin(a));
    cairo_rotate(cr, r.range(0, kPi));
    roundedRect(cr, -4, -1.5, 8, 3, 1.5);
    cairo_restore(cr);
    fill(cr, kSprinkles[static_cast<size_t>(i) % std::size(kSprinkles)]);
  }
}

// Strokes the same hooked path three times. Ink 20 wide under white 12 wide leaves a border of (20
// - 12) / 2 = 4 on each side, the same as kLine.
void candyCane(cairo_t* cr) {
  cairo_move_to(cr, 40, 90);
  cairo_line_to(cr, 40, 36);
  // With y growing downwards, kPi to 2 * kPi runs over the top, from (40, 36) to (76, 36), and so
  // meets both straight parts.
  cairo_arc(cr, 58, 36, 18, kPi, 2 * kPi);
  cairo_line_to(cr, 76, 46);
  stroke(cr, kInk, 20);
  cairo_move_to(cr, 40, 90);
  cairo_line_to(cr, 40, 36);
  cairo_arc(cr, 58, 36, 18, kPi, 2 * kPi);
  cairo_line_to(cr, 76, 46);
  stroke(cr, palette::kWhite, 12);
  double dashes[] = {8, 8};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 40, 90);
  cairo_line_to(cr, 40, 36);
  cairo_arc(cr, 58, 36, 18, kPi, 2 * kPi);
  cairo_line_to(cr, 76, 46);
  // Dashes need flat ends here: round caps would lengthen each by 6 at both ends and close the
  // gaps of 8.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  stroke(cr, palette::kRed, 12);
  // Dash and cap outlive the stroke, so without this any later line in the same saved state would
  // be dashed and flat ended.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void candyCorn(cairo_t* cr) {
  // The outline is needed twice, once as fill and clip and again for the ink, because clipping
  // consumes the path.
  auto outline = [&] {
    cairo_move_to(cr, 50, 10);
    cairo_curve_to(cr, 62, 30, 84, 70, 84, 82);
    cairo_curve_to(cr, 84, 92, 16, 92, 16, 82);
    cairo_curve_to(cr, 16, 70, 38, 30, 50, 10);
    cairo_close_path(cr);
  };
  outline();
  fillPreserve(cr, palette::kWhite);
  cairo_save(cr);
  cairo_clip(cr);
  // Only two bands are painted; the tip above y = 40 keeps the white base. The lower band runs on
  // to 106 and the clip trims it to the rounded foot.
  cairo_rectangle(cr, 0, 40, 100, 26);
  fill(cr, palette::kOrange);
  cairo_rectangle(cr, 0, 66, 100, 40);
  fill(cr, palette::kSun);
  cairo_restore(cr);
  outline();
  stroke(cr, kInk, kLine);
}

void macaron(cairo_t* cr, Color c) {
  for (double y : {36.0, 64.0}) {
    ellipse(cr, 50, y, 36, 16);
    sticker(cr, c);
  }
  // The shells meet between y = 48 and 52, so the filling, from 44 to 56, is drawn last to cover
  // the join.
  roundedRect(cr, 18, 44, 64, 12, 6);
  sticker(cr, palette::kCream);
}

void cupcake(cairo_t* cr) {
  cairo_move_to(cr, 22, 56);
  cairo_line_to(cr, 78, 56);
  cairo_line_to(cr, 70, 92);
  cairo_line_to(cr, 30, 92);
  cairo_close_path(cr);
  sticker(cr, palette::kSky);
  for (double x : {38.0, 50.0, 62.0}) {
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x, 88);
  }
  stroke(cr, palette::kSky.outline(), 2);
  // The lower frosting circles reach y = 64, below the case's rim at 56, so painting them after
  // the case hides the rim.
  unionSticker(
      cr,
      [](cairo_t* g) {
        circle(g, 34, 50, 14);
        circle(g, 66, 50, 14);
        circle(g, 50, 40, 18);
      },
      Color::hex(0xFFC9E0), kLine * 0.5, kInk);
  circle(cr, 50, 20, 8);
  sticker(cr, palette::kRed);
}

void cookie(cairo_t* cr) {
  circle(cr, 50, 50, 38);
  sticker(cr, Color::hex(0xE3A862));
  for (auto [x, y] : {std::pair{36.0, 36.0},
                      {62.0, 32.0},
                      {50.0, 54.0},
                      {30.0, 62.0},
                      {68.0, 60.0},
                      {48.0, 74.0}}) {
    circle(cr, x, y, 5);
  }
  fill(cr, Color::hex(0x5B3A1E));
}

void creamSwirl(cairo_t* cr) {
  // Stacked from the bottom up, so each narrower layer overlaps the one beneath: the second
  // reaches down to 71 while the first begins at 65.
  for (auto [y, w] : {std::pair{78.0, 36.0}, {58.0, 28.0}, {40.0, 20.0}}) {
    ellipse(cr, 50, y, w, 13);
    sticker(cr, palette::kCream);
  }
  cairo_move_to(cr, 50, 12);
  cairo_curve_to(cr, 62, 22, 58, 30, 50, 32);
  cairo_curve_to(cr, 42, 30, 42, 22, 50, 12);
  cairo_close_path(cr);
  sticker(cr, palette::kCream);
}

void chocolateKiss(cairo_t* cr) {
  cairo_move_to(cr, 50, 14);
  cairo_curve_to(cr, 54, 40, 84, 56, 84, 76);
  cairo_curve_to(cr, 84, 90, 16, 90, 16, 76);
  cairo_curve_to(cr, 16, 56, 46, 40, 50, 14);
  cairo_close_path(cr);
  sticker(cr, palette::kSteel);
  cairo_move_to(cr, 50, 14);
  cairo_curve_to(cr, 60, 6, 70, 10, 78, 4);
  stroke(cr, palette::kPink, 4);
  gloss(cr, 38, 60, 8, 14, 0.9);
}

void peppermint(cairo_t* cr) {
  circle(cr, 50, 50, 36);
  fillPreserve(cr, palette::kWhite);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 8; i += 2) {
    cairo_move_to(cr, 50, 50);
    // Four wedges of an eighth turn leave four white ones between them. Their radius of 40
    // overshoots the disc's 36, so the clip gives the clean round edge.
    cairo_arc(cr, 50, 50, 40, i * kPi / 4, (i + 1) * kPi / 4);
    cairo_close_path(cr);
  }
  fill(cr, palette::kRed);
  cairo_restore(cr);
  circle(cr, 50, 50, 36);
  stroke(cr, kInk, kLine);
  gloss(cr, 40, 38, 10, 6, 0.8);
}

void gumdrop(cairo_t* cr) {
  cairo_move_to(cr, 16, 82);
  cairo_curve_to(cr, 16, 20, 84, 20, 84, 82);
  cairo_curve_to(cr, 84, 90, 16, 90, 16, 82);
  cairo_close_path(cr);
  sticker(cr, palette::kGreen);
  Random r(95);
  for (int i = 0; i < 24; ++i) circle(cr, r.range(24, 76), r.range(40, 82), 1.8);
  // One fill for all the grains keeps the see-through white even where grains overlap.
  fill(cr, palette::kWhite.withAlpha(0.8));
}

void allsort(cairo_t* cr) {
  const Color layers[] = {palette::kPink, Color::hex(0x2A2438), palette::kWhite,
                          Color::hex(0x2A2438), palette::kSun};
  // Five layers of 13 make exactly the 65 of the frame below. Their square corners stick out about
  // 1.7 past its rounded ones, which the outer half of the 4 wide line covers.
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, 20, 18 + i * 13, 60, 13);
    fill(cr, layers[i]);
  }
  roundedRect(cr, 20, 18, 60, 65, 4);
  stroke(cr, kInk, kLine);
}

void rainbowLolly(cairo_t* cr) {
  candy::stick(cr, 50, 64, 10, 32, 3);
  const Color rings[] = {palette::kRed,   palette::kOrange, palette::kSun,
                         palette::kGreen, palette::kSky,    palette::kPurple};
  // The biggest disc goes first. The radii 32, 27, 22, 17, 12 and 7 leave each colour a ring 5
  // wide around a centre of 7.
  for (int i = 0; i < 6; ++i) {
    circle(cr, 50, 40, 32 - i * 5);
    fill(cr, rings[i]);
  }
  circle(cr, 50, 40, 32);
  stroke(cr, kInk, kLine);
  gloss(cr, 40, 28, 10, 6, 0.7);
}

void chocolateBar(cairo_t* cr) {
  roundedRect(cr, 18, 22, 64, 56, 6);
  sticker(cr, Color::hex(0x7A4A2A));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      roundedRect(cr, 23 + col * 19.5, 27 + row * 24.5, 16, 21, 3);
      fillVerticalPreserve(cr, Color::hex(0x9A6440), Color::hex(0x6B3E22));
      // The gradient fill keeps its path and no outline follows, so the path is dropped before the
      // next square is added.
      cairo_new_path(cr);
    }
}

void cottonCandy(cairo_t* cr) {
  cairo_move_to(cr, 42, 56);
  cairo_line_to(cr, 50, 94);
  cairo_line_to(cr, 58, 56);
  cairo_close_path(cr);
  sticker(cr, palette::kCream);
  unionSticker(
      cr,
      [](cairo_t* g) {
        for (auto [x, y, r] : {std::tuple{34.0, 48.0, 16.0},
                               {66.0, 48.0, 16.0},
                               {50.0, 30.0, 20.0},
                               {50.0, 52.0, 14.0}})
          circle(g, x, y, r);
      },
      Color::hex(0xFFB3E0), kLine * 0.5, kInk);
}

void miniCone(cairo_t* cr) {
  cairo_move_to(cr, 28, 50);
  cairo_line_to(cr, 72, 50);
  cairo_line_to(cr, 50, 94);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0xE8B06B));
  circle(cr, 50, 40, 24);
  sticker(cr, palette::kMint);
  circle(cr, 50, 14, 7);
  sticker(cr, palette::kRed);
}

void pearls(cairo_t* cr) {
  Random r(97);
  for (int i = 0; i < 9; ++i) {
    double x = r.range(24, 76), y = r.range(24, 76), rad = r.range(7, 11);
    circle(cr, x, y, rad);
    fillRadialPreserve(cr, x - 3, y - 3, rad * 1.5, palette::kWhite, Color::hex(0xB9C6D6));
    stroke(cr, kInk, 2.5);
  }
}

// The ink is 22 wide and the colour 14, leaving a border of 4. Green then covers the body without
// the head curve, so the orange stays visible only at the head.
void gummyWorm(cairo_t* cr) {
  auto worm = [&](bool head) {
    cairo_move_to(cr, 16, 72);
    cairo_curve_to(cr, 30, 24, 50, 88, 66, 44);
    if (head) cairo_curve_to(cr, 72, 28, 80, 26, 84, 32);
  };
  worm(true);
  stroke(cr, kInk, 22);
  worm(true);
  stroke(cr, palette::kOrange, 14);
  worm(false);
  stroke(cr, palette::kGreen, 14);
}

// Angles falling from kPi to 0 pass through the bottom, so the slice hangs below its flat edge at
// y = 60. Radii 38 and 30 leave a rind 8 wide.
void jellySlice(cairo_t* cr) {
  cairo_move_to(cr, 12, 60);
  cairo_arc_negative(cr, 50, 60, 38, kPi, 0);
  cairo_close_path(cr);
  sticker(cr, palette::kOrange);
  cairo_move_to(cr, 20, 60);
  cairo_arc_negative(cr, 50, 60, 30, kPi, 0);
  cairo_close_path(cr);
  fill(cr, palette::kOrange.lighter(0.35));
  for (int i = 1; i < 5; ++i) {
    double a = kPi + i * kPi / 5;
    cairo_move_to(cr, 50, 60);
    // The two minus signs cancel, so the lines point down into the slice. For i = 1 the end is
    // near (27.3, 76.5). Four lines make five segments, stopping 2 short of the rind.
    cairo_line_to(cr, 50 + 28 * std::cos(a), 60 - 28 * std::sin(a - kPi) * -1);
  }
  stroke(cr, palette::kWhite.withAlpha(0.8), 2.5);
}

void tinyHearts(cairo_t* cr) {
  Random r(99);
  for (int i = 0; i < 6; ++i) {
    double x = r.range(24, 76), y = r.range(26, 76);
    heart(cr, x, y, 28, 24);
    sticker(cr, kSprinkles[static_cast<size_t>(i) % std::size(kSprinkles)]);
  }
}

// The position in this list is the picture's number less one, so inserting or moving an entry
// renumbers the pictures after it. The list is built once, on the first call.
const std::vector<std::function<void(cairo_t*)>>& items() {
  static const std::vector<std::function<void(cairo_t*)>> list = {
      sprinkles,
      chocolateChip,
      [](cairo_t* cr) { gummyBear(cr, palette::kRed); },
      [](cairo_t* cr) { gummyBear(cr, palette::kGreen); },
      [](cairo_t* cr) { gummyBear(cr, palette::kSun); },
      [](cairo_t* cr) { jellyBean(cr, palette::kPink); },
      [](cairo_t* cr) { jellyBean(cr, palette::kPurple); },
      [](cairo_t* cr) { wrapped(cr, palette::kRed, palette::kWhite); },
      [](cairo_t* cr) { wrapped(cr, palette::kSky, palette::kSun); },
      lollipop,
      heartCandy,
      starCandy,
      cherry,
      strawberry,
      marshmallow,
      [](cairo_t* cr) { donut(cr, Color::hex(0xFF9EC7)); },
      [](cairo_t* cr) { donut(cr, Color::hex(0x7A4A2A)); },
      candyCane,
      candyCorn,
      [](cairo_t* cr) { macaron(cr, palette::kMint); },
      [](cairo_t* cr) { macaron(cr, palette::kPink); },
      cupcake,
      cookie,
      creamSwirl,
      chocolateKiss,
      peppermint,
      gumdrop,
      allsort,
      rainbowLolly,
      chocolateBar,
      cottonCandy,
      miniCone,
      pearls,
      gummyWorm,
      jellySlice,
      tinyHearts,
  };
  return list;
}

}  // namespace

void addSweetArt(ArtRegistry& r) {
  r.add("DS_sweet%d.png", [](Canvas& c, const Asset& a) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Line widths scale along with the shapes; a canvas that is not square stretches the sweet.
    cairo_scale(cr, c.width() / 100.0, c.height() / 100.0);
    // Numbers start at 1. With 36 entries, 36 picks the last one and 37 would wrap round to the
    // first.
    items()[static_cast<size_t>(a.first - 1) % items().size()](cr);
    cairo_restore(cr);
  });
}

}  // namespace assetgen
