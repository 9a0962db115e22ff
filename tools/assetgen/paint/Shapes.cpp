/*
 * Turns a shape number and a box into cairo paths, using unit coordinates that Mapper scales to
 * pixels. silhouette adds the solid outline and details adds the inner grooves; both only build a
 * path, and the caller fills, strokes or clips it. Silhouettes are mostly made of overlapping
 * pieces that merge under cairo's default winding rule, which works only while the pieces run in
 * the same direction. outlineBand uses the silhouette twice to leave a line outside it, and
 * pictureBox reserves the margin for that line.
 */
#include "tools/assetgen/paint/Shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/assetgen/paint/Draw.h"

namespace assetgen::shapes {
namespace {

using draw::kPi;
using Point = std::pair<double, double>;

// Maps unit coordinates of the box (0..1 across, 0..1 down) to picture pixels.
struct Mapper {
  // Held by reference, so the box has to outlive the mapper; here both last for a single call.
  const Box& b;
  double x(double u) const { return b.x + u * b.w; }
  double y(double v) const { return b.y + v * b.h; }
};

// A polygon always wound clockwise on screen, like cairo's arcs, so overlapping parts join.
void polygon(cairo_t* cr, const Mapper& m, std::vector<Point> pts) {
  double area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point& a = pts[i];
    const Point& b = pts[(i + 1) % pts.size()];
    // This sums twice the signed area. With y growing downwards a positive sum means clockwise:
    // (0,0), (1,0), (1,1) gives 1. A negative sum gets the points reversed, since a piece wound
    // the other way would cut a hole where it overlaps its neighbours.
    area += a.first * b.second - b.first * a.second;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());
  cairo_new_sub_path(cr);
  for (const Point& p : pts) cairo_line_to(cr, m.x(p.first), m.y(p.second));
  cairo_close_path(cr);
}

void circleAt(cairo_t* cr, const Mapper& m, double u, double v, double r) {
  // The radius is a fraction of the shorter side, so the circle stays round in a box that is not
  // square, unlike ellipseAt, which stretches with it.
  draw::circle(cr, m.x(u), m.y(v), r * std::min(m.b.w, m.b.h));
}

void ellipseAt(cairo_t* cr, const Mapper& m, double u, double v, double ru, double rv) {
  draw::ellipse(cr, m.x(u), m.y(v), ru * m.b.w, rv * m.b.h);
}

void rectAt(cairo_t* cr, const Mapper& m, double u, double v, double w, double h, double r) {
  draw::roundedRect(cr, m.x(u), m.y(v), w * m.b.w, h * m.b.h, r * std::min(m.b.w, m.b.h));
}

void lineAt(cairo_t* cr, const Mapper& m, std::initializer_list<Point> pts) {
  bool first = true;
  for (const Point& p : pts) {
    if (first)
      cairo_move_to(cr, m.x(p.first), m.y(p.second));
    else
      cairo_line_to(cr, m.x(p.first), m.y(p.second));
    first = false;
  }
}

void arcAt(cairo_t* cr, const Mapper& m, double u, double v, double r, double a0, double a1) {
  // Without a new sub-path cairo would draw a straight line from the previous point to the start
  // of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, m.x(u), m.y(v), r * std::min(m.b.w, m.b.h), a0, a1);
}

void popsicle(cairo_t* cr, const Mapper& m) {
  double r = m.b.w / 2, corner = m.b.w * 0.14;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, m.x(0), m.y(1) - corner);
  cairo_line_to(cr, m.x(0), m.b.y + r);
  // From pi to 2 pi the arc runs over the top, since angles grow clockwise on screen. The radius
  // is half the width, so in a 200 x 400 box the straight sides begin 100 down.
  cairo_arc(cr, m.x(0.5), m.b.y + r, r, kPi, 2 * kPi);
  cairo_line_to(cr, m.x(1), m.y(1) - corner);
  cairo_curve_to(cr, m.x(1), m.y(1), m.x(1), m.y(1), m.x(1) - corner, m.y(1));
  cairo_line_to(cr, m.x(0) + corner, m.y(1));
  cairo_curve_to(cr, m.x(0), m.y(1), m.x(0), m.y(1), m.x(0), m.y(1) - corner);
  cairo_close_path(cr);
}

