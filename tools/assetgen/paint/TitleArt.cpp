/*
 * Paints the images of a title screen with cairo: backdrop, rays, lollies, logo ribbon and menu
 * buttons. addTitleArt ties a file name to a painter, which gets a Canvas and an Asset it leaves
 * unread. The painters layer from back to front on the canvas's cairo context and hand buttons and
 * lettering to widgets. Several mix positions taken from the canvas size with fixed pixel numbers,
 * so resizing an image means going through its numbers too.
 */
#include <cmath>

#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Candy.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

// Candy land at dusk-pink: a soft sky, clouds, striped candy hills where the buttons stand.
void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  scenery::sky(cr, w, h, Color::hex(0xFF9EC7), Color::hex(0xFFD6E8), Color::hex(0xBDEBFF));
  scenery::radialGlow(cr, w / 2, h * 0.3, w * 0.8, palette::kWhite.withAlpha(0.5),
                      palette::kWhite.withAlpha(0));
  scenery::clouds(cr, w, h, h * 0.08, h * 0.5, 7, palette::kWhite.withAlpha(0.75), 41);
  scenery::sparkles(cr, w, h, 30, 9, palette::kWhite.withAlpha(0.9), 42, 0, h * 0.55);
  scenery::hills(cr, w, h, h * 0.66, 26, 1.3, 0.4, Color::hex(0xA5E8C8));
  scenery::hills(cr, w, h, h * 0.74, 22, 1.8, 2.1, Color::hex(0xFFB8D9));
  cairo_save(cr);
  cairo_move_to(cr, 0, h);
  // The phase runs over 2.4 pi, so the crest makes 1.2 waves across any width, within 18 pixels of
  // 0.82 h. At x = 0 it lies 18 * sin(1.2), about 17 pixels, above that line.
  for (double x = 0; x <= w; x += 4)
    cairo_line_to(cr, x, h * 0.82 - 18 * std::sin(1.2 + x / w * 2.4 * kPi));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  // Clipping keeps the stripes inside the hill. The path has to survive the clip because the next
  // fill still needs it.
  cairo_clip_preserve(cr);
  fill(cr, Color::hex(0xFFF0C2));
  scenery::stripes(cr, w, h, 22, 0.6, Color::hex(0xFFCF7A).withAlpha(0.55));
  cairo_restore(cr);
}

// Rays turning behind the rocking candy: translucent so the sky shows through.
void fan(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double r = c.width() / 2.0;
  // The rays go into a group so that the mask can fade them as one layer and leave what is already
  // on the canvas alone.
  cairo_push_group(cr);
  scenery::sunRays(cr, r, r, r, 18, palette::kWhite.withAlpha(0.55));
  // Only the alpha of these stops counts in a mask. The rays are at full strength out to 0.15 r,
  // and the 0.7 stop lies at 0.15 r + 0.7 * 0.85 r = 0.745 r.
  cairo_pattern_t* fade = cairo_pattern_create_radial(r, r, r * 0.15, r, r, r);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.7, 0, 0, 0, 0.6);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

void shade(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  fillVerticalPreserve(cr, palette::kInk.withAlpha(0.45), palette::kInk.withAlpha(0));
  cairo_new_path(cr);
}

// The big swirl lollipop that rocks behind the title.
void candyBack(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width();
  candy::stick(cr, w / 2, 250, 30, 162, 6);
  double r = 132;
  // The shadow is the candy's circle moved down 8 pixels: the disc ends at y = 272, the shadow at
  // 280.
  circle(cr, w / 2, 140 + 8, r);
  fill(cr, palette::kInk.withAlpha(0.15));
  candy::swirlDisc(cr, w / 2, 140, r, Color::hex(0xFFF3F8), palette::kPink, 4, 8);
  // A ribbon bow where the stick meets the candy.
  for (int side = -1; side <= 1; side += 2) {
    // Multiplying the x offsets by side mirrors one loop into the other; both start and end at (w
    // / 2, 278), where the knot then covers the join.
    cairo_move_to(cr, w / 2, 278);
    cairo_curve_to(cr, w / 2 + side * 20, 250, w / 2 + side * 58, 262, w / 2 + side * 50, 286);
    cairo_curve_to(cr, w / 2 + side * 46, 304, w / 2 + side * 20, 300, w / 2, 278);
    cairo_close_path(cr);
    sticker(cr, palette::kSky, 5, palette::kInk);
  }
  circle(cr, w / 2, 280, 11);
  sticker(cr, palette::kSky, 5, palette::kInk);
}

