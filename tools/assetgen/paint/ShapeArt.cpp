/*
 * Paints the shape-choosing screen and the layers that later screens stack for a chosen shape:
 * candy, mould and frost. An Asset's first number is the shape, and for candy the second is the
 * flavour. The three layers take their box from shapes::pictureBox with the same band, so they
 * line up when their canvases are the same size. Each is built by laying down a silhouette,
 * clipping to it for the inner decoration, and restoring the clip. addShapeArt connects file name
 * patterns to these painters.
 */
#include <cmath>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Effects.h"
#include "tools/assetgen/paint/Flavours.h"
#include "tools/assetgen/paint/Scenery.h"
#include "tools/assetgen/paint/Shapes.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {
namespace {

using namespace draw;

// Width of the outline band round a mould, its candy and its frost.
constexpr double kBand = 9;

const Color kShapeColors[] = {palette::kPink,   palette::kSun,  palette::kSky,
                              palette::kOrange, palette::kMint, palette::kPurple,
                              palette::kBlue,   palette::kRed,  palette::kGreen};

Color shapeColor(int shape) {
  // Shapes count from 1 and the nine colours repeat, so shape 10 is pink again and shape 15 gets
  // index 14 % 9 = 5, purple. The unsigned cast keeps the index in range even for shape 0.
  return kShapeColors[static_cast<size_t>(shape - 1) % std::size(kShapeColors)];
}

shapes::Box fitted(int shape, double x, double y, double w, double h) {
  PictureSize s = shapeSize(shape);
  // The smaller ratio keeps the proportions and lets both sides fit. A 200 x 400 shape in a 300 x
  // 300 area scales by 0.75 to 150 x 300 and is then centred with 75 free on either side.
  double scale = std::min(w / s.width, h / s.height);
  double bw = s.width * scale, bh = s.height * scale;
  return {x + (w - bw) / 2, y + (h - bh) / 2, bw, bh};
}

void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  scenery::sky(cr, w, h, Color::hex(0xFFE9A8), Color::hex(0xFFD1DC), Color::hex(0xD7C7FF));
  scenery::sunRays(cr, w / 2, h * 0.55, h, 20, palette::kWhite.withAlpha(0.22));
  scenery::radialGlow(cr, w / 2, h * 0.55, w * 0.7, palette::kWhite.withAlpha(0.6),
                      palette::kWhite.withAlpha(0));
  scenery::polkaDots(cr, w, h, 90, 7, palette::kWhite.withAlpha(0.45));
  scenery::sparkles(cr, w, h, 24, 10, palette::kWhite.withAlpha(0.9), 51);
}

// Set close, so the wide title keeps letters as big as the flavour screen's.
void title(Canvas& c, const Asset&) {
  widgets::rainbowTitle(c, "Choose a Shape!", 80, c.height() / 2.0, -0.06);
}

// The carousel arrow: shaded from its middle outwards, so it looks the same turned round.
void arrow(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_move_to(cr, 8, h * 0.34);
  cairo_line_to(cr, w * 0.46, h * 0.34);
  cairo_line_to(cr, w * 0.46, 8);
  cairo_line_to(cr, w - 8, h / 2);
  cairo_line_to(cr, w * 0.46, h - 8);
  cairo_line_to(cr, w * 0.46, h * 0.66);
  cairo_line_to(cr, 8, h * 0.66);
  cairo_close_path(cr);
  // Stroking first lets the fill cover the inner half of the line, leaving about 6 of ink outside
  // the path. The 8 inset of the outermost points leaves room for that.
  strokePreserve(cr, palette::kInk, 12);
  fillRadialPreserve(cr, w / 2, h / 2, w * 0.6, palette::kSun.lighter(0.5), palette::kOrange);
  cairo_new_path(cr);
}

// A big card carrying the mould shape, its name underneath; the pressed card sinks.
void shapeButton(Canvas& c, const Asset& a, bool pressed) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  int shape = a.first;
  Color card = shapeColor(shape).lighter(0.7);
  // Only the shape and its name move down by this amount. The card stays where it is and looks
  // pressed through its darker shading.
  double sink = pressed ? 5 : 0;
  roundedRect(cr, 10, 16, w - 20, h - 22, 44);
  fill(cr, palette::kInk.withAlpha(0.2));
  roundedRect(cr, 8, 6, w - 16, h - 20, 44);
  if (pressed)
    fillVerticalPreserve(cr, card.darker(0.14), card.darker(0.06));
  else
    fillVerticalPreserve(cr, palette::kWhite, card);
  stroke(cr, palette::kInk, 8);
  // The area stops 96 above the bottom edge, or 91 when pressed, which leaves room for the name
  // centred around h - 58.
  shapes::Box box = fitted(shape, 54, 34 + sink, w - 108, h - 130);
  Color body = shapeColor(shape);
  if (pressed) body = body.darker(0.15);
  shapes::silhouette(cr, shape, box);
  fillRadialPreserve(cr, box.x + box.w / 2, box.y + box.h / 2, std::max(box.w, box.h) * 0.6,
                     body.lighter(0.35), body);
  cairo_new_path(cr);
  cairo_save(cr);
  // The silhouette is laid down again because the path was cleared after the fill. Clipping to it
  // keeps the groove strokes from spilling over the card.
  shapes::silhouette(cr, shape, box);
  cairo_clip(cr);
  shapes::details(cr, shape, box);
  stroke(cr, palette::kWhite.withAlpha(0.6), 6);
  cairo_restore(cr);
  shapes::outlineBand(cr, shape, box, palette::kInk, 8);
  if (!pressed) gloss(cr, w * 0.36, 40, w * 0.24, 12, 0.6);
  double size = fitText(c, shapes::name(shape), 46, w - 80);
  outlinedText(c, shapes::name(shape), size, w / 2, h - 58 + sink, palette::kWhite, palette::kInk,
               9);
}

