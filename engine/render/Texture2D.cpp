/*
 * Makes the kinds of texture and keeps their CPU-side state; no GL call is made here. Pixels set
 * in memory wait until they are taken for upload, and a texture that dies tells its GPU owner.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <utility>

#include "PictureLoad.h"
#include "PictureShape.h"

namespace engine {

bool Texture2D::isPendingLoadDone() const { return pendingLoad_ && pendingLoad_->isDone(); }

Texture2D* Texture2D::createWithFile(const std::string& name, const std::string& path, int width,
                                     int height) {
  auto* texture = new Texture2D();
  texture->name_ = name;
  texture->path_ = path;
  texture->width_ = width;
  texture->height_ = height;
  // The new object is handed to autorelease, so a caller that wants to keep it must hold a
  // reference of its own.
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithPixels(const std::string& name, int width, int height,
                                       std::vector<uint8_t> rgba) {
  auto* texture = new Texture2D();
  texture->kind_ = Kind::Pixels;
  texture->name_ = name;
  texture->setPixels(width, height, std::move(rgba));
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createRenderTarget(const std::string& name, int width, int height) {
  auto* texture = new Texture2D();
  texture->kind_ = Kind::RenderTarget;
  texture->name_ = name;
  texture->width_ = width;
  texture->height_ = height;
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createFrameCopy(const std::string& name, int width, int height) {
  Texture2D* texture = createRenderTarget(name, width, height);
  texture->kind_ = Kind::FrameCopy;
  return texture;
}

Texture2D* Texture2D::createAtlasPage(const std::string& name, int width, int height) {
  auto* texture = new Texture2D();
  texture->kind_ = Kind::AtlasPage;
  texture->name_ = name;
  texture->width_ = width;
  texture->height_ = height;
  texture->autorelease();
  return texture;
}

// The page is held by reference, so it outlives the pictures in it. Resetting the upload mark to
// ~0u keeps isUploaded false until the picture is put into this page, whose revision counts up
// from 0.
void Texture2D::placeInAtlas(Texture2D* page, int x, int y) {
  atlasPage_ = page;
  atlasX_ = x;
  atlasY_ = y;
  uploadedTo_ = ~0u;
}

// The buffer is forced to the exact size: a 2 × 2 picture needs 16 bytes, so a shorter one is
// padded with zeros (transparent) and a longer one is cut.
void Texture2D::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  pixelsDirty_ = true;
  ++revision_;
}

// Moves the buffer out, so no CPU copy stays behind and a second call returns an empty vector.
std::vector<uint8_t> Texture2D::takePendingPixels() {
  pixelsDirty_ = false;
  return std::exchange(pixels_, {});
}

uint64_t Texture2D::nextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Texture2D::~Texture2D() {
  // Runs while the members are still alive, so the owner can read the GL names from the texture.
  if (gpuOwner_) gpuOwner_->releaseTexture(this);
}

}  // namespace engine
