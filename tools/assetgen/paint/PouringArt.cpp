/*
 * Paints the pouring screen's pictures: backdrop, machine, mixture, bubbles, push button and
 * falling stream. addPouringArt ties file name patterns to painters that take a Canvas to draw on
 * and an Asset whose numbers pick the flavour and the animation frame. The painters share
 * constants but keep no state between calls, and later shapes cover earlier ones on the same cairo
 * context. The machine's window and button ring sit at fixed coordinates that have to agree with
 * where the game puts the mixture and the button.
 */
#include <cmath>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"
#include "tools/assetgen/paint/Flavours.h"
#include "tools/assetgen/paint/Scenery.h"

namespace assetgen {
namespace {

using namespace draw;

const Color kMachine = Color::hex(0x6FD6C8);

// The pouring machine's window onto the mixture, in machine picture coordinates: the game puts
// the 300 x 120 mixture at (0.48, 0.76) of the 420 x 360 machine, measured from its bottom.
constexpr double kWindowX = 0.48 * 420 - 150, kWindowY = 360 - 0.76 * 360 - 60;
// The push button's centre and the nozzle, where the stream leaves the machine.
constexpr double kButtonX = 200.7, kButtonY = 268.3;

void background(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  scenery::sky(cr, w, h, Color::hex(0xE9DDFF), Color::hex(0xF6EEFF), Color::hex(0xFFE9F3));
  // The stripes are not clipped to the 940 passed here and run on below it, so the table and floor
  // must be painted afterwards to cover them.
  scenery::stripes(cr, w, 940, 30, 0, Color::hex(0xDCCBFF).withAlpha(0.5));
  scenery::polkaDots(cr, w, 900, 80, 6, palette::kWhite.withAlpha(0.6));
  scenery::radialGlow(cr, w / 2, h * 0.62, w * 0.6, palette::kWhite.withAlpha(0.7),
                      palette::kWhite.withAlpha(0));
  // The table the mould stands on.
  cairo_rectangle(cr, 0, 920, w, 40);
  fillVerticalPreserve(cr, Color::hex(0xFFF3E4), Color::hex(0xF3D9BF));
  // The fill above keeps its path, so the table is dropped here; otherwise the floor's fill would
  // paint over it too.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 960, w, h - 960);
  fill(cr, Color::hex(0xFF9FC4));
  scenery::tiles(cr, 0, 972, w, h - 972, 34, Color::hex(0xFF9FC4), Color::hex(0xFFB7D3));
  cairo_rectangle(cr, 0, 956, w, 16);
  fill(cr, Color::hex(0xE57FA8));
}

void machine(Canvas& c, const Asset&) {
  cairo_t* cr = c.cr();
  double w = c.width();
  // Nozzle under the body.
  cairo_move_to(cr, kButtonX - 32, 300);
  cairo_line_to(cr, kButtonX + 32, 300);
  cairo_line_to(cr, kButtonX + 18, 356);
  cairo_line_to(cr, kButtonX - 18, 356);
  cairo_close_path(cr);
  sticker(cr, palette::kSteel, 6, palette::kInk);
  // Body, with the window cut out of it so the mixture behind shows.
  roundedRect(cr, 16, -40, w - 32, 352, 40);
  cairo_new_sub_path(cr);
  // The negative width makes cairo trace the rectangle from x = 351.6 back to 51.6, against the
  // direction of the body's outline. Under the default winding rule the two cancel inside the
  // window and leave a hole; a positive width would fill it.
  cairo_rectangle(cr, kWindowX + 300, kWindowY, -300, 120);
  sticker(cr, kMachine, 7, palette::kInk);
  // Window frame and glass.
  roundedRect(cr, kWindowX - 6, kWindowY - 6, 312, 132, 18);
  // The frame's path lies 6 outside the hole, so the inner edge of this 12 wide stroke just meets
  // the hole. The ink line drawn over it leaves 3.5 of white on either side.
  stroke(cr, palette::kWhite, 12);
  roundedRect(cr, kWindowX - 6, kWindowY - 6, 312, 132, 18);
  stroke(cr, palette::kInk, 5);
  roundedRect(cr, kWindowX + 14, kWindowY + 10, 14, 96, 7);
  fill(cr, palette::kWhite.withAlpha(0.35));
  // Lamps and the ring round the button.
  for (auto [x, col] : {std::pair{64.0, palette::kSun}, std::pair{w - 64, palette::kPink}}) {
    circle(cr, x, 214, 18);
    sticker(cr, col, 5, palette::kInk);
    gloss(cr, x - 5, 208, 6, 4, 0.8);
  }
  roundedRect(cr, kButtonX - 74, kButtonY - 40, 148, 80, 30);
  fillPreserve(cr, kMachine.darker(0.25));
  stroke(cr, palette::kInk, 5);
  gloss(cr, 110, 176, 70, 10, 0.5);
}

void mixture(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  Color col = flavour(a.first).color;
  double w = c.width(), h = c.height();
  cairo_move_to(cr, 0, 14);
  for (double x = 0; x <= w; x += 5) cairo_line_to(cr, x, 14 + 4 * std::sin(x / 22));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVerticalPreserve(cr, col.lighter(0.3), col.darker(0.15));
  cairo_new_path(cr);
  // The surface is traced again as an open line, because stroking the filled outline would also
  // draw along the sides and bottom.
  cairo_move_to(cr, 0, 14);
  for (double x = 0; x <= w; x += 5) cairo_line_to(cr, x, 14 + 4 * std::sin(x / 22));
  stroke(cr, col.lighter(0.6), 4);
}

void bubbleRing(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  fillPreserve(cr, palette::kWhite.withAlpha(0.25));
  stroke(cr, palette::kWhite.withAlpha(0.9), std::max(1.5, r * 0.22));
  circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
  fill(cr, palette::kWhite.withAlpha(0.9));
}

void stillBubbles(Canvas& c, const Asset&) {
  Random r(61);
  for (int i = 0; i < 22; ++i)
    bubbleRing(c.cr(), r.range(12, c.width() - 12), r.range(40, c.height() - 8), r.range(3, 8));
}

void oneBubble(Canvas& c, const Asset&) { bubbleRing(c.cr(), 14, 14, 11); }

void pushButton(Canvas& c, bool pressed) {
  cairo_t* cr = c.cr();
  double w = c.width(), cx = w / 2;
  ellipse(cr, cx, 60, 54, 18);
  sticker(cr, palette::kSteel, 5, palette::kInk);
  // Pressing lowers the cap's top by 20 while its foot at 58 and the steel base stay put, so the
  // two pictures can be swapped without a jump.
  double top = pressed ? 34 : 14;
  cairo_move_to(cr, cx - 42, 58);
  cairo_line_to(cr, cx - 42, top + 16);
  cairo_curve_to(cr, cx - 42, top - 4, cx + 42, top - 4, cx + 42, top + 16);
  cairo_line_to(cr, cx + 42, 58);
  cairo_curve_to(cr, cx + 42, 70, cx - 42, 70, cx - 42, 58);
  cairo_close_path(cr);
  sticker(cr, pressed ? palette::kRed.darker(0.2) : palette::kRed, 5, palette::kInk);
  ellipse(cr, cx, top + 14, 40, 13);
  fillPreserve(cr, (pressed ? palette::kRed.darker(0.1) : palette::kRed.lighter(0.25)));
  stroke(cr, palette::kInk, 4);
  if (!pressed) gloss(cr, cx - 14, top + 9, 16, 5, 0.8);
}

// The falling stream: fuller at the nozzle, thinning as it falls and breaking into drops at
// the end. The two frames ripple in opposite phase.
void stream(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  Color col = flavour(a.first).color;
  double w = c.width(), h = c.height(), cx = w / 2;
  double phase = a.second == 1 ? 0 : kPi;
  auto halfWidth = [&](double y) {
    double t = y / h;
    // Half the width shrinks from 15 at the nozzle towards 8 at h, with a ripple of up to 1.6, so
    // it stays above 6 and the two sides cannot cross.
    return (15 - 7 * t) + 1.6 * std::sin(phase + y / 26);
  };
  double end = h - 34;
  cairo_move_to(cr, cx - halfWidth(0), 0);
  for (double y = 0; y <= end; y += 4) cairo_line_to(cr, cx - halfWidth(y), y);
  // Going from pi down to 0 passes through pi / 2, which points down on screen, so the tail ends
  // in a round bulge that joins the two edges.
  cairo_arc_negative(cr, cx, end, halfWidth(end), kPi, 0);
  for (double y = end; y >= 0; y -= 4) cairo_line_to(cr, cx + halfWidth(y), y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - 16, 0, cx + 16, 0);
  Color edge = col.darker(0.1), middle = col.lighter(0.35);
  cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.4, middle.r, middle.g, middle.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  stroke(cr, col.outline(), 3);
  double dropY = a.second == 1 ? h - 16 : h - 22;
  circle(cr, cx + (a.second == 1 ? -2 : 3), dropY, 6);
  fillPreserve(cr, col);
  stroke(cr, col.outline(), 2.5);
  // Highlights repeat every 80 and the second frame starts 40 lower, half a period, so alternating
  // the frames looks like movement.
  for (double y = 30 + (a.second == 1 ? 0 : 40); y < end - 40; y += 80) {
    roundedRect(cr, cx - 6, y, 4, 28, 2);
    fill(cr, palette::kWhite.withAlpha(0.55));
  }
}

}  // namespace

void addPouringArt(ArtRegistry& r) {
  r.add("PS_bg.jpg", background);
  r.add("PS_pouring_machine.png", machine);
  r.add("PS_machine_fill%d.png", mixture);
  r.add("PS_bubbles_in_machine.png", stillBubbles);
  r.add("PS_bubbles_in_machine_one.png", oneBubble);
  r.add("PS_push.png", [](Canvas& c, const Asset&) { pushButton(c, false); });
  r.add("PS_push_pressed.png", [](Canvas& c, const Asset&) { pushButton(c, true); });
  r.add("PS_pour_flavour%d-%d.png", stream);
}

}  // namespace assetgen
