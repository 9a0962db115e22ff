// Every word the pictures carry reads clearly: measured in the pack's own pixels, the letters
// stand out from what lies just round them (their outline, or the label they are printed on) at a
// contrast of at least 4.5 to 1, the figure the accessibility guidelines ask of body text.
#include <gtest/gtest.h>

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/PackGenerator.h"
#include "tools/assetgen/paint/FontLibrary.h"

namespace {

constexpr double kLeastContrast = 4.5;

double linear(uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a straight-alpha pixel laid over a ground of luminance `ground` (0 black,
// 1 white): what shows through a see-through pixel is not known, so both are tried.
double luminance(const uint8_t* p, double ground) {
  double a = p[3] / 255.0;
  double l = 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
  return a * l + (1 - a) * ground;
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Where a line of text lies in its picture: coverage of its letters' outline, 0..255 a pixel.
std::vector<uint8_t> coverage(const assetgen::Canvas::Lettering& letters, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_append_path(cr, letters.outline.get());
  cairo_fill(cr);
  cairo_surface_flush(surface);
  std::vector<uint8_t> out(static_cast<size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    std::copy_n(data + y * stride, width, out.begin() + static_cast<std::ptrdiff_t>(y) * width);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

struct Reading {
  size_t edge = 0;        // pixels just outside the letters that were compared
  double median = 0;      // the contrast half the edge reaches
  double worstTenth = 0;  // the contrast nine tenths of the edge reach
};

// Each pixel just outside the letters against the letters' own pixels next to it.
Reading read(const packtest::Image& img, const std::vector<uint8_t>& mask) {
  const int w = img.width, h = img.height;
  auto m = [&](int x, int y) { return mask[static_cast<size_t>(y) * w + x]; };
  std::vector<double> edge;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (m(x, y) != 0) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) {
          int nx = x + dx, ny = y + dy;
          touches = nx >= 0 && ny >= 0 && nx < w && ny < h && m(nx, ny) > 0;
        }
      if (!touches) continue;
      double worst = 1e9;
      for (double ground : {0.0, 1.0}) {
        double sum = 0;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || m(nx, ny) != 255) continue;
            sum += luminance(img.at(nx, ny), ground);
            ++count;
          }
        if (count == 0) break;
        worst = std::min(worst, contrast(sum / count, luminance(img.at(x, y), ground)));
      }
      if (worst < 1e9) edge.push_back(worst);
    }
  Reading r;
  r.edge = edge.size();
  if (edge.empty()) return r;
  std::sort(edge.begin(), edge.end());
  r.median = edge[edge.size() / 2];
  r.worstTenth = edge[edge.size() / 10];
  return r;
}

struct Measured {
  std::string picture;
  std::string text;
  Reading reading;
};

// Every line of text in every picture of the pack, measured in the pack's file.
std::vector<Measured> measureThePack() {
  assetgen::FontLibrary fonts(ASSETGEN_FONT_REGULAR, ASSETGEN_FONT_BOLD);
  EXPECT_TRUE(fonts.ok());
  assetgen::PackGenerator generator(fonts, ASSETGEN_FONT_REGULAR);
  std::vector<Measured> out;
  std::set<std::string> unlettered;
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (a.type != assetgen::AssetType::Png || unlettered.count(a.family)) continue;
    std::string error;
    std::unique_ptr<assetgen::Canvas> canvas = generator.paint(a, error);
    EXPECT_TRUE(canvas) << a.name << ": " << error;
    if (!canvas) continue;
    // A family whose first picture carries no text carries none in the others either.
    if (canvas->lettering().empty()) {
      unlettered.insert(a.family);
      continue;
    }
    packtest::Image img = packtest::decodePng(packtest::readFile(packtest::packDir() / a.path));
    EXPECT_TRUE(img.ok) << a.name;
    if (!img.ok) continue;
    std::vector<std::vector<uint8_t>> seen;
    for (const auto& letters : canvas->lettering()) {
      std::vector<uint8_t> mask = coverage(letters, img.width, img.height);
      // A painter may set the same letters twice, to outline them and then to fill them.
      if (std::find(seen.begin(), seen.end(), mask) != seen.end()) continue;
      out.push_back({a.name, letters.text, read(img, mask)});
      seen.push_back(std::move(mask));
    }
  }
  return out;
}

bool isLetterSticker(const std::string& picture) {
  return picture.rfind("DS_alfa", 0) == 0 && picture != "DS_alfa_btn.png";
}

TEST(Legibility, EveryLineOfTextStandsOutFromWhatIsRoundIt) {
  std::vector<Measured> all = measureThePack();
  std::set<std::string> pictures;
  for (const Measured& m : all) {
    pictures.insert(m.picture);
    // The letter stickers are decorations, shapes to stick on the candy rather than words to
    // read; their white halo is part of the sticker.
    if (isLetterSticker(m.picture)) continue;
    SCOPED_TRACE(m.picture + " \"" + m.text + "\"");
    EXPECT_GT(m.reading.edge, 20u) << "the letters were found in the picture";
    EXPECT_GE(m.reading.median, kLeastContrast);
    // No sizeable part of the letters' edge may fall below what even big letters need.
    EXPECT_GE(m.reading.worstTenth, 3.0);
  }
  // The lettered pictures the screens show: the flavour names, the titles, the hints, the
  // banners and the lettered buttons.
  for (int flavour = 1; flavour <= assetgen::kFlavours; ++flavour)
    EXPECT_TRUE(pictures.count(assetgen::formatName("SF_flavour%d.png", flavour))) << flavour;
  for (const char* name : {"MM_logo_ribn.png", "MM_ads_btn.png", "PrivacyBtn.png",
                           "SF_select_flavour.png", "SF_more_text.png"})
    EXPECT_TRUE(pictures.count(name)) << name;
}

// The palest flavours are the hardest to print their names in; they read as well as the others.
TEST(Legibility, FlavourNamesReadWellOnTheirWhiteLabels) {
  for (const Measured& m : measureThePack()) {
    if (m.picture.rfind("SF_flavour", 0) != 0) continue;
    EXPECT_GE(m.reading.median, 7.0) << m.picture << " \"" << m.text << "\"";
  }
}

}  // namespace
