/*
 * Draws buttons, banners, title lettering and icons on a canvas through cairo. An icon function
 * only adds shapes to the current path in unit coordinates; iconPath places and scales them, and
 * the calling widget then strokes and fills the result. The current path is thus the state that
 * passes between these functions, and widgets clear it once a preserving paint call has left it
 * behind. Round buttons take their measurements from roundRim, so their variants line up when one
 * image replaces another.
 */
#include "tools/assetgen/paint/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/paint/Draw.h"

namespace assetgen::widgets {

using namespace draw;

namespace {

// Lettering against its outline: a little above the 4.5:1 of body text, so that the soft edges of
// small letters still make it.
constexpr double kTitleContrast = 5.0;

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx, cy, rx, ry);
  fill(cr, palette::kInk.withAlpha(0.18));
}

// Walks down one long side, round a half circle, back along the other side and round the second
// cap. (nx, ny) is the unit normal times halfWidth: for plusIcon's level bar it is (0, 0.11). The
// two ends must differ, since the length is a divisor. Every bar is wound the same way, so
// crossing bars add up to a solid shape under cairo's default winding rule.
void bar(cairo_t* cr, double x0, double y0, double x1, double y1, double halfWidth) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  double nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0 + nx, y0 + ny);
  cairo_line_to(cr, x1 + nx, y1 + ny);
  cairo_arc_negative(cr, x1, y1, halfWidth, std::atan2(ny, nx), std::atan2(-ny, -nx));
  cairo_line_to(cr, x0 - nx, y0 - ny);
  cairo_arc_negative(cr, x0, y0, halfWidth, std::atan2(-ny, -nx), std::atan2(ny, nx));
  cairo_close_path(cr);
}

// A band along a circle from angle a0 to a1 (clockwise in screen space), as a filled shape.
void arcBand(cairo_t* cr, double r, double width, double a0, double a1) {
  // Starting a new subpath stops cairo from drawing a line from the previous shape to the arc. The
  // outer edge runs forwards and the inner one back, so r = 0.2 with width 0.08 fills radii 0.16
  // to 0.24.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, r + width / 2, a0, a1);
  cairo_arc_negative(cr, 0, 0, r - width / 2, a1, a0);
  cairo_close_path(cr);
}

// The points are transformed as they are added, and cairo_restore resets the scale but keeps the
// path. Line widths used afterwards are therefore in canvas pixels, not in icon units. At size 40,
// playIcon's tip at x = 0.42 lands 16.8 pixels right of cx.
void iconPath(cairo_t* cr, const IconPath& icon, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  icon(cr);
  cairo_restore(cr);
}

// Where a round button lies on its canvas; every round button and its pressed twin share it.
struct RoundGeometry {
  // r is the outer radius including the outline, line the outline's width and inner the radius of
  // the coloured disc. The order matters: roundRim fills the fields by position and the buttons
  // unpack them the same way.
  double cx, cy, r, line, inner;
};

// The shadow under a round button and its white rim with the thick outline.
RoundGeometry roundRim(const Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  double r = std::min(w, h) / 2 - 4;
  RoundGeometry g{w / 2, h / 2 - 2, r, std::max(3.0, r * 0.08), r * 0.8};
  shadow(cr, g.cx, g.cy + r * 0.12, r * 0.98, r * 0.92);
  // A stroke straddles its path, so pulling the circle in by half the line puts the outer edge
  // exactly at r.
  circle(cr, g.cx, g.cy, r - g.line / 2);
  fillPreserve(cr, palette::kWhite);
  stroke(cr, palette::kInk, g.line);
  return g;
}

}  // namespace

void whiteIcon(cairo_t* cr, const IconPath& icon, double cx, double cy, double size,
               double lineWidth) {
  // The stroke comes before the fill so that the fill hides its inner half, along with the seams
  // where an icon's parts overlap. About half of lineWidth stays visible round the shape.
  iconPath(cr, icon, cx, cy, size);
  strokePreserve(cr, palette::kInk, lineWidth);
  fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xEDE7F6));
  cairo_new_path(cr);
}

