/*
 * Paints the face pieces, one per picture number. The painter registered at the end looks up a
 * drawing in an ordered list and fits its 200 x 200 square into the picture, so the drawings deal
 * only in coordinates of that square, centred on (100, 100). Paired parts come from loops in which
 * side is -1 and then 1, with x = 100 + side * distance as the mirror. Where a shape needs a rim
 * of ink, the drawing either strokes its outline or lays a wide dark stroke under a narrower
 * coloured one.
 */
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"

namespace assetgen {
namespace {

using namespace draw;

// Funny face pieces to stick on the candy: eyes, mouths, noses, moustaches, glasses, hats,
// bows, ears and more. Each is drawn in a 200 x 200 square, shrunk into the middle of a wider
// picture: the item bar shows them at half size with neighbours overlapping by 50, and the clear
// sides keep each piece apart from the next there while the candy gets a tight picture to grab.
constexpr double kLine = 6;
// The clear sides of a piece, in all (at half size in the bar, neighbours stand 50 closer than
// their pictures' widths, and a gap of 10 stays between the pieces), and at top and bottom.
constexpr double kClearSides = 120;
// Centring splits this evenly, so 5 stay clear at the top and 5 at the bottom.
constexpr double kClearTopAndBottom = 10;
const Color kInk = palette::kInk;

// Hides the helper of the same name from draw within this file, so the form that takes a width and
// an ink has to be written draw::sticker.
void sticker(cairo_t* cr, Color c) { draw::sticker(cr, c, kLine, kInk); }

void eyeWhite(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, kInk, kLine);
}

void pupil(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  fill(cr, kInk);
  // The highlight sits up and to the left by 0.35 of the radius: for r = 17 it is a dot of about
  // 5, some 6 from the centre each way.
  circle(cr, x - r * 0.35, y - r * 0.35, r * 0.3);
  fill(cr, palette::kWhite);
}

void googlyEyes(cairo_t* cr, double lookX, double lookY) {
  for (double x : {62.0, 138.0}) {
    eyeWhite(cr, x, 100, 36);
    // The look runs from -1 to 1 and moves the pupil by up to 14. Its edge then reaches 14 + 17 =
    // 31, inside the white of 36. Two full values at once would move it by almost 20 and push it
    // over the rim, so the pair should have a length of about 1.
    pupil(cr, x + lookX * 14, 100 + lookY * 14, 17);
  }
}

void happyEyes(cairo_t* cr) {
  for (double x : {62.0, 138.0}) {
    // Angles between kPi and 2 * kPi lie above the centre, as y points down, so each eye is an
    // arch, closed in a smile.
    cairo_arc(cr, x, 112, 30, kPi * 1.1, kPi * 1.9);
    stroke(cr, kInk, 12);
  }
}

void starEyes(cairo_t* cr) {
  for (double x : {60.0, 140.0}) {
    star(cr, x, 102, 40, 19, 5, -kPi / 2, 0.15);
    sticker(cr, palette::kSun);
  }
}

void heartEyes(cairo_t* cr) {
  for (double x : {60.0, 140.0}) {
    heart(cr, x, 100, 74, 66);
    sticker(cr, palette::kRed);
    gloss(cr, x - 14, 88, 9, 6, 0.8);
  }
}

void sleepyEyes(cairo_t* cr) {
  for (double x : {62.0, 138.0}) {
    eyeWhite(cr, x, 100, 32);
    pupil(cr, x, 110, 14);
    cairo_move_to(cr, x - 34, 100);
    // The lid is the upper half of a disc. Its radius of 34 against the eye's 32 hides the eye's
    // rim, and its edge at y = 100 cuts 4 off the pupil, whose top is at 96.
    cairo_arc(cr, x, 100, 34, kPi, 2 * kPi);
    cairo_close_path(cr);
    sticker(cr, Color::hex(0xB58AE6));
  }
}

void bigSmile(cairo_t* cr) {
  cairo_move_to(cr, 30, 80);
  cairo_curve_to(cr, 40, 170, 160, 170, 170, 80);
  cairo_close_path(cr);
  fillPreserve(cr, Color::hex(0x8E2435));
  stroke(cr, kInk, kLine);
  cairo_save(cr);
  // The stroke used up the path, so the mouth is traced again, this time as a clip. The tongue's
  // ellipse goes down to 178 while the mouth ends at about 147; without the clip it would hang out
  // over the chin.
  cairo_move_to(cr, 30, 80);
  cairo_curve_to(cr, 40, 170, 160, 170, 170, 80);
  cairo_close_path(cr);
  cairo_clip(cr);
  ellipse(cr, 100, 150, 44, 28);
  fill(cr, Color::hex(0xFF7A93));
  cairo_rectangle(cr, 30, 74, 140, 16);
  fill(cr, palette::kWhite);
  // Lifts the clip along with the rest of the saved state.
  cairo_restore(cr);
}

void toothyGrin(cairo_t* cr) {
  roundedRect(cr, 24, 70, 152, 60, 30);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, kInk, kLine);
  cairo_move_to(cr, 30, 100);
  cairo_line_to(cr, 170, 100);
  // Five gaps between the teeth, at 50, 75, 100, 125 and 150. They stop 4 short of the mouth's
  // upper and lower edges.
  for (double x = 50; x < 160; x += 25) {
    cairo_move_to(cr, x, 74);
    cairo_line_to(cr, x, 126);
  }
  stroke(cr, kInk, 4);
}

