/*
 * Paints the buttons, trays and bars of the DS_ pictures and registers a painter for each file
 * name. Category buttons share one route: a blank round button goes down first, the origin moves
 * near its middle, and the picture is drawn on top in fractions of a given size. Tool and pill
 * buttons pass an icon function to the shared widgets instead, and are registered twice, as a
 * normal and a pressed picture.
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

// The candy-striped header the category buttons (and, when eating, the end buttons) sit on.
void buttonsTray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The shadow lies under the board and ends at h - 4 while the board ends at h - 11, so it shows
  // as a strip along the bottom.
  roundedRect(cr, 6, 14, w - 12, h - 18, 36);
  fill(cr, palette::kInk.withAlpha(0.2));
  roundedRect(cr, 5, 5, w - 10, h - 16, 36);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  fill(cr, palette::kPink);
  scenery::stripes(cr, w, h, 22, 0.8, palette::kWhite.withAlpha(0.55));
  cairo_restore(cr);
  stroke(cr, palette::kInk, 7);
  roundedRect(cr, 18, 16, w - 36, h - 40, 26);
  stroke(cr, palette::kWhite.withAlpha(0.8), 4);
}

// A category button: the round button with a picture of what the category holds.
void categoryButton(Canvas& c, Color base, const std::function<void(cairo_t*, double)>& picture) {
  // The icon passed here draws nothing, which leaves the face free for the picture painted
  // afterwards.
  widgets::roundButton(c, base, [](cairo_t*) {});
  cairo_save(c.cr());
  // lettersButton repeats this centre, 2 pixels above the middle, for its letters; move both
  // together.
  cairo_translate(c.cr(), c.width() / 2.0, c.height() / 2.0 - 2);
  // The picture's size follows the shorter side: on a 100 by 120 canvas it is 62, so a radius of s
  // * 0.42 comes to about 26 pixels.
  picture(c.cr(), std::min(c.width(), c.height()) * 0.62);
  cairo_restore(c.cr());
}

void lettersButton(Canvas& c, const Asset&) {
  // The picture callback stays empty because outlinedText needs the canvas, not just its cairo
  // context. The letters are therefore set afterwards in canvas pixels, at a fixed size that does
  // not follow the button's.
  categoryButton(c, palette::kBlue, [](cairo_t*, double) {});
  const Color colors[] = {palette::kRed, palette::kSun, palette::kGreen};
  const char* letters[] = {"A", "B", "C"};
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2;
  // The offsets put the centres 22 pixels left of, on and right of cx, with the middle letter 10
  // pixels above its neighbours. Where outlines overlap, the later letter lies on top.
  for (int i = 0; i < 3; ++i)
    outlinedText(c, letters[i], 34, cx + (i - 1) * 22, cy + (i == 1 ? -6 : 4), colors[i],
                 palette::kInk, 7);
}

void funnyButton(Canvas& c, const Asset&) {
  categoryButton(c, palette::kSun, [](cairo_t* cr, double s) {
    circle(cr, 0, 0, s * 0.42);
    sticker(cr, Color::hex(0xFFE066), s * 0.06, palette::kInk);
    // side is -1 and then 1, mirroring one eye into two. The pupil sits at 0.13 against the eye's
    // 0.15 and slightly lower, so both look inwards and down.
    for (int side = -1; side <= 1; side += 2) {
      circle(cr, side * s * 0.15, -s * 0.1, s * 0.1);
      fillPreserve(cr, palette::kWhite);
      stroke(cr, palette::kInk, s * 0.04);
      circle(cr, side * s * 0.13, -s * 0.08, s * 0.045);
      fill(cr, palette::kInk);
    }
    // Angles grow clockwise on screen because y points down, so this arc passes through the
    // bottom. Closing it draws the straight upper edge of the open mouth.
    cairo_arc(cr, 0, s * 0.04, s * 0.22, 0.15 * kPi, 0.85 * kPi);
    cairo_close_path(cr);
    fillPreserve(cr, palette::kRed);
    stroke(cr, palette::kInk, s * 0.045);
  });
}

void sweetButton(Canvas& c, const Asset&) {
  categoryButton(c, palette::kPink, [](cairo_t* cr, double s) {
    // The wrapper's two triangles point inwards to 0.2, inside the disc's radius of 0.27, so the
    // disc drawn after them hides their tips.
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, side * s * 0.2, 0);
      cairo_line_to(cr, side * s * 0.5, -s * 0.2);
      cairo_line_to(cr, side * s * 0.5, s * 0.2);
      cairo_close_path(cr);
      sticker(cr, palette::kSun, s * 0.05, palette::kInk);
    }
    candy::swirlDisc(cr, 0, 0, s * 0.27, palette::kWhite, palette::kRed, 3, s * 0.05);
  });
}

void themeButton(Canvas& c, const Asset&) {
  categoryButton(c, palette::kGreen, [](cairo_t* cr, double s) {
    roundedRect(cr, -s * 0.44, -s * 0.34, s * 0.88, s * 0.68, s * 0.08);
    fillPreserve(cr, Color::hex(0xBDEBFF));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    circle(cr, s * 0.2, -s * 0.14, s * 0.1);
    fill(cr, palette::kSun);
    cairo_move_to(cr, -s * 0.5, s * 0.34);
    cairo_line_to(cr, -s * 0.16, -s * 0.06);
    cairo_line_to(cr, s * 0.06, s * 0.16);
    cairo_line_to(cr, s * 0.2, s * 0.04);
    cairo_line_to(cr, s * 0.5, s * 0.34);
    cairo_close_path(cr);
    fill(cr, palette::kGreen.darker(0.1));
    cairo_restore(cr);
    stroke(cr, palette::kInk, s * 0.07);
  });
}

// Only adds to the path and leaves the painting to the caller, in small units around the origin
// rather than in pixels.
void biteIcon(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.28, 0.2);
  cairo_line_to(cr, -0.28, -0.16);
  // From pi to 2 * pi the arc runs over the top, ending at (0.28, -0.16), where the right side
  // continues without a break.
  cairo_arc(cr, 0, -0.16, 0.28, kPi, 2 * kPi);
  cairo_line_to(cr, 0.28, 0.2);
  cairo_close_path(cr);
  // The bite turns the other way round, so it stays a hole.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0.26, -0.36, 0.14, 0, -2 * kPi);
  cairo_close_path(cr);
  cairo_rectangle(cr, -0.06, 0.2, 0.12, 0.26);
}

// Fixes the direction so that the icon takes just a context, as pillButton expects.
void resetIcon(cairo_t* cr) { widgets::rotateIcon(cr, false); }

void itemsBar(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRect(cr, 5, 5, w - 10, h - 10, 34);
  // Both ends of the gradient are slightly see-through, so a little of what lies behind the bar
  // shows.
  fillVerticalPreserve(cr, palette::kWhite.withAlpha(0.92), Color::hex(0xFFE3EF).withAlpha(0.92));
  stroke(cr, palette::kInk, 7);
  // The outer line covers 1.5 to 8.5 pixels from the edge and this one 14 to 18, which leaves a
  // band of 5.5 between them.
  roundedRect(cr, 16, 16, w - 32, h - 32, 24);
  stroke(cr, palette::kPink.withAlpha(0.6), 4);
}

void toolsTray(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The inset of 4 leaves room for the outer half of the 5 pixel line, which would otherwise be
  // cut off at the picture's edge.
  roundedRect(cr, 4, 4, w - 8, h - 8, 30);
  fillVerticalPreserve(cr, palette::kWhite, Color::hex(0xEFE4FF));
  stroke(cr, palette::kInk, 5);
}

}  // namespace

void addDecorationArt(ArtRegistry& r) {
  r.add("DS_buttons_tray.png", buttonsTray);
  r.add("DS_alfa_btn.png", lettersButton);
  r.add("DS_funny_btn.png", funnyButton);
  r.add("DS_sweet_btn.png", sweetButton);
  r.add("DS_theme_btn.png", themeButton);
  for (bool pressed : {false, true}) {
    std::string suffix = pressed ? "_pressed.png" : ".png";
    // pressed is captured by value, so the registered function does not depend on the loop
    // variable.
    r.add("DS_eat_btn" + suffix, [pressed](Canvas& c, const Asset&) {
      widgets::pillButton(c, palette::kGreen, biteIcon, "Eat!", pressed);
    });
    r.add("DS_reset_btn" + suffix, [pressed](Canvas& c, const Asset&) {
      widgets::pillButton(c, palette::kOrange, resetIcon, "Reset", pressed);
    });
    struct Tool {
      const char* name;
      Color color;
      widgets::IconPath icon;
    };
    // rotateIcon needs a direction as well, so small lambdas fix it and fit the one-argument icon
    // type.
    const Tool tools[] = {
        {"DS_plus_btn", palette::kGreen, widgets::plusIcon},
        {"DS_min_btn", palette::kOrange, widgets::minusIcon},
        {"DS_rotate_left_btn", palette::kSky, [](cairo_t* cr) { widgets::rotateIcon(cr, false); }},
        {"DS_rotate_right_btn", palette::kSky, [](cairo_t* cr) { widgets::rotateIcon(cr, true); }},
        {"DS_flip_btn", palette::kPurple, widgets::mirrorIcon},
        {"DS_delete_btn", palette::kRed, widgets::binIcon},
    };
    for (const Tool& t : tools) {
      // The tool is copied into the function because the array lasts only for this pass of the
      // loop.
      r.add(t.name + suffix, [t, pressed](Canvas& c, const Asset&) {
        widgets::roundButton(c, t.color, t.icon, pressed, 0.62);
      });
    }
  }
  r.add("DS_items_bar.png", itemsBar);
  r.add("DS_tools_tray.png", toolsTray);
}

}  // namespace assetgen