// Chubby five-pointed star with a little tab between the legs, where the stick goes in.
void starShape(cairo_t* cr, const Mapper& m) {
  // The star is limited by whichever side is tighter: a 192 x 178 box gives R = 100. Placing the
  // centre R below the top puts the upper point at the box's edge.
  double R = std::min(m.b.h / 1.78, m.b.w / 1.92);
  double cx = m.x(0.5), cy = m.b.y + R;
  draw::star(cr, cx, cy, R, R * 0.5, 5, -kPi / 2, 0.16);
  double tabW = m.b.w * 0.2;
  // The tab starts at 0.3 R, inside the star's inner radius of 0.5 R, so it joins the body, and
  // ends at 0.76 R between the legs.
  draw::roundedRect(cr, cx - tabW / 2, cy + R * 0.3, tabW, R * 0.46, tabW * 0.35);
}

void rocket(cairo_t* cr, const Mapper& m) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, m.x(0.5), m.y(0));
  cairo_curve_to(cr, m.x(0.86), m.y(0.1), m.x(0.84), m.y(0.42), m.x(0.78), m.y(0.84));
  cairo_line_to(cr, m.x(0.22), m.y(0.84));
  cairo_curve_to(cr, m.x(0.16), m.y(0.42), m.x(0.14), m.y(0.1), m.x(0.5), m.y(0));
  cairo_close_path(cr);
  polygon(cr, m, {{0.74, 0.56}, {1.0, 0.86}, {1.0, 0.99}, {0.72, 0.88}});
  polygon(cr, m, {{0.26, 0.56}, {0.28, 0.88}, {0.0, 0.99}, {0.0, 0.86}});
  rectAt(cr, m, 0.3, 0.8, 0.4, 0.2, 0.04);
}

void bear(cairo_t* cr, const Mapper& m) {
  // The head spans 0.14 to 1.0 of the height, but its radius follows the height alone, so the box
  // must be at least 0.86 as wide as it is tall to hold it.
  draw::circle(cr, m.x(0.5), m.y(0.57), m.b.h * 0.43);
  circleAt(cr, m, 0.17, 0.2, 0.17);
  circleAt(cr, m, 0.83, 0.2, 0.17);
}

void fish(cairo_t* cr, const Mapper& m) {
  ellipseAt(cr, m, 0.44, 0.5, 0.38, 0.37);
  polygon(cr, m, {{0.74, 0.5}, {1.0, 0.14}, {0.93, 0.5}, {1.0, 0.86}});
  polygon(cr, m, {{0.26, 0.2}, {0.44, 0.0}, {0.64, 0.18}});
  polygon(cr, m, {{0.36, 0.8}, {0.64, 0.8}, {0.58, 1.0}, {0.42, 1.0}});
}

void flower(cairo_t* cr, const Mapper& m) {
  double s = std::min(m.b.w, m.b.h);
  for (int i = 0; i < 6; ++i) {
    double a = -kPi / 2 + i * kPi / 3;
    // Petals reach 0.3 + 0.2 = 0.5 of the shorter side, just touching the box. Neighbouring
    // centres are 0.3 apart with radii of 0.2, so the petals overlap, and the middle circle closes
    // the gaps.
    draw::circle(cr, m.x(0.5) + std::cos(a) * s * 0.3, m.y(0.5) + std::sin(a) * s * 0.3, s * 0.2);
  }
  draw::circle(cr, m.x(0.5), m.y(0.5), s * 0.26);
}