void tongueOut(cairo_t* cr) {
  roundedRect(cr, 76, 92, 48, 70, 24);
  sticker(cr, Color::hex(0xFF6F91));
  cairo_move_to(cr, 100, 110);
  cairo_line_to(cr, 100, 146);
  stroke(cr, Color::hex(0xD94A6F), 4);
  // The smile is stroked last, so it crosses over the tongue.
  cairo_move_to(cr, 30, 80);
  cairo_curve_to(cr, 60, 120, 140, 120, 170, 80);
  stroke(cr, kInk, 11);
}

void surprisedMouth(cairo_t* cr) {
  ellipse(cr, 100, 100, 38, 48);
  fillPreserve(cr, Color::hex(0x8E2435));
  stroke(cr, kInk, kLine);
  ellipse(cr, 100, 124, 22, 14);
  fill(cr, Color::hex(0xFF7A93));
}

void lips(cairo_t* cr) {
  cairo_move_to(cr, 26, 100);
  cairo_curve_to(cr, 50, 60, 80, 62, 100, 80);
  cairo_curve_to(cr, 120, 62, 150, 60, 174, 100);
  cairo_curve_to(cr, 140, 150, 60, 150, 26, 100);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0xF0284F));
  cairo_move_to(cr, 34, 100);
  cairo_curve_to(cr, 80, 112, 120, 112, 166, 100);
  stroke(cr, Color::hex(0x9C0F2E), 5);
  gloss(cr, 70, 84, 16, 7, 0.7);
}

void buckTeeth(cairo_t* cr) {
  // The teeth share the edge at x = 100 and one path, so a single fill and stroke paints both.
  roundedRect(cr, 78, 96, 22, 30, 4);
  roundedRect(cr, 100, 96, 22, 30, 4);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, kInk, 5);
  cairo_move_to(cr, 30, 90);
  cairo_curve_to(cr, 60, 110, 140, 110, 170, 90);
  stroke(cr, kInk, 11);
}

void clownNose(cairo_t* cr) {
  circle(cr, 100, 100, 44);
  // The light spot of the gradient lies up and left of the centre, under the gloss, and makes the
  // disc look like a ball.
  fillRadialPreserve(cr, 86, 84, 64, Color::hex(0xFF7A7A), Color::hex(0xE01E37));
  stroke(cr, kInk, kLine);
  gloss(cr, 84, 82, 14, 10, 0.9);
}