// The title ribbon: "Lolly Lab" in rainbow letters on a cream ribbon with folded tails.
void logoRibbon(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  const Color ribbon = Color::hex(0xFFF6E3);
  for (int side = 0; side < 2; ++side) {
    // s points inwards from the outer edge x0, so one set of offsets draws both tails. They reach
    // 76 and 86 pixels in, beyond the ribbon's edge at 50, and the ribbon painted next overlaps
    // them.
    double s = side == 0 ? 1 : -1, x0 = side == 0 ? 6 : w - 6;
    cairo_move_to(cr, x0 + s * 70, 62);
    cairo_line_to(cr, x0, 70);
    cairo_line_to(cr, x0 + s * 34, 122);
    cairo_line_to(cr, x0, 176);
    cairo_line_to(cr, x0 + s * 80, 170);
    cairo_close_path(cr);
    sticker(cr, palette::kPink, 6, palette::kInk);
  }
  cairo_move_to(cr, 50, 40);
  // Both long edges have control points 20 pixels above their ends, which lifts the middle by 15.
  // The ribbon therefore stays 128 pixels high: 40 to 168 at the ends, 25 to 153 in the middle.
  cairo_curve_to(cr, w * 0.3, 20, w * 0.7, 20, w - 50, 40);
  cairo_line_to(cr, w - 50, 168);
  cairo_curve_to(cr, w * 0.7, 148, w * 0.3, 148, 50, 168);
  cairo_close_path(cr);
  fillVerticalPreserve(cr, ribbon, Color::hex(0xFFE1B8));
  strokePreserve(cr, palette::kInk, 7);
  cairo_new_path(cr);
  gloss(cr, w / 2, 52, w * 0.34, 14, 0.7);
  widgets::rainbowTitle(c, "Lolly Lab", 124, h * 0.47);
}

// The stick follows the canvas width while the lolly's numbers are fixed, so a new width needs
// both checked. candy2 repeats this layout.
void candy1(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  candy::stick(cr, c.width() / 2.0, 200, 28, 94, 5);
  candy::iceLolly(cr, 24, 12, 132, 206, Color::hex(0xFF5F8F), Color::hex(0xFFE066), true, 6);
}

void candy2(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  candy::stick(cr, c.width() / 2.0, 200, 28, 94, 5);
  candy::iceLolly(cr, 24, 12, 132, 206, Color::hex(0x4FC3F7), Color::hex(0x9CF07A), false, 6);
}

