/*
 * Paints the blender scene's pictures: the kitchen, the jug and its loose parts, the cubes and
 * their bowls, the progress bar, and what is seen through the glass. addMixingArt ties each
 * painter to a file name or pattern, and a painter gets a canvas plus the asset whose numbers pick
 * the flavour and frame. Shapes go down back to front, so the order of calls decides what covers
 * what. The fruit and liquid pictures clip to the same glass outline that jugBody draws, so a
 * change to that outline reaches all three.
 */
#include <cmath>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Flavours.h"
#include "tools/assetgen/paint/Fruits.h"
#include "tools/assetgen/paint/Jug.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

const Color kAppliance = Color::hex(0xFF7BAC);
const Color kGlass = Color::hex(0xD8F3FF);
const Color kIce = Color::hex(0xBFEAFF);

// A kitchen: tiled wall, a window with sky, and the counter the jug and bowls stand on.
void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The wall runs down to 720 and the counter, painted later from 700, covers its last 20, so no
  // gap can show between them.
  scenery::tiles(cr, 0, 0, w, 720, 48, Color::hex(0xFFF4E6), Color::hex(0xFFE3EC));
  roundedRect(cr, 60, 90, w - 120, 300, 24);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, palette::kInk.withAlpha(0.5), 6);
  // The pane is the frame inset by 18 on each side. Clipping to it keeps the clouds and hills off
  // the frame, and the clip must be lifted again before the counter is painted.
  cairo_save(cr);
  roundedRect(cr, 78, 108, w - 156, 264, 14);
  cairo_clip(cr);
  scenery::sky(cr, w, 380, Color::hex(0x8FDBFF), Color::hex(0xBDEBFF), Color::hex(0xE8F8FF));
  scenery::cloud(cr, 180, 190, 120, palette::kWhite);
  scenery::cloud(cr, 420, 270, 150, palette::kWhite);
  scenery::hills(cr, w, 372, 340, 16, 1.5, 0.3, Color::hex(0x9BE29A));
  cairo_restore(cr);
  // The glazing bars cross at the middle of the pane: the level one spans 236 to 244, around 108 +
  // 264 / 2 = 240.
  cairo_rectangle(cr, w / 2 - 4, 108, 8, 264);
  cairo_rectangle(cr, 78, 236, w - 156, 8);
  fill(cr, palette::kWhite);
  // Counter top and cupboards.
  cairo_rectangle(cr, 0, 700, w, 64);
  fillVerticalPreserve(cr, Color::hex(0xFFF7EE), Color::hex(0xF1DEC9));
  // The gradient fill leaves the counter top's path in place; without this the next fill would
  // paint over it in orange.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 764, w, 26);
  fill(cr, Color::hex(0xE8A76B));
  cairo_rectangle(cr, 0, 790, w, h - 790);
  fill(cr, Color::hex(0xFFB8D2));
  for (int i = 0; i < 3; ++i) {
    // Each door gets a third of the width inside 20 margins, less 8 on either side. With a width
    // of 640 the slots are 200 wide and the doors 184, starting at 28, 228 and 428.
    double x = 20 + i * (w - 40) / 3;
    roundedRect(cr, x + 8, 812, (w - 40) / 3 - 16, h - 840, 18);
    fillPreserve(cr, Color::hex(0xFFC9DD));
    stroke(cr, Color::hex(0xE88FB3), 5);
    roundedRect(cr, x + (w - 40) / 6 - 26, 832, 52, 12, 6);
    fill(cr, Color::hex(0xE88FB3));
  }
}