void pigNose(cairo_t* cr) {
  ellipse(cr, 100, 100, 56, 42);
  sticker(cr, Color::hex(0xFFA7C4));
  for (double x : {80.0, 120.0}) {
    ellipse(cr, x, 100, 10, 17);
    fill(cr, Color::hex(0xB34D72));
  }
}

void catNose(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // The whiskers start 8 apart near the nose and end 22 apart, so they fan out. They come
      // before the nose, which stays on top.
      cairo_move_to(cr, 100 + side * 30, 106 + i * 8);
      cairo_line_to(cr, 100 + side * 90, 88 + i * 22);
    }
  stroke(cr, kInk, 5);
  cairo_move_to(cr, 80, 88);
  cairo_line_to(cr, 120, 88);
  cairo_line_to(cr, 100, 112);
  cairo_close_path(cr);
  sticker(cr, Color::hex(0xFF8FB1));
  cairo_move_to(cr, 100, 112);
  cairo_line_to(cr, 100, 126);
  cairo_arc_negative(cr, 88, 126, 12, 0, kPi);
  cairo_move_to(cr, 100, 126);
  cairo_arc(cr, 112, 126, 12, kPi, 0);
  stroke(cr, kInk, 5);
}

void curlyMoustache(cairo_t* cr) {
  Color brown = Color::hex(0x5B3A1E);
  for (int side = -1; side <= 1; side += 2) {
    // Each half starts at y = 96 on the centre line and returns to it at 104, so the two meet
    // there without a gap.
    cairo_move_to(cr, 100, 96);
    cairo_curve_to(cr, 100 + side * 30, 70, 100 + side * 70, 130, 100 + side * 84, 96);
    cairo_curve_to(cr, 100 + side * 92, 78, 100 + side * 74, 70, 100 + side * 70, 86);
    cairo_curve_to(cr, 100 + side * 76, 96, 100 + side * 60, 110, 100 + side * 40, 110);
    cairo_curve_to(cr, 100 + side * 20, 112, 100 + side * 6, 108, 100, 104);
    cairo_close_path(cr);
    sticker(cr, brown);
  }
}

void bushyMoustache(cairo_t* cr) {
  Color brown = Color::hex(0x7A4A2A);
  // Outlines the six tufts as one shape; a plain sticker would also draw the circles' outlines
  // where they overlap.
  unionSticker(
      cr,
      [](cairo_t* c) {
        // The tufts stand 24 apart from x = 40 to 160. Those in the middle hang lowest, at y =
        // 97.5, and the outer ones sit at 87.5, which makes the moustache droop in the centre.
        for (int i = 0; i < 6; ++i) circle(c, 40 + i * 24, 100 - std::abs(i - 2.5) * 5, 22);
      },
      brown, kLine * 0.6, kInk);
  for (int i = 0; i < 5; ++i) {
    // The bristle lines fall halfway between neighbouring tufts: 52 lies between 40 and 64.
    cairo_move_to(cr, 52 + i * 24, 110);
    cairo_line_to(cr, 52 + i * 24, 122);
  }
  stroke(cr, brown.darker(0.35), 3);
}

void beard(cairo_t* cr) {
  Color brown = Color::hex(0x8A5A36);
  cairo_move_to(cr, 20, 40);
  cairo_curve_to(cr, 20, 150, 70, 190, 100, 190);
  cairo_curve_to(cr, 130, 190, 180, 150, 180, 40);
  cairo_curve_to(cr, 170, 90, 140, 96, 100, 96);
  cairo_curve_to(cr, 60, 96, 30, 90, 20, 40);
  cairo_close_path(cr);
  sticker(cr, brown);
  ellipse(cr, 100, 122, 26, 12);
  fill(cr, Color::hex(0x8E2435));
}