void roundButton(Canvas& canvas, Color base, const IconPath& icon, bool pressed, double iconScale) {
  cairo_t* cr = canvas.cr();
  auto [cx, cy, r, line, inner] = roundRim(canvas);
  // Only the disc and the icon move; the rim stays put. With r = 50 they sink 2.5 pixels, and the
  // default icon shrinks from 40 to 37.6.
  double sink = pressed ? r * 0.05 : 0;
  circle(cr, cx, cy + sink, inner);
  if (pressed)
    fillVerticalPreserve(cr, base.darker(0.3), base.darker(0.08));
  else
    fillVerticalPreserve(cr, base.lighter(0.3), base.darker(0.1));
  strokePreserve(cr, base.outline(), line * 0.6);
  cairo_new_path(cr);
  if (!pressed) gloss(cr, cx - inner * 0.3, cy - inner * 0.5, inner * 0.45, inner * 0.25, 0.6);
  double size = inner * 2 * iconScale * (pressed ? 0.94 : 1.0);
  whiteIcon(cr, icon, cx, cy + sink, size, line * 0.8);
}

void heldRoundButton(Canvas& canvas, Color base, const IconPath& icon, Color glow,
                     double iconScale) {
  cairo_t* cr = canvas.cr();
  auto [cx, cy, r, line, inner] = roundRim(canvas);
  // The well the cap has gone down into shows as a dark crescent above it.
  circle(cr, cx, cy, inner);
  fill(cr, base.darker(0.7));
  // With r = 50 the well's radius is 40, the cap's 37.6, and the cap sits 3 pixels lower. That
  // leaves 5.4 pixels of well at the top and none at the bottom, hence the crescent.
  double sink = r * 0.1, cap = inner * 0.94, capY = cy + sink * 0.6;
  circle(cr, cx, capY, cap);
  fillVerticalPreserve(cr, base.darker(0.55), base.darker(0.25));
  cairo_save(cr);
  // Consumes the cap's circle left by the fill, so the shadow and the halo stay on the cap. The
  // circle has to be built again for the outline.
  cairo_clip(cr);
  // The rim's shadow falls across the top of the sunken cap.
  circle(cr, cx, capY + cap * 0.22, cap * 1.12);
  // The ring covers radii 0.95 to 1.29 of cap around a centre 0.22 lower. It darkens the top 0.27
  // of the cap and misses the bottom, where its inner edge lies at 1.17.
  stroke(cr, palette::kInk.withAlpha(0.5), cap * 0.34);
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, capY, 0, cx, capY, cap);
  cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.65);
  cairo_pattern_add_color_stop_rgba(halo, 0.5, glow.r, glow.g, glow.b, 0.18);
  cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
  cairo_set_source(cr, halo);
  // Paints everything inside the clip, so it must come before cairo_restore.
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  cairo_restore(cr);
  circle(cr, cx, capY, cap);
  stroke(cr, palette::kInk, line * 0.6);
  double size = inner * 2 * iconScale;
  iconPath(cr, icon, cx, capY, size);
  // Widest layer first. With line = 4 the glow reaches 4.4 pixels beyond the icon and the ink 1.6,
  // so 2.8 pixels of glow show around it.
  strokePreserve(cr, glow.withAlpha(0.55), line * 2.2);
  strokePreserve(cr, palette::kInk, line * 0.8);
  fillVerticalPreserve(cr, glow.lighter(0.75), glow);
  cairo_new_path(cr);
}

void pillButton(Canvas& canvas, Color base, const IconPath& icon, std::string_view label,
                bool pressed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  double line = std::max(3.0, h * 0.06);
  // The body stops 8 pixels above the canvas bottom, and the shadow, set 8 pixels lower at the
  // same height, ends exactly on it.
  double x = 4, y = 4, bw = w - 8, bh = h - 12;
  roundedRect(cr, x + 2, y + 8, bw - 4, bh, bh / 2);
  fill(cr, palette::kInk.withAlpha(0.18));
  // Pressing shifts only the icon and the label; the body keeps its place and changes colour.
  double sink = pressed ? 3 : 0;
  roundedRect(cr, x + line / 2, y + line / 2, bw - line, bh - line, (bh - line) / 2);
  if (pressed)
    fillVerticalPreserve(cr, base.darker(0.25), base.darker(0.05));
  else
    fillVerticalPreserve(cr, base.lighter(0.3), base.darker(0.1));
  strokePreserve(cr, palette::kInk, line);
  cairo_new_path(cr);
  if (!pressed) gloss(cr, w * 0.45, y + bh * 0.28, bw * 0.35, bh * 0.16, 0.5);
  double iconSize = bh * 0.62;
  // Measures follow the body height. For a 400 by 112 canvas bh is 100: the icon is 62 wide around
  // x = 59, and the label gets x = 93.1 to 366 with a size of at most 50.
  double iconX = x + bh * 0.55;
  whiteIcon(cr, icon, iconX, y + bh / 2 + sink, iconSize, line * 0.8);
  double textLeft = iconX + iconSize * 0.55, textRight = x + bw - bh * 0.3;
  double size = fitText(canvas, label, bh * 0.5, textRight - textLeft);
  outlinedText(canvas, label, size, (textLeft + textRight) / 2, y + bh / 2 + sink, palette::kWhite,
               palette::kInk, line * 1.2);
}