// The scalloped disc spinning behind the play button; its stripes make the turning visible.
void playSpinner(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = cx, r = cx - 6;
  const int bumps = 14;
  cairo_new_sub_path(cr);
  // Half circles facing outwards, which cairo_arc joins with straight lines. They reach r - 14 +
  // 16 = cx - 4, and half of the 6 pixel outline brings that to cx - 1, just inside the canvas.
  for (int i = 0; i < bumps; ++i) {
    double a = i * 2 * kPi / bumps;
    cairo_arc(cr, cx + (r - 14) * std::cos(a), cy + (r - 14) * std::sin(a), 16, a - kPi / 2,
              a + kPi / 2);
  }
  cairo_close_path(cr);
  // cairo_clip uses up the path, and cairo_restore does not bring a path back, so a copy is kept
  // for the outline drawn over the rays.
  cairo_path_t* outline = cairo_copy_path(cr);
  fillPreserve(cr, palette::kSun);
  cairo_save(cr);
  cairo_clip(cr);
  scenery::sunRays(cr, cx, cy, r + 10, bumps, palette::kOrange.withAlpha(0.6));
  cairo_restore(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  stroke(cr, palette::kInk, 6);
  circle(cr, cx, cy, r * 0.62);
  fill(cr, palette::kWhite.withAlpha(0.35));
}

void playButton(Canvas& c, const Asset&) {
  widgets::roundButton(
      c, palette::kGreen,
      [](cairo_t* cr) {
        // The scale is already set here, so 0.06 means 6% of the icon size. It moves the
        // triangle's centroid from x = -0.033 to 0.027.
        cairo_translate(cr, 0.06, 0);
        widgets::playIcon(cr);
      },
      false, 0.55);
}

// The "off" twin of a toggle: the same button, greyed, with a red stroke across the icon.
void toggleButton(Canvas& c, Color base, const widgets::IconPath& icon, bool off) {
  widgets::roundButton(c, off ? Color::hex(0xA7A1B2) : base, icon);
  if (!off) return;
  // Repeats the radius, centre and 0.8 disc ratio of roundRim in Widgets.cpp; change them
  // together. On a 108 pixel canvas r is 50, so the slash box is 49.6 pixels against 40 for the
  // icon.
  double r = std::min(c.width(), c.height()) / 2.0 - 4;
  double size = r * 0.8 * 2 * 0.62;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, c.width() / 2.0, c.height() / 2.0 - 2);
  cairo_scale(cr, size, size);
  widgets::slashIcon(cr);
  cairo_restore(cr);
  // The fill hides the inner half of the white stroke. With r = 50 the rim is 7 wide and the red
  // outline 2, leaving 2.5 pixels of white outside.
  strokePreserve(cr, palette::kWhite, r * 0.14);
  fillPreserve(cr, palette::kRed);
  stroke(cr, palette::kRed.outline(), r * 0.04);
}

// "No ads": the crossed-out ring behind the letters, so that the slash never hides them.
void adsButton(Canvas& c, const Asset&) {
  widgets::roundButton(c, palette::kPurple, [](cairo_t*) {});
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2;
  double r = std::min(c.width(), c.height()) / 2.0 - 4;
  cairo_t* cr = c.cr();
  circle(cr, cx, cy, r * 0.56);
  // The slash ends lie 0.566 r from the centre, practically on the ring, and both are stroked as
  // one path.
  cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
  cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
  strokePreserve(cr, palette::kWhite, r * 0.18);
  stroke(cr, palette::kRed, r * 0.09);
  outlinedText(c, "AD", 34, cx, cy, palette::kWhite, palette::kInk, 7);
}

}  // namespace

// The backdrop is the one JPEG, a format without alpha; the fan and the shade depend on
// transparency. The on and off toggles differ only in the last flag.
void addTitleArt(ArtRegistry& r) {
  r.add("MM_bg.jpg", background);
  r.add("MM_fan.png", fan);
  r.add("MM_shade.png", shade);
  r.add("MM_candy_back.png", candyBack);
  r.add("MM_logo_ribn.png", logoRibbon);
  r.add("MM_candy1.png", candy1);
  r.add("MM_candy2.png", candy2);
  r.add("MM_play_back.png", playSpinner);
  r.add("MM_play_btn.png", playButton);
  r.add("MM_sound_on.png", [](Canvas& c, const Asset&) {
    toggleButton(c, palette::kSky, widgets::speakerIcon, false);
  });
  r.add("MM_sound_off.png", [](Canvas& c, const Asset&) {
    toggleButton(c, palette::kSky, widgets::speakerIcon, true);
  });
  r.add("MM_music_on.png",
        [](Canvas& c, const Asset&) { toggleButton(c, palette::kPink, widgets::noteIcon, false); });
  r.add("MM_music_off.png",
        [](Canvas& c, const Asset&) { toggleButton(c, palette::kPink, widgets::noteIcon, true); });
  r.add("MM_rate_btn.png",
        [](Canvas& c, const Asset&) { widgets::roundButton(c, palette::kSun, widgets::starIcon); });
  r.add("MM_ads_btn.png", adsButton);
}

}  // namespace assetgen