void glassesFrame(cairo_t* cr, Color frame, Color lens, bool round) {
  // The bridge comes first, so the lens rims cover its ends. It is traced twice, as the first
  // stroke uses up the path: 14 wide in ink, then 7 in colour, which leaves 3.5 of ink on either
  // side.
  cairo_move_to(cr, 84, 96);
  cairo_curve_to(cr, 92, 86, 108, 86, 116, 96);
  stroke(cr, kInk, 14);
  cairo_move_to(cr, 84, 96);
  cairo_curve_to(cr, 92, 86, 108, 86, 116, 96);
  stroke(cr, frame, 7);
  for (double x : {52.0, 148.0}) {
    if (round)
      circle(cr, x, 100, 34);
    else
      roundedRect(cr, x - 38, 74, 76, 54, 16);
    fillPreserve(cr, lens);
    // The same layering on one kept path: 16 of ink under 8 of colour leaves a rim of 4 inside and
    // outside the frame.
    strokePreserve(cr, kInk, 16);
    stroke(cr, frame, 8);
    gloss(cr, x - 12, 90, 12, 7, 0.6);
  }
}

void roundGlasses(cairo_t* cr) {
  glassesFrame(cr, palette::kBlue, Color::hex(0xD8F3FF).withAlpha(0.55), true);
}

void sunglasses(cairo_t* cr) {
  glassesFrame(cr, Color::hex(0x2A2438), Color::hex(0x2A2438), false);
}

void starGlasses(cairo_t* cr) {
  // The bar between the lenses goes first, so that the stars lie over its ends.
  cairo_move_to(cr, 84, 98);
  cairo_line_to(cr, 116, 98);
  stroke(cr, kInk, 12);
  for (double x : {54.0, 146.0}) {
    star(cr, x, 102, 48, 26, 5, -kPi / 2, 0.15);
    fillPreserve(cr, palette::kPink);
    stroke(cr, kInk, kLine);
    circle(cr, x, 104, 18);
    fillPreserve(cr, Color::hex(0xFFE3F1));
    stroke(cr, kInk, 4);
  }
}

void heartGlasses(cairo_t* cr) {
  // As with the star glasses, the hearts are drawn later and cover the ends of the bar.
  cairo_move_to(cr, 84, 96);
  cairo_line_to(cr, 116, 96);
  stroke(cr, kInk, 12);
  for (double x : {54.0, 146.0}) {
    heart(cr, x, 100, 86, 76);
    fillPreserve(cr, palette::kRed);
    stroke(cr, kInk, kLine);
    heart(cr, x, 102, 56, 48);
    fill(cr, Color::hex(0xFFB3C1));
  }
}

void partyHat(cairo_t* cr) {
  cairo_move_to(cr, 100, 24);
  cairo_line_to(cr, 150, 170);
  cairo_line_to(cr, 50, 170);
  cairo_close_path(cr);
  fillPreserve(cr, palette::kSky);
  cairo_save(cr);
  // The clip holds the stripes inside the hat and uses up the path, which is why the triangle is
  // traced again for its outline below.
  cairo_clip(cr);
  // Four slanted bands, starting at y = 40, 76, 112 and 148. Each is 14 high and rises by 30 from
  // left to right.
  for (double y = 40; y < 180; y += 36) {
    cairo_move_to(cr, 40, y + 30);
    cairo_line_to(cr, 160, y);
    cairo_line_to(cr, 160, y + 14);
    cairo_line_to(cr, 40, y + 44);
    cairo_close_path(cr);
  }
  fill(cr, palette::kSun);
  cairo_restore(cr);
  cairo_move_to(cr, 100, 24);
  cairo_line_to(cr, 150, 170);
  cairo_line_to(cr, 50, 170);
  cairo_close_path(cr);
  // Stroked once the clip is gone and after the stripes; otherwise half the line's width would be
  // cut away.
  stroke(cr, kInk, kLine);
  // The bobble and the brim come last and hide the sharp tip and the lower edge.
  circle(cr, 100, 22, 16);
  sticker(cr, palette::kPink);
  roundedRect(cr, 40, 160, 120, 22, 11);
  sticker(cr, palette::kWhite);
}

