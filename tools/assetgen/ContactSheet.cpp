/*
 * Draws pages of labelled thumbnails of the pack's pictures and saves them as PNG files. Writing
 * first sorts the chosen pictures into sheets by screen, then settles the file names, then has a
 * worker pool paint the sheets side by side. Each job has its own canvas and its own error text,
 * and the jobs share only the first error, guarded by a mutex.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include "tools/assetgen/paint/Draw.h"

namespace assetgen {
namespace {

// A sheet holds 8 by 6, that is 48 pictures, on a canvas of 1760 by 1570 pixels.
constexpr int kColumns = 8;
constexpr int kRows = 6;
constexpr int kCellWidth = 220;
constexpr int kCellHeight = 250;
// Leaves 12 pixels on either side in a cell and 48 below the box for the two lines of text.
constexpr int kPictureBox = 196;
constexpr int kHeader = 70;

// The screen a picture belongs to, from its prefix ("SS_", "PS_", ...); shared pictures have none.
std::string groupOf(const std::string& name) {
  size_t underscore = name.find('_');
  // A prefix has at most three letters: "SST_bg.jpg" belongs to "SST_", while "Star_particle.png",
  // with its underscore at position 4, is shared.
  if (underscore == std::string::npos || underscore > 3) return "Shared";
  return name.substr(0, underscore + 1);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The squares are 12 wide and 196 is no multiple of 12, so the last row and column would stick
  // out without the clip. The restore at the end lifts it again.
  cairo_clip_preserve(cr);
  draw::fill(cr, Color::hex(0xCFCFCF));
  draw::setColor(cr, Color::hex(0xB4B4B4));
  for (int row = 0; row * 12 < h; ++row)
    for (int col = (row % 2); col * 12 < w; col += 2)
      cairo_rectangle(cr, x + col * 12, y + row * 12, 12, 12);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

ContactSheet::ContactSheet(const PackGenerator& generator, const FontLibrary& fonts)
    : generator_(generator), fonts_(fonts) {}

std::vector<ContactSheet::Sheet> ContactSheet::layOut(std::string_view prefix) const {
  std::map<std::string, std::vector<const Asset*>> groups;
  // Remembers the groups in catalogue order, since the map would sort them by name.
  std::vector<std::string> order;
  for (const Asset& a : allAssets()) {
    if (a.type != AssetType::Png && a.type != AssetType::Jpeg) continue;
    std::string g = groupOf(a.name);
    // Takes pictures whose name starts with the prefix, or whose group is the prefix itself, so
    // "Shared" works too. An empty prefix takes them all.
    if (a.name.compare(0, prefix.size(), prefix) != 0 && g != prefix) continue;
    // Has to be asked before the next line, which creates the group's entry.
    if (!groups.count(g)) order.push_back(g);
    groups[g].push_back(&a);
  }
  std::vector<Sheet> sheets;
  const size_t perSheet = kColumns * kRows;
  for (const std::string& g : order) {
    const std::vector<const Asset*>& pictures = groups[g];
    // Rounds up: the 273 pictures of "SS_" need 6 sheets, the last holding 33.
    size_t parts = (pictures.size() + perSheet - 1) / perSheet;
    for (size_t p = 0; p < parts; ++p) {
      Sheet s;
      s.title = g + " pictures" +
                (parts > 1 ? " (" + std::to_string(p + 1) + "/" + std::to_string(parts) + ")" : "");
      auto begin = pictures.begin() + static_cast<std::ptrdiff_t>(p * perSheet);
      auto end = pictures.begin() +
                 static_cast<std::ptrdiff_t>(std::min(pictures.size(), (p + 1) * perSheet));
      s.pictures.assign(begin, end);
      sheets.push_back(std::move(s));
    }
  }
  return sheets;
}

bool ContactSheet::drawSheet(const Sheet& sheet, const std::string& file,
                             std::string& error) const {
  Canvas canvas(kColumns * kCellWidth, kHeader + kRows * kCellHeight, fonts_);
  cairo_t* cr = canvas.cr();
  draw::setColor(cr, palette::kWhite);
  cairo_paint(cr);
  canvas.textPath(sheet.title, 34, canvas.width() / 2.0, kHeader / 2.0);
  draw::fill(cr, palette::kInk);

  for (size_t i = 0; i < sheet.pictures.size(); ++i) {
    const Asset& a = *sheet.pictures[i];
    double x = static_cast<double>(i % kColumns) * kCellWidth;
    double y = kHeader + static_cast<double>(i / kColumns) * kCellHeight;
    double boxX = x + (kCellWidth - kPictureBox) / 2.0, boxY = y + 6;
    checkerboard(cr, boxX, boxY, kPictureBox, kPictureBox);

    // A picture that cannot be painted ends the sheet before any file is opened.
    std::unique_ptr<Canvas> picture = generator_.paint(a, error);
    if (!picture) return false;
    // Fits the picture into the box in its own proportions and enlarges it at most twice: a 28 by
    // 28 picture is drawn at 56 by 56, not 196.
    double scale = std::min({static_cast<double>(kPictureBox) / a.size.width,
                             static_cast<double>(kPictureBox) / a.size.height, 2.0});
    cairo_save(cr);
    // Moved before scaling, so the centring offset is in sheet pixels.
    cairo_translate(cr, boxX + (kPictureBox - a.size.width * scale) / 2,
                    boxY + (kPictureBox - a.size.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    double size = draw::fitText(canvas, a.name, 15, kCellWidth - 8, FontWeight::Regular);
    canvas.textPath(a.name, size, x + kCellWidth / 2.0, boxY + kPictureBox + 16,
                    FontWeight::Regular);
    draw::fill(cr, palette::kInk);
    std::string dims = std::to_string(a.size.width) + " x " + std::to_string(a.size.height);
    canvas.textPath(dims, 13, x + kCellWidth / 2.0, boxY + kPictureBox + 36, FontWeight::Regular);
    draw::fill(cr, Color::hex(0x7A6F86));
  }
  std::string bytes = canvas.png();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Catches both a file that could not be opened and a write that failed.
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

bool ContactSheet::write(const std::string& file, std::string_view prefix, engine::WorkerPool& pool,
                         std::vector<std::string>& written, std::string& error) const {
  std::vector<Sheet> sheets = layOut(prefix);
  if (sheets.empty()) {
    error = "no picture is named " + std::string(prefix) + "...";
    return false;
  }
  std::string stem = file;
  // Strips the ending so that numbers can go before it: "sheet.png" becomes "sheet-1.png",
  // "sheet-2.png". A single sheet gets no number.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
    stem.resize(stem.size() - 4);
  std::mutex mutex;
  std::string firstError;
  // All names are filled in before the pool starts, because the jobs read this vector while
  // running.
  written.clear();
  for (size_t i = 0; i < sheets.size(); ++i)
    written.push_back(sheets.size() == 1 ? stem + ".png"
                                         : stem + "-" + std::to_string(i + 1) + ".png");
  pool.run(sheets.size(), [&](size_t i) {
    std::string why;
    if (!drawSheet(sheets[i], written[i], why)) {
      std::lock_guard<std::mutex> lock(mutex);
      // Keeps the error of the job that fails first in time, which need not be the lowest sheet.
      // The other sheets are still drawn.
      if (firstError.empty()) firstError = why;
    }
  });
  // Also clears an old message when all sheets succeeded.
  error = firstError;
  return firstError.empty();
}

}  // namespace assetgen