// Works in fixed 300 x 400 coordinates, which kInsideX and kInsideY also assume. The handle comes
// first so the glass overlaps its joints, and the motor base comes after the glass so it covers
// the chamber's bottom edge at 272.
void jugBody(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  // Handle.
  cairo_move_to(cr, 226, 40);
  cairo_curve_to(cr, 300, 40, 300, 60, 292, 130);
  cairo_curve_to(cr, 286, 200, 270, 230, 220, 236);
  cairo_line_to(cr, 222, 200);
  cairo_curve_to(cr, 252, 196, 258, 170, 262, 120);
  cairo_curve_to(cr, 264, 84, 256, 76, 228, 76);
  cairo_close_path(cr);
  sticker(cr, kAppliance, 7, palette::kInk);
  // Glass: nearly clear, so the fruit and the liquid behind it show.
  jug::chamber(cr);
  fillPreserve(cr, kGlass.withAlpha(0.28));
  stroke(cr, palette::kInk, 7);
  roundedRect(cr, 44, 34, 16, 200, 8);
  fill(cr, palette::kWhite.withAlpha(0.55));
  roundedRect(cr, 66, 40, 7, 120, 3.5);
  fill(cr, palette::kWhite.withAlpha(0.4));
  for (int i = 0; i < 4; ++i) {
    // Four level marks at 70, 116, 162 and 208, gathered into one path and stroked together after
    // the loop.
    cairo_move_to(cr, 188, 70 + i * 46);
    cairo_line_to(cr, 206, 70 + i * 46);
  }
  stroke(cr, palette::kInk.withAlpha(0.45), 4);
  // Blades at the bottom of the glass.
  for (int side = -1; side <= 1; side += 2) {
    // side is -1 then 1, mirroring the blade about x = 126, the middle of the chamber (20 to 232);
    // the tips land at 82 and 170.
    cairo_move_to(cr, 126, 258);
    cairo_curve_to(cr, 126 + side * 20, 246, 126 + side * 40, 250, 126 + side * 44, 256);
    cairo_curve_to(cr, 126 + side * 30, 262, 126 + side * 16, 262, 126, 258);
    cairo_close_path(cr);
  }
  sticker(cr, palette::kSteel, 3, palette::kInk);
  // Motor base with the power button's ring.
  cairo_move_to(cr, 30, 270);
  cairo_line_to(cr, 222, 270);
  cairo_line_to(cr, 244, 382);
  cairo_curve_to(cr, 246, 394, 240, 396, 230, 396);
  cairo_line_to(cr, 22, 396);
  cairo_curve_to(cr, 12, 396, 6, 394, 8, 382);
  cairo_close_path(cr);
  sticker(cr, kAppliance, 7, palette::kInk);
  gloss(cr, 80, 294, 46, 10, 0.6);
  circle(cr, 124, 323, 44);
  fillPreserve(cr, kAppliance.darker(0.3));
  stroke(cr, palette::kInk, 5);
  for (int i = 0; i < 3; ++i) circle(cr, 200 + i * 12, 370, 4);
  fill(cr, palette::kInk.withAlpha(0.45));
}

// The open mouth of the jug: the back of the rim, seen behind the glass.
void jugRim(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The inset of 5 leaves room for half of the 6 wide outline inside the picture.
  ellipse(cr, w / 2, h / 2, w / 2 - 5, h / 2 - 5);
  fillPreserve(cr, kGlass.withAlpha(0.8));
  stroke(cr, palette::kInk, 6);
  // The opening sits 2 lower than the rim and is 13 shorter in radius, so the lip is 10 thick at
  // the top and 6 at the bottom, which gives the tilt.
  ellipse(cr, w / 2, h / 2 + 2, w / 2 - 22, h / 2 - 13);
  fill(cr, Color::hex(0x9FC9DE).withAlpha(0.8));
}

// The lid: a domed cap with a knob, its skirt slipping into the jug's mouth.
void jugLid(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width();
  // Skirt, dome, knob: each covers the edge of the one before. The dome peaks near y = 23.5, just
  // above the knob's lower edge at 26, so the knob looks seated.
  roundedRect(cr, 16, 46, w - 32, 28, 12);
  sticker(cr, kAppliance.darker(0.1), 6, palette::kInk);
  cairo_move_to(cr, 28, 52);
  cairo_curve_to(cr, 36, 14, w - 36, 14, w - 28, 52);
  cairo_close_path(cr);
  sticker(cr, kAppliance, 6, palette::kInk);
  roundedRect(cr, w / 2 - 22, 4, 44, 22, 10);
  sticker(cr, palette::kSun, 5, palette::kInk);
  gloss(cr, w / 2 - 40, 34, 36, 7, 0.6);
}

// Both states share the red, the icon and the 0.55, so the two pictures match when one replaces
// the other; change them together.
void powerButton(Canvas& c, bool pressed) {
  if (pressed)
    widgets::heldRoundButton(c, palette::kRed, widgets::powerIcon, Color::hex(0xFFE45C), 0.55);
  else
    widgets::roundButton(c, palette::kRed, widgets::powerIcon, false, 0.55);
}