void topHat(cairo_t* cr) {
  roundedRect(cr, 56, 30, 88, 124, 10);
  sticker(cr, Color::hex(0x3A3150));
  cairo_rectangle(cr, 56, 118, 88, 22);
  fill(cr, palette::kRed);
  // The brim starts at 146, above the foot of the hat at 154, and so covers the join.
  roundedRect(cr, 20, 146, 160, 26, 13);
  sticker(cr, Color::hex(0x3A3150));
  gloss(cr, 80, 60, 10, 22, 0.35);
}

void crown(cairo_t* cr) {
  cairo_move_to(cr, 28, 160);
  cairo_line_to(cr, 22, 60);
  cairo_line_to(cr, 62, 104);
  cairo_line_to(cr, 100, 40);
  cairo_line_to(cr, 138, 104);
  cairo_line_to(cr, 178, 60);
  cairo_line_to(cr, 172, 160);
  cairo_close_path(cr);
  sticker(cr, palette::kSun);
  // The first entry is spelt out as a tuple because bare braces have no type to deduce; the others
  // take theirs from it. The jewels sit 2 above the three points of the crown.
  for (auto [x, y, col] : {std::tuple{22.0, 58.0, palette::kRed},
                           {100.0, 38.0, palette::kBlue},
                           {178.0, 58.0, palette::kGreen}}) {
    circle(cr, x, y, 11);
    sticker(cr, col);
  }
  roundedRect(cr, 28, 132, 144, 28, 6);
  sticker(cr, palette::kOrange);
  circle(cr, 100, 146, 9);
  sticker(cr, palette::kPink);
}

void cap(cairo_t* cr) {
  cairo_move_to(cr, 30, 130);
  cairo_curve_to(cr, 30, 50, 150, 50, 150, 130);
  cairo_close_path(cr);
  sticker(cr, palette::kRed);
  // The peak is drawn after the dome and overlaps its right edge, so it seems to stick out in
  // front.
  cairo_move_to(cr, 120, 130);
  cairo_curve_to(cr, 150, 116, 186, 118, 190, 134);
  cairo_curve_to(cr, 170, 146, 140, 146, 110, 140);
  cairo_close_path(cr);
  sticker(cr, palette::kRed.darker(0.15));
  circle(cr, 90, 56, 9);
  sticker(cr, palette::kSun);
  cairo_move_to(cr, 90, 64);
  cairo_line_to(cr, 90, 128);
  stroke(cr, palette::kRed.outline(), 4);
}

void bowTie(cairo_t* cr, Color c, bool dotted) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 100, 100);
    cairo_curve_to(cr, 100 + side * 30, 70, 100 + side * 70, 50, 100 + side * 84, 64);
    cairo_curve_to(cr, 100 + side * 96, 90, 100 + side * 96, 110, 100 + side * 84, 136);
    cairo_curve_to(cr, 100 + side * 70, 150, 100 + side * 30, 130, 100, 100);
    cairo_close_path(cr);
    sticker(cr, c);
    if (dotted) {
      for (auto [dx, dy] : {std::pair{44.0, -18.0}, {66.0, 4.0}, {46.0, 22.0}})
        circle(cr, 100 + side * dx, 100 + dy, 7);
      fill(cr, palette::kWhite);
    }
  }
  // The knot comes last and covers the point at (100, 100) where the wings meet.
  roundedRect(cr, 84, 82, 32, 36, 10);
  sticker(cr, c.darker(0.1));
}

void bunnyEars(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // The origin moves to the foot of the ear, so the turn swings the ear about its foot. The sign
    // of side tilts the right ear to the right and the left one to the left, and the ellipse,
    // centred 80 above, reaches 164 up.
    cairo_translate(cr, 100 + side * 40, 176);
    cairo_rotate(cr, side * 0.18);
    ellipse(cr, 0, -80, 28, 84);
    sticker(cr, palette::kWhite);
    ellipse(cr, 0, -80, 14, 62);
    fill(cr, Color::hex(0xFFB3CF));
    cairo_restore(cr);
  }
}

