/*
 * Paints the pictures of the freezing scene: the kitchen wall, the fridge with its door and fog,
 * the lamps, the clock's digits and the lettered banners. Each painter draws in pixels on the
 * canvas it is given, back to front, so later shapes cover the edges of earlier ones. The
 * registration at the end ties file names to painters, and small lambdas there supply the colour
 * or the words where one painter serves several pictures. The painters share only constants, so
 * they can run in any order.
 */
#include <cmath>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

const Color kFridge = Color::hex(0x8FD8F5);
const Color kDoor = Color::hex(0xF4FBFF);
const Color kDisplay = Color::hex(0x1E2347);
const Color kDigit = Color::hex(0x7DF9FF);

// The door's glass, in door picture coordinates; the fog layers behind the door show through it.
constexpr double kWindowX = 46, kWindowY = 78, kWindowW = 300, kWindowH = 392;

void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The wall runs to 840, a little past the ledge at 820 to 834 and the tiles from 834, so no gap
  // can open between them.
  scenery::sky(cr, w, 840, Color::hex(0xDDF4FF), Color::hex(0xEAF8FF), Color::hex(0xF6FCFF));
  scenery::stripes(cr, w, 840, 26, 0, Color::hex(0xCDEBFA).withAlpha(0.6));
  scenery::sparkles(cr, w, h, 26, 10, palette::kWhite, 81, 0, 800);
  // The string starts and ends 10 outside the picture, which keeps its ends out of sight.
  scenery::bunting(cr, -10, 60, w + 10, 60, 60, 9);
  cairo_rectangle(cr, 0, 820, w, 14);
  fill(cr, Color::hex(0x9CC9E0));
  scenery::tiles(cr, 0, 834, w, h - 834, 46, Color::hex(0xFFFFFF), Color::hex(0xCFE6F5));
  // A shadow under the ledge, fading out towards the bottom of the tiles.
  cairo_rectangle(cr, 0, 834, w, h - 834);
  fillVerticalPreserve(cr, palette::kInk.withAlpha(0.12), palette::kInk.withAlpha(0));
  cairo_new_path(cr);
}

// The cabinet: its inside (cool, lit, two shelves) shows while the door is open.
void fridge(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width();
  // The feet come first, so that the cabinet, which ends at 676, covers their top 6 pixels. With a
  // width of 40, the right foot ends at w - 50 and so mirrors the left one, which starts at 50.
  for (double x : {50.0, w - 90}) {
    roundedRect(cr, x, 670, 40, 44, 10);
    sticker(cr, palette::kSteel, 5, palette::kInk);
  }
  roundedRect(cr, 6, 6, w - 12, 670, 34);
  sticker(cr, kFridge, 7, palette::kInk);
  roundedRect(cr, 30, 28, w - 60, 626, 20);
  fillVerticalPreserve(cr, Color::hex(0xE9F9FF), Color::hex(0xBFE6F7));
  strokePreserve(cr, palette::kInk.withAlpha(0.7), 5);
  // The Preserve calls leave the path in place; without this the lining would become part of the
  // lamp drawn next.
  cairo_new_path(cr);
  circle(cr, w / 2, 44, 14);
  fillPreserve(cr, Color::hex(0xFFF6B3));
  stroke(cr, palette::kInk.withAlpha(0.6), 3);
  scenery::radialGlow(cr, w / 2, 60, 220, Color::hex(0xFFFBD8).withAlpha(0.7),
                      Color::hex(0xFFFBD8).withAlpha(0));
  // The heights of the shelves set where the things on them stand: the bottle and the pink pudding
  // end at exactly 520, and the ice cubes at 166, just above the upper shelf. Moving a shelf means
  // moving them too.
  for (double y : {170.0, 520.0}) {
    roundedRect(cr, 36, y, w - 72, 12, 6);
    fillPreserve(cr, palette::kWhite.withAlpha(0.9));
    stroke(cr, palette::kInk.withAlpha(0.5), 3);
  }
  // A few things already keeping cool, away from the middle where the lolly goes.
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, 52 + i * 34, 136, 30, 30, 6);
    fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xBFEAFF));
    stroke(cr, Color::hex(0x3C7FA8), 3);
  }
  roundedRect(cr, 56, 430, 44, 90, 12);
  sticker(cr, palette::kWhite, 4, palette::kInk);
  // The cap overlaps the top 4 pixels of the bottle, so it has to be drawn after it.
  roundedRect(cr, 64, 412, 28, 22, 6);
  sticker(cr, palette::kSky, 4, palette::kInk);
  roundedRect(cr, 56, 462, 44, 24, 4);
  fill(cr, palette::kSky.withAlpha(0.7));
  cairo_move_to(cr, w - 120, 520);
  cairo_line_to(cr, w - 112, 470);
  cairo_curve_to(cr, w - 100, 452, w - 64, 452, w - 52, 470);
  cairo_line_to(cr, w - 44, 520);
  cairo_close_path(cr);
  sticker(cr, palette::kPink, 4, palette::kInk);
  circle(cr, w - 82, 452, 9);
  sticker(cr, palette::kRed, 3, palette::kInk);
  scenery::sparkles(cr, w, 640, 10, 8, palette::kWhite, 82, 60, 620);
}

