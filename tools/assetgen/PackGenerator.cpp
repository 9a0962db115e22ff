#include "tools/assetgen/PackGenerator.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "tools/assetgen/paint/ArtRegistry.h"
#include "tools/assetgen/particles/ParticleDefinitions.h"
#include "tools/assetgen/sound/SoundBank.h"

namespace assetgen {
namespace {

constexpr int kJpegQuality = 90;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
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
  if (cairo_status(canvas->cr()) != CAIRO_STATUS_SUCCESS) {
    error = asset.name + ": " + cairo_status_to_string(cairo_status(canvas->cr()));
    return nullptr;
  }
  return canvas;
}

std::string PackGenerator::render(const Asset& asset, std::string& error) const {
  switch (asset.type) {
    case AssetType::Png:
    case AssetType::Jpeg: {
      std::unique_ptr<Canvas> canvas = paint(asset, error);
      if (!canvas) return {};
      return asset.type == AssetType::Png ? canvas->png() : canvas->jpeg(kJpegQuality);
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
    expected.insert(folder / a.path);
    fs::create_directories((folder / a.path).parent_path(), ec);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Asset* a, const Asset* b) { return cost(*a) > cost(*b); });

  std::mutex mutex;
  std::string firstError;
  pool.run(order.size(), [&](size_t i) {
    const Asset* asset = order[i];
    std::string why;
    std::string bytes = render(*asset, why);
    bool written = !bytes.empty() && writeFile(folder / asset->path, bytes);
    std::lock_guard<std::mutex> lock(mutex);
    if (!written && firstError.empty())
      firstError = why.empty() ? "cannot write " + (folder / asset->path).string() : why;
    if (written) {
      ++summary.files;
      summary.bytes += bytes.size();
    }
  });
  if (!firstError.empty()) {
    error = firstError;
    return false;
  }

  for (const char* sub : {"Gfx", "Sounds"}) {
    if (!fs::is_directory(folder / sub)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(folder / sub))
      if (e.is_regular_file() && !expected.count(e.path())) fs::remove(e.path(), ec);
  }
  return true;
}

}  // namespace assetgen
