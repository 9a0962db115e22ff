/*
 * Maps picture names to shared textures and steers each from file lookup to upload. A new picture
 * gets its size from the file, a shape from the book if there is one, perhaps a place in an atlas,
 * and then a load that runs at once or later. Loads started at once are also listed as pending,
 * and uploadPending works through that list.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "AtlasPacker.h"
#include "PictureLoad.h"
#include "PictureShapeBook.h"
#include "engine/base/Cpus.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Atlas pages, and the largest pictures that go in them (texels either way).
constexpr int kAtlasPage = 1024;
// With its border such a picture takes 130 texels, so seven of the largest fit side by side on a
// page (910 of 1024).
constexpr int kAtlasPicture = 128;

// Threads that decode pictures, besides the one that waits for them: one at least, even on a
// single processor, since they run below the threads that draw and so take what a frame leaves.
size_t decodingWorkers() { return std::clamp<size_t>(usableCpuCount(), 2, 8) - 1; }

}  // namespace

TextureCache::TextureCache()
    : shapes_(std::make_unique<PictureShapeBook>()),
      atlas_(std::make_unique<AtlasPacker>(kAtlasPage, kAtlasPicture)),
      decoders_(decodingWorkers(), WorkerPool::Priority::Background) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TextureCache::~TextureCache() = default;

const PictureShapeBook& TextureCache::shapes() {
  FileUtils& files = FileUtils::getInstance();
  std::string folder = files.getDataRoot();
  for (const std::string& path : files.getSearchPaths()) folder += "\n" + path;
  if (folder == shapesFolder_) return *shapes_;
  // Remembered before the file is read, so a missing or damaged book is logged once per set of
  // folders and not on every new picture.
  shapesFolder_ = folder;
  std::string text;
  std::string error;
  if (!files.getContents(PictureShapeBook::kFileName, text)) {
    log("picture shapes: no %s; pictures are measured as they load", PictureShapeBook::kFileName);
    shapes_->clear();
  } else if (!shapes_->parse(text, error)) {
    log("picture shapes: %s is damaged (%s); pictures are measured as they load",
        PictureShapeBook::kFileName, error.c_str());
  }
  return *shapes_;
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
  std::string path = FileUtils::getInstance().fullPathForFilename(name);
  ImageInfo info = path.empty() ? ImageInfo{} : readImageInfo(path);
  if (!info.valid) {
    // Only the message is limited to once; the failure is not cached, so a later request looks for
    // the file again.
    if (reportedMissing_.insert(name).second) warn("missing file: %s", name.c_str());
    return nullptr;
  }
  Texture2D* texture = Texture2D::createWithFile(name, path, info.width, info.height);
  textures_[name] = texture;
  const PictureShapeBook& book = shapes();
  std::shared_ptr<const PictureShape> shape = book.find(name, info.width, info.height);
  if (!shape && book.size() > 0)
    log("picture shapes: no shape of %s in %s; it is measured as it loads", name.c_str(),
        PictureShapeBook::kFileName);
  // Must come before the load is made, which is told whether the picture needs a border.
  bool bordered = atlas_->place(texture);
  if (decodeAhead_) {
    texture->setPendingLoad(PictureLoad::start(decoders_, path, shape, bordered));
    pending_.emplace_back(texture);
  } else {
    texture->setPendingLoad(PictureLoad::later(path, shape, bordered));
  }
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  atlas_->clear();
  pending_.clear();
  // Makes the next call of shapes read the book again, even if the folders are the same.
  shapesFolder_.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference. A picture still in the pending list has at least 2
    // and stays.
    if (it->second->getReferenceCount() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

void TextureCache::uploadPending(Renderer& renderer, bool waitForDecoding, size_t texelBudget) {
  size_t spent = 0;
  // A picture whose load was already taken, for instance because it was drawn, also leaves the
  // list.
  std::erase_if(pending_, [&](const RefPtr<Texture2D>& texture) {
    // Held here and in the cache only: nothing draws it.
    if (!texture->hasPendingLoad() || texture->getReferenceCount() <= 2) return true;
    if (waitForDecoding) {
      renderer.uploadTexture(texture.get());
      return true;
    }
    // The budget is checked before an upload, so the last one may overshoot it. With a budget of
    // 100,000, two 32 × 32 pictures go up at 65,536 each and a third waits. An unfinished picture
    // does not hold up those after it.
    if (spent >= texelBudget || !texture->isPendingLoadDone()) return false;
    renderer.uploadTexture(texture.get());
    spent += std::max(kLeastUploadTexels, static_cast<size_t>(texture->getPixelsWide()) *
                                              static_cast<size_t>(texture->getPixelsHigh()));
    return true;
  });
}

}  // namespace engine