void snowman(cairo_t* cr, const Mapper& m) {
  draw::circle(cr, m.x(0.5), m.y(0.745), m.b.h * 0.255);
  // The head ends at 0.545 and the body begins at 0.49, so they overlap and merge into one
  // outline.
  draw::circle(cr, m.x(0.5), m.y(0.37), m.b.h * 0.175);
  rectAt(cr, m, 0.16, 0.165, 0.68, 0.055, 0.02);
  rectAt(cr, m, 0.3, 0.0, 0.4, 0.2, 0.03);
}

void sun(cairo_t* cr, const Mapper& m) {
  double s = std::min(m.b.w, m.b.h);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 360; ++i) {
    double a = -kPi / 2 + i * 2 * kPi / 360;
    // The cosine makes 12 bumps with a crest at the top. The radius swings between about 0.387 and
    // 0.493 of the shorter side, so it stays inside the box.
    double r = s * 0.44 * (1 + 0.12 * std::cos(12 * (a + kPi / 2)));
    cairo_line_to(cr, m.x(0.5) + r * std::cos(a), m.y(0.5) + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void cat(cairo_t* cr, const Mapper& m) {
  ellipseAt(cr, m, 0.5, 0.585, 0.46, 0.415);
  // Both base corners of the ear lie just inside the head's ellipse, so no gap opens between them;
  // the same holds for the mirrored ear.
  polygon(cr, m, {{0.08, 0.42}, {0.12, 0.0}, {0.44, 0.22}});
  polygon(cr, m, {{0.92, 0.42}, {0.56, 0.22}, {0.88, 0.0}});
}

void mushroom(cairo_t* cr, const Mapper& m) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, m.x(0), m.y(0.5));
  // The control points lie above the box, but the curve itself peaks at 0.25 * 0.5 - 0.75 * 0.12 =
  // 0.035, inside it.
  cairo_curve_to(cr, m.x(0), m.y(-0.12), m.x(1), m.y(-0.12), m.x(1), m.y(0.5));
  cairo_curve_to(cr, m.x(1), m.y(0.64), m.x(0), m.y(0.64), m.x(0), m.y(0.5));
  cairo_close_path(cr);
  rectAt(cr, m, 0.32, 0.46, 0.36, 0.54, 0.1);
}

void iceCream(cairo_t* cr, const Mapper& m) {
  polygon(cr, m, {{0.12, 0.5}, {0.88, 0.5}, {0.54, 0.99}, {0.46, 0.99}});
  draw::circle(cr, m.x(0.5), m.y(0.33), m.b.w * 0.44);
  circleAt(cr, m, 0.2, 0.5, 0.16);
  circleAt(cr, m, 0.5, 0.53, 0.16);
  circleAt(cr, m, 0.8, 0.5, 0.16);
  draw::circle(cr, m.x(0.5), m.y(0.045), m.b.w * 0.13);
}

void heartShape(cairo_t* cr, const Mapper& m) { draw::heart(cr, m.x(0.5), m.y(0.5), m.b.w, m.b.h); }

void tree(cairo_t* cr, const Mapper& m) {
  polygon(cr, m, {{0.5, 0.08}, {0.8, 0.38}, {0.2, 0.38}});
  polygon(cr, m, {{0.5, 0.22}, {0.92, 0.6}, {0.08, 0.6}});
  polygon(cr, m, {{0.5, 0.4}, {1.0, 0.84}, {0.0, 0.84}});
  rectAt(cr, m, 0.38, 0.8, 0.24, 0.2, 0.03);
  draw::star(cr, m.x(0.5), m.y(0.1), m.b.h * 0.1, m.b.h * 0.05, 5, -kPi / 2, 0.15);
}

void cupcake(cairo_t* cr, const Mapper& m) {
  polygon(cr, m, {{0.12, 0.56}, {0.88, 0.56}, {0.78, 1.0}, {0.22, 1.0}});
  circleAt(cr, m, 0.2, 0.5, 0.2);
  circleAt(cr, m, 0.8, 0.5, 0.2);
  draw::circle(cr, m.x(0.5), m.y(0.4), m.b.w * 0.34);
  draw::circle(cr, m.x(0.5), m.y(0.1), m.b.w * 0.13);
}