void catEars(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 100 + side * 20, 170);
    cairo_line_to(cr, 100 + side * 70, 40);
    cairo_line_to(cr, 100 + side * 96, 170);
    cairo_close_path(cr);
    sticker(cr, Color::hex(0xFFB25B));
    cairo_move_to(cr, 100 + side * 36, 160);
    cairo_line_to(cr, 100 + side * 68, 76);
    cairo_line_to(cr, 100 + side * 84, 160);
    cairo_close_path(cr);
    fill(cr, Color::hex(0xFFC9DD));
  }
}

void antennae(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    // The stalk is traced twice, 12 wide in ink and then 5 in green, for a rim of 3.5 on either
    // side. The ball is drawn later and covers its upper end.
    cairo_move_to(cr, 100 + side * 20, 180);
    cairo_curve_to(cr, 100 + side * 20, 110, 100 + side * 60, 90, 100 + side * 62, 50);
    stroke(cr, kInk, 12);
    cairo_move_to(cr, 100 + side * 20, 180);
    cairo_curve_to(cr, 100 + side * 20, 110, 100 + side * 60, 90, 100 + side * 62, 50);
    stroke(cr, palette::kGreen, 5);
    circle(cr, 100 + side * 62, 42, 22);
    sticker(cr, palette::kGreen);
    gloss(cr, 100 + side * 62 - 8, 34, 7, 5, 0.8);
  }
}

void blush(cairo_t* cr) {
  for (double x : {46.0, 154.0}) {
    ellipse(cr, x, 100, 34, 22);
    // Strong enough to show on the palest candy.
    fillRadialPreserve(cr, x, 100, 36, Color::hex(0xFF4F7B).withAlpha(0.95),
                       Color::hex(0xFF6F91).withAlpha(0.6));
    stroke(cr, Color::hex(0xE0406A).withAlpha(0.7), 3);
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, x + i * 12 - 4, 92);
      cairo_line_to(cr, x + i * 12 + 4, 108);
    }
    stroke(cr, palette::kWhite.withAlpha(0.8), 4);
  }
}

void eyebrows(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    // Another double stroke: 22 of ink under 12 of brown leaves a rim of 5. Both curves have to
    // stay the same, or the rim turns uneven.
    cairo_move_to(cr, 100 + side * 14, 110);
    cairo_curve_to(cr, 100 + side * 40, 90, 100 + side * 70, 80, 100 + side * 88, 88);
    stroke(cr, kInk, 22);
    cairo_move_to(cr, 100 + side * 14, 110);
    cairo_curve_to(cr, 100 + side * 40, 90, 100 + side * 70, 80, 100 + side * 88, 88);
    stroke(cr, Color::hex(0x5B3A1E), 12);
  }
}

void eyePatch(cairo_t* cr) {
  cairo_move_to(cr, 10, 60);
  cairo_line_to(cr, 190, 140);
  stroke(cr, kInk, 12);
  cairo_move_to(cr, 10, 60);
  cairo_line_to(cr, 190, 140);
  stroke(cr, Color::hex(0x4A4158), 6);
  // The strap passes through y = 104.4 at x = 110, so the patch sits right on it and hides its
  // middle.
  ellipse(cr, 110, 104, 42, 34);
  sticker(cr, Color::hex(0x2A2438));
  star(cr, 110, 104, 14, 6, 5);
  fill(cr, palette::kSun);
}