void banner(Canvas& canvas, Color ribbon, std::string_view text) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  double line = 5;
  double bandTop = h * 0.12, bandBottom = h * 0.84, tail = w * 0.08;
  // Folded tails behind both ends.
  for (int side = 0; side < 2; ++side) {
    // sx mirrors the tail for the right end. With w = 500 the tail runs from x = 5 to 69 and its
    // notch reaches 29; the band starts at 40, covering the inner end but not the notch.
    double sx = side == 0 ? 1 : -1, x0 = side == 0 ? line : w - line;
    cairo_move_to(cr, x0, bandTop + h * 0.14);
    cairo_line_to(cr, x0 + sx * tail * 1.6, bandTop + h * 0.14);
    cairo_line_to(cr, x0 + sx * tail * 1.6, bandBottom + h * 0.1);
    cairo_line_to(cr, x0, bandBottom + h * 0.1);
    cairo_line_to(cr, x0 + sx * tail * 0.6, (bandTop + bandBottom) / 2 + h * 0.12);
    cairo_close_path(cr);
    fillPreserve(cr, ribbon.darker(0.25));
    stroke(cr, palette::kInk, line);
  }
  roundedRect(cr, tail, bandTop, w - 2 * tail, bandBottom - bandTop, h * 0.16);
  fillVerticalPreserve(cr, ribbon.lighter(0.3), ribbon.darker(0.08));
  strokePreserve(cr, palette::kInk, line);
  cairo_new_path(cr);
  gloss(cr, w / 2, bandTop + (bandBottom - bandTop) * 0.25, w * 0.36, h * 0.12, 0.45);
  double band = bandBottom - bandTop, room = w - 2 * tail - 40, mid = (bandTop + bandBottom) / 2;
  double single = fitText(canvas, text, band * 0.56, room);
  // Looks back from the middle for a space. "Tap two candies to swap" starts at index 11 and stops
  // at 7, giving "Tap two" and "candies to swap". With no space in the first half, or with empty
  // text, split ends at 0 and the text stays on one line.
  size_t split = text.size() / 2;
  // A long instruction reads better as two bigger lines than as one small one.
  while (split > 0 && text[split] != ' ') --split;
  // For h = 100 the band is 72 high, so a single line is kept from size 30.24 upwards.
  if (single >= band * 0.42 || split == 0) {
    outlinedText(canvas, text, single, w / 2, mid, palette::kWhite, palette::kInk, single * 0.16);
    return;
  }
  std::string first(text.substr(0, split)), second(text.substr(split + 1));
  // Both lines take the smaller fitting size, so they match.
  double size =
      std::min(fitText(canvas, first, band * 0.4, room), fitText(canvas, second, band * 0.4, room));
  outlinedText(canvas, first, size, w / 2, mid - band * 0.21, palette::kWhite, palette::kInk,
               size * 0.16);
  outlinedText(canvas, second, size, w / 2, mid + band * 0.23, palette::kWhite, palette::kInk,
               size * 0.16);
}

