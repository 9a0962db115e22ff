/*
 * Turns catalogue entries into bytes, with an empty string serving throughout as the sign of
 * failure. A picture goes from its family's painter to a canvas, then to both its encoded bytes
 * and a measured shape; other types are produced or loaded in render(). writePack() spreads this
 * work over a pool, collects the shapes as the pictures are painted, and writes the shapes file
 * once they are complete. Jobs share a mutex for the error and the totals, while each shape has a
 * slot of its own and needs no lock.
 */
#include "tools/assetgen/PackGenerator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <set>
#include <sstream>
#include <vector>

#include "PictureShapeBook.h"
#include "tools/assetgen/paint/ArtRegistry.h"
#include "tools/assetgen/particles/ParticleDefinitions.h"
#include "tools/assetgen/sound/SoundBank.h"

namespace assetgen {
namespace {

// Applies to Jpeg assets alone, on libjpeg's scale of 0 to 100.
constexpr int kJpegQuality = 90;

// Binary mode keeps every byte as stored, which the font needs. `out` is left untouched when the
// file cannot be opened.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Replaces any earlier contents. The parent folder must already exist; if the open fails, the
// stream stays failed through the write and the result is false.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The picture as the engine decodes it: 8-bit RGBA, premultiplied, top row first. Cairo keeps
// premultiplied native-endian 32-bit pixels.
std::vector<uint8_t> premultipliedRgba(const Canvas& canvas) {
  // Drawing still pending in cairo must reach the memory before the pixels are read directly.
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  int stride = cairo_image_surface_get_stride(canvas.surface());
  std::vector<uint8_t> rgba(static_cast<size_t>(canvas.width()) *
                            static_cast<size_t>(canvas.height()) * 4);
  uint8_t* out = rgba.data();
  for (int y = 0; y < canvas.height(); ++y) {
    // Rows are stepped by cairo's stride, in bytes, and not by an assumed width times four.
    const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x, out += 4) {
      uint32_t p = px[x];
      // Shifting the whole value works on either byte order: 0x80402010 gives red 0x40, green
      // 0x20, blue 0x10 and alpha 0x80.
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = static_cast<uint8_t>(p >> 24);
    }
  }
  return rgba;
}

// `pictures` and `shapes` run in parallel: shapes[i] must have been measured from pictures[i].
std::string writeShapes(const std::vector<const Asset*>& pictures,
                        const std::vector<engine::PictureShape>& shapes, std::string& error) {
  engine::PictureShapeBook book;
  for (size_t i = 0; i < pictures.size(); ++i)
    book.add(pictures[i]->name, pictures[i]->size.width, pictures[i]->size.height, shapes[i]);
  std::string text;
  if (!book.write(text, error)) return {};
  return text;
}

// Long jobs first, so no thread is left with a big one at the end.
int cost(const Asset& a) {
  switch (a.type) {
    case AssetType::Mp3:
      return 3;
    case AssetType::Wav:
    case AssetType::Jpeg:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

// The font library is held by reference, so it must outlive the generator.
PackGenerator::PackGenerator(const FontLibrary& fonts, std::string fontFile)
    : fonts_(fonts), fontFile_(std::move(fontFile)) {}

std::unique_ptr<Canvas> PackGenerator::paint(const Asset& asset, std::string& error) const {
  const Painter* painter = packArt().find(asset.family);
  if (!painter) {
    error = "no painter draws " + asset.family;
    return nullptr;
  }
  auto canvas = std::make_unique<Canvas>(asset.size.width, asset.size.height, fonts_);
  (*painter)(*canvas, asset);
  // A cairo context keeps its first error and ignores later drawing, so one check after the
  // painter has finished covers everything it drew.
  if (cairo_status(canvas->cr()) != CAIRO_STATUS_SUCCESS) {
    error = asset.name + ": " + cairo_status_to_string(cairo_status(canvas->cr()));
    return nullptr;
  }
  return canvas;
}

std::string PackGenerator::renderPicture(const Asset& asset, std::string& error,
                                         engine::PictureShape& shape) const {
  std::unique_ptr<Canvas> canvas = paint(asset, error);
  if (!canvas) return {};
  if (asset.type == AssetType::Jpeg) {
    // A JPEG has no alpha: decoded, every pixel is opaque.
    std::vector<uint8_t> opaque(static_cast<size_t>(canvas->width()) *
                                    static_cast<size_t>(canvas->height()) * 4,
                                255);
    shape = engine::PictureShape::analyse(canvas->width(), canvas->height(), opaque.data());
    return canvas->jpeg(kJpegQuality);
  }
  shape = engine::PictureShape::analyse(canvas->width(), canvas->height(),
                                        premultipliedRgba(*canvas).data());
  return canvas->png();
}

// Paints on several threads, but the shapes stay in catalogue order because job i fills slot i,
// whichever job ends first.
std::string PackGenerator::shapesFile(engine::WorkerPool& pool, std::string& error) const {
  std::vector<const Asset*> pictures;
  for (const Asset& a : allAssets())
    if (a.type == AssetType::Png || a.type == AssetType::Jpeg) pictures.push_back(&a);
  std::vector<engine::PictureShape> shapes(pictures.size());
  std::mutex mutex;
  std::string firstError;
  pool.run(pictures.size(), [&](size_t i) {
    std::string why;
    // The encoded bytes are dropped; here they only tell whether the picture could be made.
    if (!renderPicture(*pictures[i], why, shapes[i]).empty()) return;
    std::lock_guard<std::mutex> lock(mutex);
    // The first failure to get the lock is kept, which need not be the first in the catalogue.
    if (firstError.empty()) firstError = why;
  });
  if (!firstError.empty()) {
    error = firstError;
    return {};
  }
  return writeShapes(pictures, shapes, error);
}

std::string PackGenerator::render(const Asset& asset, std::string& error) const {
  switch (asset.type) {
    case AssetType::Png:
    case AssetType::Jpeg: {
      engine::PictureShape shape;
      // The shape is measured anyway and thrown away; writePack() calls renderPicture() itself to
      // keep it.
      return renderPicture(asset, error, shape);
    }
    case AssetType::Shapes: {
      // hardware_concurrency() may return 0, so the clamp comes before the subtraction: 0 gives no
      // extra workers, 16 gives 7.
      engine::WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
      return shapesFile(pool, error);
    }
    case AssetType::Plist: {
      std::string text = particleDefinition(asset.name);
      if (text.empty()) error = "no particle definition for " + asset.name;
      return text;
    }
    case AssetType::Mp3:
    case AssetType::Wav: {
      std::string bytes = renderSound(asset);
      if (bytes.empty()) error = "no sound recipe for " + asset.name;
      return bytes;
    }
    case AssetType::Font: {
      std::string bytes;
      if (!readFile(fontFile_, bytes)) error = "cannot read the font " + fontFile_;
      return bytes;
    }
    case AssetType::DrawingStates: {
      // Found by playing the game (scripts/drawing-states), so carried as it was last made.
      std::string text;
      if (!readFile(ASSETGEN_DRAWING_STATES, text))
        error = std::string("cannot read the drawing states ") + ASSETGEN_DRAWING_STATES;
      return text;
    }
  }
  return {};
}

bool PackGenerator::writePack(const std::filesystem::path& folder, engine::WorkerPool& pool,
                              Summary& summary, std::string& error) const {
  namespace fs = std::filesystem;
  std::vector<const Asset*> order;
  std::set<fs::path> expected;
  std::error_code ec;
  for (const Asset& a : allAssets()) {
    order.push_back(&a);
    // Spelled as the folder scan at the end will spell it, so that the two paths compare equal.
    expected.insert(folder / a.path);
    // Errors are not reported here; a folder that could not be made shows up when its file fails
    // to open.
    fs::create_directories((folder / a.path).parent_path(), ec);
  }
  // Stable, so files of equal cost keep their catalogue order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Asset* a, const Asset* b) { return cost(*a) > cost(*b); });

  // The shapes file is made last, from the shapes measured as each picture is painted.
  std::vector<const Asset*> shapeFiles;
  std::erase_if(order, [&](const Asset* a) {
    if (a->type == AssetType::Shapes) shapeFiles.push_back(a);
    return a->type == AssetType::Shapes;
  });
  std::vector<const Asset*> pictures;
  for (const Asset& a : allAssets())
    if (a.type == AssetType::Png || a.type == AssetType::Jpeg) pictures.push_back(&a);
  std::vector<engine::PictureShape> shapes(pictures.size());
  // Jobs run in cost order but shapes are stored in catalogue order; this leads from an asset back
  // to its slot. It is only read while the jobs run, so they need no lock for it.
  std::map<const Asset*, size_t> pictureIndex;
  for (size_t i = 0; i < pictures.size(); ++i) pictureIndex[pictures[i]] = i;

  std::mutex mutex;
  std::string firstError;
  auto record = [&](const Asset* asset, const std::string& bytes, const std::string& why) {
    // Written before the lock is taken, so threads do not wait for each other's disk work.
    bool written = !bytes.empty() && writeFile(folder / asset->path, bytes);
    std::lock_guard<std::mutex> lock(mutex);
    // An empty `why` means the bytes were made, so the write itself must have failed.
    if (!written && firstError.empty())
      firstError = why.empty() ? "cannot write " + (folder / asset->path).string() : why;
    if (written) {
      ++summary.files;
      summary.bytes += bytes.size();
    }
  };
  pool.run(order.size(), [&](size_t i) {
    const Asset* asset = order[i];
    std::string why;
    auto picture = pictureIndex.find(asset);
    std::string bytes = picture == pictureIndex.end()
                            ? render(*asset, why)
                            : renderPicture(*asset, why, shapes[picture->second]);
    record(asset, bytes, why);
  });
  // After a failure some slots may hold no measured shape, so no shapes file is made from them.
  if (firstError.empty()) {
    std::string why;
    std::string text = writeShapes(pictures, shapes, why);
    for (const Asset* a : shapeFiles) record(a, text, why);
  }
  // Leaving here keeps the old files: nothing is removed unless the whole new pack was written.
  if (!firstError.empty()) {
    error = firstError;
    return false;
  }

  // Only files directly inside these two folders are candidates for removal; anything elsewhere
  // under `folder` stays.
  for (const char* sub : {"Gfx", "Sounds"}) {
    if (!fs::is_directory(folder / sub)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(folder / sub))
      if (e.is_regular_file() && !expected.count(e.path())) fs::remove(e.path(), ec);
  }
  return true;
}

}  // namespace assetgen