void gem(cairo_t* cr, const Mapper& m) {
  polygon(cr, m, {{0.22, 0.0}, {0.78, 0.0}, {1.0, 0.3}, {0.5, 1.0}, {0.0, 0.3}});
}

}  // namespace

const char* name(int shape) {
  static const char* const kNames[] = {"Lolly",     "Star",    "Rocket", "Teddy",   "Fish",
                                       "Flower",    "Snowman", "Sun",    "Kitty",   "Mushroom",
                                       "Ice Cream", "Heart",   "Tree",   "Cupcake", "Gem"};
  // Numbers outside 1 to 15 fall back to the first name, matching the default outline in
  // silhouette.
  return kNames[(shape >= 1 && shape <= 15 ? shape : 1) - 1];
}

// Adds to whatever path is already there, so callers start with an empty one. Shape 1 and unknown
// numbers both take the default branch.
void silhouette(cairo_t* cr, int shape, const Box& box) {
  Mapper m{box};
  switch (shape) {
    case 2:
      starShape(cr, m);
      break;
    case 3:
      rocket(cr, m);
      break;
    case 4:
      bear(cr, m);
      break;
    case 5:
      fish(cr, m);
      break;
    case 6:
      flower(cr, m);
      break;
    case 7:
      snowman(cr, m);
      break;
    case 8:
      sun(cr, m);
      break;
    case 9:
      cat(cr, m);
      break;
    case 10:
      mushroom(cr, m);
      break;
    case 11:
      iceCream(cr, m);
      break;
    case 12:
      heartShape(cr, m);
      break;
    case 13:
      tree(cr, m);
      break;
    case 14:
      cupcake(cr, m);
      break;
    case 15:
      gem(cr, m);
      break;
    default:
      popsicle(cr, m);
      break;
  }
}