void rainbowTitle(Canvas& canvas, std::string_view text, double size, double cy, double tracking) {
  static const Color kRainbow[] = {palette::kRed, palette::kOrange, palette::kSun, palette::kGreen,
                                   palette::kSky, palette::kPurple, palette::kPink};
  cairo_t* cr = canvas.cr();
  // Tracking closes the gaps between the letters of a word; the spaces between words stay.
  auto closedGaps = [&](size_t end) {
    double gaps = 0;
    // Counts neighbouring pairs without a space among the first `end` characters. "Lolly Lab" has
    // six: four in the first word and two in the second.
    for (size_t i = 1; i < end; ++i) gaps += text[i] != ' ' && text[i - 1] != ' ';
    return gaps;
  };
  double gaps = closedGaps(text.size());
  // Keeps a quarter of the size free on both sides, more than the tenth that the outline adds
  // there.
  double room = canvas.width() - size * 0.5, inkWidth = 0, inkHeight = 0;
  canvas.measureText(text, size, FontWeight::Bold, inkWidth, inkHeight);
  double width = inkWidth + tracking * size * gaps;
  // Text width grows in step with size, so one scaling is enough: a width of 600 in a room of 538
  // turns 124 into about 111. Text that already fits is not enlarged.
  if (width > room) size *= room / width;
  // Measured again at the final size, by advance rather than ink, because the letters below are
  // placed by advance.
  double total = canvas.advance(text, size) + tracking * size * gaps;
  double x = (canvas.width() - total) / 2;
  double baseline = cy + size * 0.36;
  // All outlines first, so a letter's outline never covers its neighbour's fill.
  for (int pass = 0; pass < 2; ++pass) {
    size_t colour = 0;
    // Steps through single bytes, so the text must use one byte per character.
    for (size_t i = 0; i < text.size(); ++i) {
      std::string letter(1, text[i]);
      // Takes the advance of the text before the letter plus the tracking of the gaps passed so
      // far. With tracking -0.05 at size 100, the fourth letter of "Lolly" moves 15 pixels left.
      double left =
          x + canvas.advance(text.substr(0, i), size) + tracking * size * closedGaps(i + 1);
      // Spaces use up no colour: in "Lolly Lab" the "a" is pink, the seventh colour, and the "b"
      // starts again at red.
      if (letter == " ") continue;
      canvas.textPathAt(letter, size, left, baseline);
      if (pass == 0) {
        stroke(cr, palette::kInk, size * 0.2);
      } else {
        // The deeper rainbow colours are lifted until they stand clear of the dark outline.
        Color c =
            kRainbow[colour++ % std::size(kRainbow)].readableOn(palette::kInk, kTitleContrast);
        fillVerticalPreserve(cr, c.lighter(0.35), c);
        cairo_new_path(cr);
      }
    }
  }
}

void playIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.26, -0.4);
  cairo_line_to(cr, 0.42, 0);
  cairo_line_to(cr, -0.26, 0.4);
  cairo_close_path(cr);
}

void arrowIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.42, -0.13);
  cairo_line_to(cr, 0.02, -0.13);
  cairo_line_to(cr, 0.02, -0.36);
  cairo_line_to(cr, 0.44, 0);
  cairo_line_to(cr, 0.02, 0.36);
  cairo_line_to(cr, 0.02, 0.13);
  cairo_line_to(cr, -0.42, 0.13);
  cairo_close_path(cr);
}

void speakerIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.42, -0.14);
  cairo_line_to(cr, -0.22, -0.14);
  cairo_line_to(cr, 0.02, -0.36);
  cairo_line_to(cr, 0.02, 0.36);
  cairo_line_to(cr, -0.22, 0.14);
  cairo_line_to(cr, -0.42, 0.14);
  cairo_close_path(cr);
  cairo_save(cr);
  // Moves the origin to the mouth of the cone so the waves spread from there. The outer one
  // reaches 0.02 + 0.36 + 0.04 = 0.42, matching the left edge at -0.42.
  cairo_translate(cr, 0.02, 0);
  arcBand(cr, 0.2, 0.08, -0.8, 0.8);
  arcBand(cr, 0.36, 0.08, -0.8, 0.8);
  cairo_restore(cr);
}

void noteIcon(cairo_t* cr) {
  ellipse(cr, -0.24, 0.28, 0.15, 0.11);
  ellipse(cr, 0.22, 0.2, 0.15, 0.11);
  cairo_rectangle(cr, -0.13, -0.34, 0.07, 0.62);
  cairo_rectangle(cr, 0.33, -0.42, 0.07, 0.62);
  // The beam joins the stem tops and slopes by the same 0.08. It runs clockwise like cairo's
  // rectangles, so the overlaps stay filled.
  cairo_move_to(cr, -0.13, -0.34);
  cairo_line_to(cr, 0.4, -0.42);
  cairo_line_to(cr, 0.4, -0.26);
  cairo_line_to(cr, -0.13, -0.18);
  cairo_close_path(cr);
}

// A five-pointed star reaches 0.5 above its centre but only about 0.4 below, so the centre is
// lowered by 0.03.
void starIcon(cairo_t* cr) { star(cr, 0, 0.03, 0.5, 0.23, 5, -kPi / 2, 0.12); }