// The poured candy: the flavour's colour filling the shape, lit from its middle so it looks the
// same flipped or turned, with frozen sparkles.
void pouredShape(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  int shape = a.first;
  Color col = flavour(a.second).color;
  shapes::Box box = shapes::pictureBox(c.width(), c.height(), kBand);
  shapes::silhouette(cr, shape, box);
  fillRadialPreserve(cr, c.width() / 2.0, c.height() / 2.0, std::max(c.width(), c.height()) * 0.62,
                     col.lighter(0.32), col.darker(0.1));
  cairo_new_path(cr);
  cairo_save(cr);
  shapes::silhouette(cr, shape, box);
  cairo_clip(cr);
  // The seed combines shape and flavour, so shape 3 with flavour 7 uses 307 and has its own
  // sparkle layout that comes out the same on each run.
  Random r(static_cast<uint64_t>(shape * 100 + a.second));
  for (int i = 0; i < 60; ++i)
    circle(cr, r.range(0, c.width()), r.range(0, c.height()), r.range(1.5, 4));
  fill(cr, palette::kWhite.withAlpha(0.3));
  cairo_restore(cr);
  effects::innerGlow(
      c, [&](cairo_t* g) { shapes::silhouette(g, shape, box); }, 16,
      col.darker(0.3).withAlpha(0.45));
  // The band comes last, after the clip is gone, because it lies wholly outside the silhouette and
  // a clip would remove it.
  shapes::outlineBand(cr, shape, box, col.outline(), kBand);
}

// The empty mould: clear plastic, darker at its walls, with its pattern pressed in and a shine
// down one side. It is drawn over the candy on the later screens.
void mould(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  int shape = a.first;
  shapes::Box box = shapes::pictureBox(c.width(), c.height(), kBand);
  shapes::silhouette(cr, shape, box);
  fill(cr, palette::kWhite.withAlpha(0.16));
  auto outline = [&](cairo_t* g) { shapes::silhouette(g, shape, box); };
  effects::innerGlow(c, outline, 22, palette::kInk.withAlpha(0.22));
  effects::innerGlow(c, outline, 6, palette::kWhite.withAlpha(0.6));
  cairo_save(cr);
  shapes::silhouette(cr, shape, box);
  cairo_clip(cr);
  cairo_save(cr);
  // A dark copy shifted by 2 under the light one makes the pattern look pressed into the plastic.
  // The inner save and restore undo the shift but keep the clip.
  cairo_translate(cr, 2, 2);
  shapes::details(cr, shape, box);
  stroke(cr, palette::kInk.withAlpha(0.22), 5);
  cairo_restore(cr);
  shapes::details(cr, shape, box);
  stroke(cr, palette::kWhite.withAlpha(0.6), 5);
  roundedRect(cr, box.x + box.w * 0.15, box.y + box.h * 0.3, box.w * 0.06, box.h * 0.4,
              box.w * 0.03);
  fill(cr, palette::kWhite.withAlpha(0.4));
  cairo_restore(cr);
  shapes::outlineBand(cr, shape, box, palette::kInk, kBand);
}

// Frost on the frozen candy: rime thick at the edges, speckles and a few glinting crystals.
void frost(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  int shape = a.first;
  shapes::Box box = shapes::pictureBox(c.width(), c.height(), kBand);
  auto outline = [&](cairo_t* g) { shapes::silhouette(g, shape, box); };
  // A wide faint glow with a narrow one over it makes the rime build up towards the edge instead
  // of stopping at a hard line.
  effects::innerGlow(c, outline, 40, palette::kWhite.withAlpha(0.45));
  effects::innerGlow(c, outline, 10, palette::kWhite.withAlpha(0.5));
  cairo_save(cr);
  shapes::silhouette(cr, shape, box);
  cairo_clip(cr);
  // The seed depends on the shape alone, so one frost picture serves that shape in any flavour.
  Random r(static_cast<uint64_t>(700 + shape));
  for (int i = 0; i < 140; ++i)
    circle(cr, r.range(0, c.width()), r.range(0, c.height()), r.range(1, 3.2));
  fill(cr, palette::kWhite.withAlpha(0.5));
  for (int i = 0; i < 7; ++i) {
    // Centres keep to the middle 70 percent of the box, yet a corner there can still lie outside
    // the shape; the clip removes whatever falls outside.
    double x = box.x + r.range(0.15, 0.85) * box.w, y = box.y + r.range(0.15, 0.85) * box.h;
    double s = r.range(8, 15);
    star(cr, x, y, s, s * 0.22, 4, -kPi / 2);
    fill(cr, palette::kWhite.withAlpha(0.85));
  }
  cairo_restore(cr);
}

}  // namespace

// The number order in a pattern matters: pouredShape reads the first as the shape and the second
// as the flavour. The card is registered through two lambdas that fix its pressed flag.
void addShapeArt(ArtRegistry& r) {
  r.add("SS_bg.jpg", background);
  r.add("SS_text.png", title);
  r.add("SS_next.png", arrow);
  r.add("SS_shape%d.png", [](Canvas& c, const Asset& a) { shapeButton(c, a, false); });
  r.add("SS_shape_pressed%d.png", [](Canvas& c, const Asset& a) { shapeButton(c, a, true); });
  r.add("SS_pour_shape%d-%d.png", pouredShape);
  r.add("PS_mold%d.png", mould);
  r.add("DS_ice_effect%d.png", frost);
}

}  // namespace assetgen