// A clear ice cube seen from above at a slant, with frosty edges.
void iceCube(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  // Front face first, then the top and the right side, whose slanted edges overlap its rounded
  // corners and close the cube.
  roundedRect(cr, 8, 18, 50, 48, 10);
  fillVerticalPreserve(cr, kIce.withAlpha(0.95), Color::hex(0x8FD3F5).withAlpha(0.95));
  stroke(cr, Color::hex(0x3C7FA8), 4);
  cairo_move_to(cr, 12, 20);
  cairo_line_to(cr, 24, 6);
  cairo_line_to(cr, 66, 6);
  cairo_line_to(cr, 56, 20);
  cairo_close_path(cr);
  fillPreserve(cr, palette::kWhite.withAlpha(0.9));
  stroke(cr, Color::hex(0x3C7FA8), 4);
  cairo_move_to(cr, 58, 20);
  cairo_line_to(cr, 66, 8);
  cairo_line_to(cr, 66, 52);
  cairo_line_to(cr, 58, 64);
  cairo_close_path(cr);
  fillPreserve(cr, Color::hex(0x7CC6EE).withAlpha(0.95));
  stroke(cr, Color::hex(0x3C7FA8), 4);
  roundedRect(cr, 16, 26, 8, 26, 4);
  fill(cr, palette::kWhite.withAlpha(0.8));
  circle(cr, 40, 44, 5);
  fill(cr, palette::kWhite.withAlpha(0.5));
}

// A white sugar cube, sparkling with grains.
void sugarCube(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  const Color side = Color::hex(0xEDE7F3), line = Color::hex(0x8C7FA3);
  roundedRect(cr, 6, 18, 44, 42, 7);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, line, 4);
  cairo_move_to(cr, 9, 19);
  cairo_line_to(cr, 20, 6);
  cairo_line_to(cr, 59, 6);
  cairo_line_to(cr, 49, 19);
  cairo_close_path(cr);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, line, 4);
  cairo_move_to(cr, 50, 19);
  cairo_line_to(cr, 59, 7);
  cairo_line_to(cr, 59, 47);
  cairo_line_to(cr, 50, 58);
  cairo_close_path(cr);
  fillPreserve(cr, side);
  stroke(cr, line, 4);
  // The fixed seed repeats the same scatter of grains on each run. They are spread over all three
  // faces and filled as one path.
  Random r(31);
  for (int i = 0; i < 40; ++i) circle(cr, r.range(10, 56), r.range(9, 56), r.range(0.8, 1.8));
  fill(cr, Color::hex(0xC9BEDA));
}

// One shape serves both bowls; ice only switches how the cubes are coloured and whether they get a
// highlight.
void bowl(Canvas& c, Color bowlColor, bool ice) {
  cairo_t* cr = c.cr();
  double w = c.width();
  // Cubes heaped above the rim.
  const double heap[][3] = {
      {30, 44, -0.2}, {62, 36, 0.15}, {94, 46, 0.3}, {46, 24, 0.4}, {78, 20, -0.3}};
  for (const auto& p : heap) {
    cairo_save(cr);
    // Moving before turning makes the cube spin about its own centre, as the square runs from -17
    // to 17. The other way round, the turn would swing it about the picture's corner.
    cairo_translate(cr, p[0], p[1]);
    cairo_rotate(cr, p[2]);
    roundedRect(cr, -17, -17, 34, 34, 7);
    if (ice) {
      fillVerticalPreserve(cr, palette::kWhite, kIce);
      stroke(cr, Color::hex(0x3C7FA8), 3.5);
      roundedRect(cr, -12, -11, 6, 16, 3);
      fill(cr, palette::kWhite);
    } else {
      fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xEDE7F3));
      stroke(cr, Color::hex(0x8C7FA3), 3.5);
    }
    cairo_restore(cr);
  }
  // Painted after the heap so the bowl and its rim hide the lower cubes' bottoms and the cubes
  // seem to rest inside.
  cairo_move_to(cr, 6, 52);
  cairo_line_to(cr, w - 6, 52);
  cairo_curve_to(cr, w - 8, 92, w - 30, 104, w / 2, 104);
  cairo_curve_to(cr, 30, 104, 8, 92, 6, 52);
  cairo_close_path(cr);
  sticker(cr, bowlColor, 6, palette::kInk);
  ellipse(cr, w / 2, 52, w / 2 - 6, 7);
  fillPreserve(cr, bowlColor.lighter(0.4));
  stroke(cr, palette::kInk, 5);
  gloss(cr, 34, 72, 14, 8, 0.6);
  roundedRect(cr, w / 2 - 26, 98, 52, 10, 5);
  sticker(cr, bowlColor.darker(0.2), 4, palette::kInk);
}