// One outline for roof, walls and door; the door is a notch in the bottom edge, so no separate
// hole is needed.
void homeIcon(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.44);
  cairo_line_to(cr, 0.46, -0.02);
  cairo_line_to(cr, 0.32, -0.02);
  cairo_line_to(cr, 0.32, 0.4);
  cairo_line_to(cr, 0.08, 0.4);
  cairo_line_to(cr, 0.08, 0.14);
  cairo_line_to(cr, -0.08, 0.14);
  cairo_line_to(cr, -0.08, 0.4);
  cairo_line_to(cr, -0.32, 0.4);
  cairo_line_to(cr, -0.32, -0.02);
  cairo_line_to(cr, -0.46, -0.02);
  cairo_close_path(cr);
}

void cameraIcon(cairo_t* cr) {
  roundedRect(cr, -0.46, -0.22, 0.92, 0.6, 0.1);
  roundedRect(cr, -0.18, -0.36, 0.36, 0.2, 0.05);
  // The lens turns the other way round, so it stays a hole the button colour shows through.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0.08, 0.17, 0, -2 * kPi);
  cairo_close_path(cr);
}

void crossIcon(cairo_t* cr) {
  bar(cr, -0.3, -0.3, 0.3, 0.3, 0.11);
  bar(cr, -0.3, 0.3, 0.3, -0.3, 0.11);
}

void plusIcon(cairo_t* cr) {
  bar(cr, -0.34, 0, 0.34, 0, 0.11);
  bar(cr, 0, -0.34, 0, 0.34, 0.11);
}

void minusIcon(cairo_t* cr) { bar(cr, -0.34, 0, 0.34, 0, 0.11); }

void rotateIcon(cairo_t* cr, bool clockwise) {
  cairo_save(cr);
  // The shape is built turning clockwise, and flipping x gives the other direction.
  if (!clockwise) cairo_scale(cr, -1, 1);
  arcBand(cr, 0.3, 0.15, -kPi * 1.05, kPi * 0.25);
  double a = kPi * 0.25, r = 0.3;
  double tx = r * std::cos(a), ty = r * std::sin(a);
  double dx = -std::sin(a), dy = std::cos(a);  // the direction the arrow travels
  double nx = std::cos(a), ny = std::sin(a);
  // The head sits where the band ends, at 45 degrees. Its base spans radii 0.08 to 0.52 across a
  // band of 0.225 to 0.375, and its tip lies 0.28 further along the tangent.
  cairo_move_to(cr, tx + nx * 0.22, ty + ny * 0.22);
  cairo_line_to(cr, tx + dx * 0.28, ty + dy * 0.28);
  cairo_line_to(cr, tx - nx * 0.22, ty - ny * 0.22);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void mirrorIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.08, -0.36);
  cairo_line_to(cr, -0.08, 0.3);
  cairo_line_to(cr, -0.46, 0.3);
  cairo_close_path(cr);
  cairo_move_to(cr, 0.08, -0.36);
  cairo_line_to(cr, 0.08, 0.3);
  cairo_line_to(cr, 0.46, 0.3);
  cairo_close_path(cr);
}

// The lid ends at y = -0.22 and the body starts at -0.18, which keeps a gap between them; the
// handle overlaps the lid by 0.02.
void binIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.3, -0.18);
  cairo_line_to(cr, 0.3, -0.18);
  cairo_line_to(cr, 0.24, 0.42);
  cairo_line_to(cr, -0.24, 0.42);
  cairo_close_path(cr);
  roundedRect(cr, -0.4, -0.32, 0.8, 0.1, 0.04);
  roundedRect(cr, -0.12, -0.42, 0.24, 0.12, 0.04);
}

// The left half repeats the right half's curves with x negated and the points in reverse order, so
// edit both together.
void shieldIcon(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.44);
  cairo_curve_to(cr, 0.16, -0.34, 0.3, -0.32, 0.38, -0.32);
  cairo_curve_to(cr, 0.38, 0.1, 0.26, 0.32, 0, 0.46);
  cairo_curve_to(cr, -0.26, 0.32, -0.38, 0.1, -0.38, -0.32);
  cairo_curve_to(cr, -0.3, -0.32, -0.16, -0.34, 0, -0.44);
  cairo_close_path(cr);
}

void slashIcon(cairo_t* cr) { bar(cr, -0.38, -0.38, 0.38, 0.38, 0.07); }

void powerIcon(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 0, 0.05);
  // The ring runs from about -59 to 239 degrees, leaving a 61 degree opening centred on the top
  // for the bar.
  arcBand(cr, 0.32, 0.12, -kPi * 0.33, kPi * 1.33);
  cairo_restore(cr);
  bar(cr, 0, -0.44, 0, -0.05, 0.065);
}

}  // namespace assetgen::widgets
