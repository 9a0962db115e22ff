#include <string>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Draw.h"

namespace assetgen {
namespace {

using namespace draw;

const Color kLetterColors[] = {palette::kRed,    palette::kOrange, palette::kSun,
                               palette::kGreen,  palette::kSky,    palette::kBlue,
                               palette::kPurple, palette::kPink,   palette::kMint};

// Letter stickers: A to Z, then the digits 0 to 9, in bubbly bold letters with a white rim and
// a dark outline so they read on any candy.
std::string glyphFor(int item) {
  if (item <= 26) return std::string(1, static_cast<char>('A' + item - 1));
  return std::string(1, static_cast<char>('0' + (item - 27)));
}

void letter(Canvas& c, const Asset& a) {
  cairo_t* cr = c.cr();
  std::string g = glyphFor(a.first);
  Color col = kLetterColors[static_cast<size_t>(a.first - 1) % std::size(kLetterColors)];
  double w = c.width(), h = c.height();
  double width = 0, height = 0;
  c.measureText(g, 100, FontWeight::Bold, width, height);
  double size = 100 * std::min((w - 30) / width, (h - 30) / height);
  c.textPath(g, size, w / 2, h / 2);
  strokePreserve(cr, palette::kInk, 15);
  strokePreserve(cr, palette::kWhite, 8);
  fillVerticalPreserve(cr, col.lighter(0.4), col.darker(0.05));
  cairo_new_path(cr);
  cairo_save(cr);
  c.textPath(g, size, w / 2, h / 2);
  cairo_clip(cr);
  gloss(cr, w * 0.38, h * 0.3, w * 0.26, h * 0.14, 0.55);
  cairo_restore(cr);
}

}  // namespace

void addLetterArt(ArtRegistry& r) { r.add("DS_alfa%d.png", letter); }

}  // namespace assetgen