void progressTray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // A corner radius of half the width makes the ends full half circles; the slot below does the
  // same with 56 and 28.
  roundedRect(cr, 6, 6, w - 12, h - 12, (w - 12) / 2);
  fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xF3E9FF));
  stroke(cr, palette::kInk, 7);
  roundedRect(cr, w / 2 - 28, 18, 56, h - 36, 28);
  fillPreserve(cr, Color::hex(0x5B4A6E).withAlpha(0.35));
  stroke(cr, palette::kInk.withAlpha(0.6), 3);
  for (int i = 1; i < 5; ++i) {
    // Marks at each fifth of the slot, leaving out its ends. For a height of 336 the slot is 300
    // long and they fall at 78, 138, 198 and 258.
    double y = 18 + (h - 36) * i / 5.0;
    cairo_move_to(cr, 10, y);
    cairo_line_to(cr, 16, y);
    cairo_move_to(cr, w - 16, y);
    cairo_line_to(cr, w - 10, y);
  }
  stroke(cr, palette::kInk, 4);
}

// The bar that rises in the tray: a candy gradient with bubbles, filling the tray's slot.
void progressFill(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2);
  // The gradient runs from the bottom up, so stop 0 is the blue at the foot and stop 1 the pink at
  // the top.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.26, 0.76, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.45, 0.87, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.5, 0.7);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(p);
  cairo_save(cr);
  // Uses the outline kept by the fill and then clears it, so the bubbles start on an empty path.
  // The clip trims those that would poke out of the rounded ends.
  cairo_clip(cr);
  Random r(33);
  for (int i = 0; i < 14; ++i) circle(cr, r.range(10, w - 10), r.range(10, h - 10), r.range(3, 7));
  fill(cr, palette::kWhite.withAlpha(0.45));
  roundedRect(cr, 9, 8, 9, h - 16, 4.5);
  fill(cr, palette::kWhite.withAlpha(0.5));
  cairo_restore(cr);
}

// Juice of the flavour's colour in the bottom of the glass with its fruit heaped in it.
void fruitsInJug(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  Color col = flavour(a.first).color;
  cairo_save(cr);
  // In this picture the glass spans -11 to 201 at the top but only about 3 to 187 near the bottom,
  // so the clip bites mainly at the lower corners.
  jug::chamberInside(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 118);
  // The juice's surface ripples between 109 and 119, in steps of 5 short enough to look curved.
  for (double x = 0; x <= c.width(); x += 5) cairo_line_to(cr, x, 114 + 5 * std::sin(x / 18));
  cairo_line_to(cr, c.width(), c.height());
  cairo_line_to(cr, 0, c.height());
  cairo_close_path(cr);
  fillVerticalPreserve(cr, col.lighter(0.3).withAlpha(0.75), col.withAlpha(0.9));
  // Drops the juice outline that the fill preserved before the fruit is drawn.
  cairo_new_path(cr);
  // Heaped up to nine tenths of the picture, so the cubes dropped in land on fruit.
  const double pieces[][4] = {{48, 216, 74, -0.4}, {118, 222, 76, 0.3}, {152, 178, 64, -0.2},
                              {82, 174, 70, 0.5},  {40, 146, 62, 0.2},  {124, 128, 66, -0.5},
                              {78, 106, 60, 0.1},  {152, 100, 58, 0.4}, {36, 90, 58, -0.3},
                              {118, 60, 62, -0.2}, {66, 50, 60, 0.3}};
  // The pieces are listed roughly from the floor up, so the upper fruit overlaps the lower.
  for (const auto& p : pieces) drawFruit(cr, a.first, p[0], p[1], p[2], p[3]);
  cairo_restore(cr);
}