void unicornHorn(cairo_t* cr) {
  cairo_move_to(cr, 100, 14);
  cairo_line_to(cr, 134, 170);
  cairo_curve_to(cr, 120, 182, 80, 182, 66, 170);
  cairo_close_path(cr);
  fillPreserve(cr, Color::hex(0xFFE7A0));
  cairo_save(cr);
  // As on the party hat, the clip uses up the path, so the horn is traced again for the outline
  // once the grooves are in.
  cairo_clip(cr);
  // Five grooves, at y = 40 to 160 in steps of 30, each rising by 20 to the right like a twist.
  for (double y = 40; y < 190; y += 30) {
    cairo_move_to(cr, 60, y + 20);
    cairo_line_to(cr, 140, y);
  }
  stroke(cr, palette::kSun.darker(0.2), 6);
  cairo_restore(cr);
  cairo_move_to(cr, 100, 14);
  cairo_line_to(cr, 134, 170);
  cairo_curve_to(cr, 120, 182, 80, 182, 66, 170);
  cairo_close_path(cr);
  stroke(cr, kInk, kLine);
  for (auto [x, y] : {std::pair{40.0, 60.0}, {160.0, 90.0}, {46.0, 140.0}})
    star(cr, x, y, 12, 5, 4);
  fill(cr, palette::kPink);
}

void heroMask(cairo_t* cr) {
  cairo_move_to(cr, 14, 80);
  cairo_curve_to(cr, 60, 60, 140, 60, 186, 80);
  cairo_curve_to(cr, 190, 130, 150, 140, 120, 120);
  cairo_curve_to(cr, 110, 112, 90, 112, 80, 120);
  cairo_curve_to(cr, 50, 140, 10, 130, 14, 80);
  cairo_close_path(cr);
  // The eye holes turn the other way round, so the mask is cut through.
  for (double x : {58.0, 142.0}) {
    // Without a new sub-path, a line would run from the mask's edge to the start of the hole.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, 96);
    // Squashes the unit circle into an ellipse 24 by 14. Cairo fixes points as they are added, so
    // the restore leaves the hole in shape and keeps the later outline from being squashed as
    // well.
    cairo_scale(cr, 24, 14);
    cairo_arc_negative(cr, 0, 0, 1, 0, -2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
  }
  sticker(cr, palette::kBlue);
}

const std::vector<std::function<void(cairo_t*)>>& items() {
  // Built once, on the first call, which the language makes safe even if several threads arrive
  // together. The order is the numbering of the pictures: a new piece belongs at the end, as one
  // put in between would renumber those after it. The lambdas fix the arguments of drawings that
  // take more than a cairo_t.
  static const std::vector<std::function<void(cairo_t*)>> list = {
      [](cairo_t* cr) { googlyEyes(cr, 0, 0); },
      [](cairo_t* cr) { googlyEyes(cr, -1, 0.2); },
      happyEyes,
      starEyes,
      heartEyes,
      sleepyEyes,
      bigSmile,
      toothyGrin,
      tongueOut,
      surprisedMouth,
      lips,
      buckTeeth,
      clownNose,
      pigNose,
      catNose,
      curlyMoustache,
      bushyMoustache,
      beard,
      roundGlasses,
      sunglasses,
      starGlasses,
      heartGlasses,
      partyHat,
      topHat,
      crown,
      cap,
      [](cairo_t* cr) { bowTie(cr, palette::kRed, true); },
      [](cairo_t* cr) { bowTie(cr, palette::kPink, false); },
      bunnyEars,
      catEars,
      antennae,
      blush,
      eyebrows,
      eyePatch,
      unicornHorn,
      heroMask,
  };
  return list;
}

}  // namespace

void addFunnyArt(ArtRegistry& r) {
  r.add("DS_funny%d.png", [](Canvas& c, const Asset& a) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The largest square that leaves the clear margins. A picture of 270 x 160 gives min(150, 150)
    // = 150, so the drawing is shifted by 60 and 5 and scaled by 0.75.
    double side = std::min(c.width() - kClearSides, c.height() - kClearTopAndBottom);
    cairo_translate(cr, (c.width() - side) / 2, (c.height() - side) / 2);
    cairo_scale(cr, side / 200.0, side / 200.0);
    // Picture numbers count from 1. With 36 pieces, number 36 takes the last one and 37 wraps
    // round to the first, so a number past the end still gives a picture.
    items()[static_cast<size_t>(a.first - 1) % items().size()](cr);
    cairo_restore(cr);
  });
}

}  // namespace assetgen