// Builds lines meant for stroking, some open and some closed. Unlike silhouette, an unknown number
// adds nothing, so the fallback lolly has no groove.
void details(cairo_t* cr, int shape, const Box& box) {
  Mapper m{box};
  switch (shape) {
    case 1:
      lineAt(cr, m, {{0.5, 0.22}, {0.5, 0.78}});
      break;
    case 2:
      // The centre repeats the radius formula from starShape; if one changes without the other,
      // the inner star drifts off the middle.
      draw::star(cr, m.x(0.5), m.b.y + std::min(m.b.h / 1.78, m.b.w / 1.92), m.b.h * 0.2,
                 m.b.h * 0.1, 5, -kPi / 2, 0.2);
      break;
    case 3:
      circleAt(cr, m, 0.5, 0.34, 0.15);
      circleAt(cr, m, 0.5, 0.34, 0.09);
      lineAt(cr, m, {{0.24, 0.62}, {0.76, 0.62}});
      break;
    case 4:
      circleAt(cr, m, 0.17, 0.2, 0.08);
      circleAt(cr, m, 0.83, 0.2, 0.08);
      ellipseAt(cr, m, 0.5, 0.72, 0.16, 0.13);
      break;
    case 5:
      circleAt(cr, m, 0.2, 0.42, 0.06);
      arcAt(cr, m, 0.26, 0.5, 0.2, -kPi / 3, kPi / 3);
      arcAt(cr, m, 0.5, 0.42, 0.1, kPi * 0.1, kPi * 0.9);
      arcAt(cr, m, 0.58, 0.58, 0.1, kPi * 0.1, kPi * 0.9);
      break;
    case 6:
      circleAt(cr, m, 0.5, 0.5, 0.17);
      break;
    case 7:
      lineAt(cr, m, {{0.3, 0.52}, {0.5, 0.56}, {0.7, 0.52}});
      circleAt(cr, m, 0.5, 0.7, 0.03);
      circleAt(cr, m, 0.5, 0.82, 0.03);
      lineAt(cr, m, {{0.3, 0.16}, {0.7, 0.16}});
      break;
    case 8:
      circleAt(cr, m, 0.5, 0.5, 0.3);
      break;
    case 9:
      polygon(cr, m, {{0.16, 0.34}, {0.17, 0.1}, {0.34, 0.24}});
      polygon(cr, m, {{0.84, 0.34}, {0.66, 0.24}, {0.83, 0.1}});
      lineAt(cr, m, {{0.46, 0.66}, {0.5, 0.7}, {0.54, 0.66}});
      break;
    case 10:
      lineAt(cr, m, {{0.06, 0.52}, {0.3, 0.56}, {0.7, 0.56}, {0.94, 0.52}});
      circleAt(cr, m, 0.3, 0.22, 0.07);
      circleAt(cr, m, 0.68, 0.18, 0.06);
      circleAt(cr, m, 0.52, 0.38, 0.05);
      break;
    case 11:
      lineAt(cr, m, {{0.3, 0.62}, {0.5, 0.86}});
      lineAt(cr, m, {{0.5, 0.62}, {0.64, 0.78}});
      lineAt(cr, m, {{0.7, 0.62}, {0.42, 0.9}});
      lineAt(cr, m, {{0.5, 0.62}, {0.34, 0.8}});
      break;
    case 12:
      arcAt(cr, m, 0.5, 0.5, 0.3, kPi * 1.1, kPi * 1.35);
      break;
    case 13:
      lineAt(cr, m, {{0.3, 0.46}, {0.5, 0.52}, {0.7, 0.46}});
      lineAt(cr, m, {{0.18, 0.7}, {0.5, 0.76}, {0.82, 0.7}});
      circleAt(cr, m, 0.36, 0.58, 0.035);
      circleAt(cr, m, 0.66, 0.38, 0.035);
      circleAt(cr, m, 0.62, 0.66, 0.035);
      break;
    case 14:
      lineAt(cr, m, {{0.35, 0.62}, {0.4, 0.96}});
      lineAt(cr, m, {{0.5, 0.62}, {0.5, 0.96}});
      lineAt(cr, m, {{0.65, 0.62}, {0.6, 0.96}});
      arcAt(cr, m, 0.5, 0.38, 0.16, kPi * 1.1, kPi * 1.9);
      break;
    case 15:
      lineAt(cr, m, {{0.02, 0.3}, {0.98, 0.3}});
      // The facet lines start and end on the corners that gem uses, so the two sets of coordinates
      // must change together.
      lineAt(cr, m, {{0.22, 0.0}, {0.36, 0.3}, {0.5, 1.0}});
      lineAt(cr, m, {{0.78, 0.0}, {0.64, 0.3}, {0.5, 1.0}});
      lineAt(cr, m, {{0.36, 0.3}, {0.5, 0.0}, {0.64, 0.3}});
      break;
    default:
      break;
  }
}

void outlineBand(cairo_t* cr, int shape, const Box& box, Color c, double width) {
  // The group keeps the erasing below away from the picture underneath. A stroke of twice the
  // width straddles the edge, then DEST_OUT removes everything inside the silhouette, including
  // seams between overlapping pieces. A width of 9 is stroked at 18 and leaves 9 outside. Closing
  // the group also restores the operator.
  cairo_push_group(cr);
  silhouette(cr, shape, box);
  draw::stroke(cr, c, width * 2);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  silhouette(cr, shape, box);
  draw::fill(cr, palette::kWhite);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

Box pictureBox(double width, double height, double band) {
  // The band lies outside the box, so the inset holds it plus 2 to spare. A band of 9 in a 300 x
  // 400 picture gives a 278 x 378 box at (11, 11).
  double inset = band + 2;
  return {inset, inset, width - 2 * inset, height - 2 * inset};
}

}  // namespace assetgen::shapes