void door(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRect(cr, 4, 4, w - 8, h - 8, 30);
  // Starts the window as a separate outline, with no line joining it to the door's edge.
  cairo_new_sub_path(cr);
  // The negative width traces the rectangle from right to left, against the door's own outline.
  // Cairo's default winding rule then leaves the window as a hole, where a positive width would
  // fill it in.
  cairo_rectangle(cr, kWindowX + kWindowW, kWindowY, -kWindowW, kWindowH);
  sticker(cr, kDoor, 7, palette::kInk);
  // Frosted glass over the cut-out.
  roundedRect(cr, kWindowX, kWindowY, kWindowW, kWindowH, 22);
  fillPreserve(cr, Color::hex(0xCFEFFF).withAlpha(0.3));
  stroke(cr, kFridge.darker(0.1), 12);
  // An ink line just outside the coloured frame: 6 further out on each side, hence 12 more in
  // width and height.
  roundedRect(cr, kWindowX - 6, kWindowY - 6, kWindowW + 12, kWindowH + 12, 26);
  stroke(cr, palette::kInk, 5);
  roundedRect(cr, kWindowX + 20, kWindowY + 20, 16, kWindowH * 0.6, 8);
  fill(cr, palette::kWhite.withAlpha(0.5));
  // Handle on the free edge; the door opens on hinges at the right.
  roundedRect(cr, 16, 150, 18, 240, 9);
  sticker(cr, palette::kSteel, 5, palette::kInk);
  // Control strip for the clock, the lamps and the power button.
  roundedRect(cr, 18, h - 136, w - 36, 112, 24);
  fillPreserve(cr, kFridge.lighter(0.35));
  stroke(cr, palette::kInk.withAlpha(0.7), 4);
  roundedRect(cr, 120, 26, w - 240, 30, 15);
  fillPreserve(cr, palette::kPink);
  stroke(cr, palette::kInk, 4);
  c.textPath("COOL", 20, w / 2, 41);
  fill(cr, palette::kInk);
}

// Frost clouding the glass: soft white puffs and a few crystals.
void fog(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The fixed seed goes with a fixed order of draws. One more call to range in either loop would
  // shift the puffs or crystals that come after it.
  Random r(83);
  for (int i = 0; i < 70; ++i) {
    // Centres keep 20 from the edges while radii go up to 70, so puffs can run off the picture and
    // the fog has no clear border. Each one fades to nothing at its rim, so overlaps show no hard
    // circles.
    double x = r.range(20, w - 20), y = r.range(20, h - 20), rad = r.range(30, 70);
    circle(cr, x, y, rad);
    fillRadialPreserve(cr, x, y, rad, palette::kWhite.withAlpha(0.85),
                       Color::hex(0xE4F6FF).withAlpha(0));
    cairo_new_path(cr);
  }
  for (int i = 0; i < 14; ++i) {
    double x = r.range(30, w - 30), y = r.range(30, h - 30), s = r.range(8, 16);
    // Three strokes through the centre, 60 degrees apart, make a crystal with six arms of length
    // s.
    for (int k = 0; k < 3; ++k) {
      double a = k * kPi / 3;
      cairo_move_to(cr, x - s * std::cos(a), y - s * std::sin(a));
      cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
    }
    stroke(cr, palette::kWhite, 2.5);
  }
}

void lightTray(Canvas& c, const Asset&) {
  // A radius of half the inner width rounds the narrow ends into half circles.
  roundedRect(c.cr(), 4, 4, c.width() - 8, c.height() - 8, (c.width() - 8) / 2.0);
  sticker(c.cr(), Color::hex(0x5C6785), 4, palette::kInk);
}