// The whirling liquid while the jug grinds; five frames turn the swirl once round.
void grindingLiquid(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  Color col = flavour(a.first).color;
  // Frames 1 to 5 give 0, 0.2, 0.4, 0.6 and 0.8 of a turn. A sixth would equal the first, so the
  // loop closes without a repeated frame.
  double turn = (a.second - 1) / 5.0;
  double w = c.width(), h = c.height(), cx = w / 2;
  cairo_save(cr);
  jug::chamberInside(cr);
  cairo_clip(cr);
  // Liquid thrown up the glass by the spin, with a vortex dip in the middle.
  double wobble = 6 * std::sin(turn * 2 * kPi);
  // The wobble enters with opposite signs at the two sides, so the surface rocks. In frame 2 it is
  // about 5.7: the left edge drops to 29.7, the right rises to 18.3 and the dip sinks to 101.7.
  cairo_move_to(cr, 0, 24 + wobble);
  cairo_curve_to(cr, w * 0.3, 30 - wobble, cx - 24, 70, cx, 96 + wobble);
  cairo_curve_to(cr, cx + 24, 70, w * 0.7, 30 + wobble, w, 24 - wobble);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVerticalPreserve(cr, col.lighter(0.25), col.darker(0.12));
  cairo_new_path(cr);
  // Swirl bands and flecks of fruit going round.
  for (int band = 0; band < 4; ++band) {
    // Bands start a quarter turn apart so they don't ripple in step, and each frame moves them all
    // on by 72 degrees.
    double phase = (turn + band / 4.0) * 2 * kPi;
    double y = 80 + band * 40;
    cairo_move_to(cr, 10, y + 14 * std::sin(phase));
    for (double x = 10; x <= w - 10; x += 6)
      cairo_line_to(cr, x, y + 14 * std::sin(phase + x / w * 2 * kPi));
    stroke(cr, col.lighter(0.5).withAlpha(0.6), 9);
  }
  // Seeded by the flavour alone, so its five frames draw the same flecks and only turn moves them.
  // Keep the number and order of draws independent of the frame, or the flecks would jump about.
  Random r(static_cast<uint64_t>(a.first));
  for (int i = 0; i < 16; ++i) {
    double baseAngle = r.range(0, 2 * kPi), radius = r.range(20, 80), y = r.range(90, 230);
    double angle = baseAngle + turn * 2 * kPi;
    double x = cx + radius * std::cos(angle);
    // The sine stands for depth: at 1 a fleck is nearest, at full size and 8 lower; at -1 it is
    // farthest, at 0.4 of its size and 8 higher.
    double size = r.range(5, 10) * (0.7 + 0.3 * std::sin(angle));
    circle(cr, x, y + 8 * std::sin(angle), size);
    // Filled one by one because the colour changes: every third fleck is white, the rest a darker
    // shade of the juice.
    fill(cr, (i % 3 == 0 ? palette::kWhite : col.darker(0.3)).withAlpha(0.75));
  }
  cairo_restore(cr);
}

}  // namespace

// The numbers in a pattern reach the painter as a.first and a.second: flavour, then frame for the
// liquid. The lambdas fit painters that take other arguments to the common signature.
void addMixingArt(ArtRegistry& r) {
  r.add("G_bg.jpg", background);
  r.add("G_jug.png", jugBody);
  r.add("G_jug_upper.png", jugRim);
  r.add("G_jug_cap.png", jugLid);
  r.add("G_jug_power_btn.png", [](Canvas& c, const Asset&) { powerButton(c, false); });
  r.add("G_jug_power_btn_pressed.png", [](Canvas& c, const Asset&) { powerButton(c, true); });
  r.add("G_ice_cube.png", iceCube);
  r.add("G_sugar_cube.png", sugarCube);
  r.add("G_ice_cubes_bowl.png", [](Canvas& c, const Asset&) { bowl(c, palette::kSky, true); });
  r.add("G_sugar_bowl.png", [](Canvas& c, const Asset&) { bowl(c, palette::kPink, false); });
  r.add("G_ProgressBarTray.png", progressTray);
  r.add("G_ProgressBarFill.png", progressFill);
  r.add("G_fruits_in_jug%d.png", fruitsInJug);
  r.add("G_grinding_liquid%d-%d.png", grindingLiquid);
}

}  // namespace assetgen
