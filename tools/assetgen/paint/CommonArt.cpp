#include <cmath>

#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

void backButton(Canvas& c, const Asset&) {
  widgets::roundButton(c, palette::kOrange, [](cairo_t* cr) {
    cairo_scale(cr, -1, 1);
    widgets::arrowIcon(cr);
  });
}

void nextButton(Canvas& c, const Asset&) {
  widgets::roundButton(c, palette::kGreen, widgets::arrowIcon);
}

// A pointing hand: the fingertip at the top centre, the cuff at the bottom.
void hand(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  const Color skin = Color::hex(0xFFD3A6);
  cairo_save(cr);
  cairo_scale(cr, c.width() / 96.0, c.height() / 120.0);
  auto shape = [](cairo_t* g) {
    // The index finger rises from the thumb side of the fist, the other fingers folded.
    roundedRect(g, 37, 4, 22, 66, 11);
    roundedRect(g, 36, 44, 54, 52, 16);
    for (double x : {66.0, 80.0}) circle(g, x, 50, 8);
    cairo_save(g);
    cairo_translate(g, 38, 72);
    cairo_rotate(g, -0.45);
    ellipse(g, 0, 0, 11, 18);
    cairo_restore(g);
  };
  unionSticker(cr, shape, skin, 4, palette::kInk);
  for (double x : {59.0, 73.0}) {
    cairo_move_to(cr, x, 46);
    cairo_line_to(cr, x, 60);
  }
  for (double y : {70.0, 82.0}) {
    cairo_move_to(cr, 62, y);
    cairo_curve_to(cr, 70, y - 3, 78, y - 3, 86, y);
  }
  stroke(cr, skin.outline(), 2.5);
  ellipse(cr, 48, 14, 5, 4);
  fill(cr, palette::kWhite.withAlpha(0.7));
  roundedRect(cr, 34, 94, 58, 22, 7);
  sticker(cr, palette::kSky, 4, palette::kInk);
  cairo_restore(cr);
}

void privacyButton(Canvas& c, const Asset&) {
  widgets::pillButton(c, palette::kPurple, widgets::shieldIcon, "Privacy");
}

// The privacy panel: a sheet of cream paper on a candy-striped board. The policy list lies on the
// paper with a ground of exactly the paper's colour, so only the paper's rounded corners show.
void privacyPanel(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRect(cr, 4, 4, w - 8, h - 8, 40);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  fill(cr, palette::kPink);
  for (double x = -h; x < w + h; x += 44) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 22, 0);
    cairo_line_to(cr, x + 22 + h, h);
    cairo_line_to(cr, x + h, h);
    cairo_close_path(cr);
  }
  fill(cr, palette::kWhite.withAlpha(0.85));
  cairo_restore(cr);
  roundedRect(cr, 4, 4, w - 8, h - 8, 40);
  stroke(cr, palette::kInk, 8);
  // A soft shadow under the paper lifts it off the board.
  roundedRect(cr, 14, 19, w - 28, h - 28, 28);
  fill(cr, palette::kInk.withAlpha(0.25));
  roundedRect(cr, 14, 14, w - 28, h - 28, 28);
  fillPreserve(cr, palette::kCream);
  stroke(cr, palette::kInk, 5);
}

void crossButton(Canvas& c, const Asset&) {
  widgets::roundButton(c, palette::kRed, widgets::crossIcon, false, 0.55);
}

// Particle pictures are white so the emitter's colours tint them.
void starParticle(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
  circle(cr, cx, cy, r);
  fillRadialPreserve(cr, cx, cy, r, palette::kWhite.withAlpha(0.55), palette::kWhite.withAlpha(0));
  cairo_new_path(cr);
  star(cr, cx, cy + r * 0.06, r * 0.86, r * 0.4, 5, -kPi / 2, 0.1);
  fillRadialPreserve(cr, cx, cy, r * 0.86, palette::kWhite, Color::hex(0xDADADA));
  cairo_new_path(cr);
}

void balloonParticle(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width();
  cairo_move_to(cr, w / 2, 38);
  cairo_curve_to(cr, w / 2 + 3, 44, w / 2 - 3, 47, w / 2 + 1, 51);
  stroke(cr, Color::hex(0xBDBDBD), 1.5);
  cairo_move_to(cr, w / 2 - 4, 39);
  cairo_line_to(cr, w / 2 + 4, 39);
  cairo_line_to(cr, w / 2, 35);
  cairo_close_path(cr);
  fill(cr, Color::hex(0xE0E0E0));
  ellipse(cr, w / 2, 19, 16, 18);
  fillRadialPreserve(cr, w / 2 - 5, 12, 26, palette::kWhite, Color::hex(0xC8C8C8));
  strokePreserve(cr, Color::hex(0x9E9E9E), 1.5);
  cairo_new_path(cr);
  gloss(cr, w / 2 - 6, 11, 4, 6, 0.9);
}

}  // namespace

void addCommonArt(ArtRegistry& r) {
  r.add("BackBtn.png", backButton);
  r.add("NextBtn.png", nextButton);
  r.add("Hand.png", hand);
  r.add("PrivacyBtn.png", privacyButton);
  r.add("PrivacyBg.png", privacyPanel);
  r.add("CrossBtn.png", crossButton);
  r.add("Star_particle.png", starParticle);
  r.add("Balloon_particle.png", balloonParticle);
}

}  // namespace assetgen