void lamp(Canvas& c, Color col) {
  cairo_t* cr = c.cr();
  double r = c.width() / 2.0;
  circle(cr, r, r, r - 3);
  // The gradient is centred 4 up and left of the middle, where the gloss also sits, so the lamp
  // looks lit from there.
  fillRadialPreserve(cr, r - 4, r - 4, r * 1.3, col.lighter(0.6), col);
  stroke(cr, palette::kInk, 3);
  gloss(cr, r - 5, r - 6, 5, 3.5, 0.9);
}

void counterTray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  roundedRect(cr, 4, 4, c.width() - 8, c.height() - 8, 16);
  fillVerticalPreserve(cr, kDisplay.lighter(0.15), kDisplay);
  stroke(cr, palette::kInk, 5);
  roundedRect(cr, 12, 10, c.width() - 24, 10, 5);
  fill(cr, palette::kWhite.withAlpha(0.12));
}

// A seven-segment digit with rounded segments, glowing on the dark display.
void digit(Canvas& c, const Asset& a) {
  static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                              0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), t = 5, m = 4;
  double left = m, right = w - m, top = m, mid = h / 2, bottom = h - m;
  // Centre lines of the segments, each as x0, y0, x1, y1. The ends stop t / 2 = 2.5 short of the
  // corners, so that neighbours don't run into each other.
  const double seg[7][4] = {
      {left + t / 2, top, right - t / 2, top},     {right, top + t / 2, right, mid - t / 2},
      {right, mid + t / 2, right, bottom - t / 2}, {left + t / 2, bottom, right - t / 2, bottom},
      {left, mid + t / 2, left, bottom - t / 2},   {left, top + t / 2, left, mid - t / 2},
      {left + t / 2, mid, right - t / 2, mid}};
  // Bit i of the mask lights seg[i], so the order of the two tables belongs together. The
  // picture's number is the index itself and has to be 0 to 9.
  unsigned char on = kSegments[a.first];
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 7; ++i) {
      cairo_move_to(cr, seg[i][0], seg[i][1]);
      cairo_line_to(cr, seg[i][2], seg[i][3]);
      bool lit = on & (1 << i);
      if (pass == 0)
        stroke(cr, lit ? kDigit.withAlpha(0.35) : palette::kWhite.withAlpha(0.07), t + 4);
      else if (lit)
        stroke(cr, kDigit, t);
      else
        cairo_new_path(cr);
    }
  }
}

void colon(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  // 0.32 and 0.68 lie equally far from the middle, so the dots stay centred at any height.
  for (double y : {c.height() * 0.32, c.height() * 0.68}) {
    circle(cr, c.width() / 2.0, y, 4.5);
    fillPreserve(cr, kDigit);
    stroke(cr, kDigit.withAlpha(0.35), 3);
  }
}

void powerButton(Canvas& c, const Asset&) {
  widgets::roundButton(c, palette::kBlue, widgets::powerIcon, false, 0.55);
}

}  // namespace

void addFreezingArt(ArtRegistry& r) {
  r.add("FS_bg.jpg", background);
  r.add("FS_fridge.png", fridge);
  r.add("FS_fridge_door.png", door);
  r.add("FS_door_fog.png", fog);
  r.add("FS_on_off_light_tray.png", lightTray);
  r.add("FS_fridge_red_light.png", [](Canvas& c, const Asset&) { lamp(c, Color::hex(0xFF3B4E)); });
  r.add("FS_fridge_green_light.png",
        [](Canvas& c, const Asset&) { lamp(c, Color::hex(0x46E86A)); });
  r.add("FS_counter_tray.png", counterTray);
  r.add("FS_count-%d.png", digit);
  r.add("FS_count-dots.png", colon);
  r.add("FS_power_btn.png", powerButton);
  r.add("FS_drag_candy_text.png", [](Canvas& c, const Asset&) {
    widgets::banner(c, palette::kSky, "Drag the lolly into the fridge!");
  });
  r.add("FS_door_close_text.png", [](Canvas& c, const Asset&) {
    widgets::banner(c, palette::kPink, "Tap the door to close it!");
  });
  r.add("FS_power_btn_text.png", [](Canvas& c, const Asset&) {
    widgets::banner(c, palette::kOrange, "Press the power button!");
  });
  r.add("FS_open_door_text.png", [](Canvas& c, const Asset&) {
    widgets::banner(c, palette::kGreen, "Tap the door to open it!");
  });
}

}  // namespace assetgen
