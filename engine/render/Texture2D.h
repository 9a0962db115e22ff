// A picture known to the engine: its name, where it was found and its pixel size. Its pixels are
// decoded off the main thread from the moment the texture cache makes it; the renderer uploads
// them (before a new screen's transition, or at first use) and keeps its GPU handles here. Small
// pictures share an atlas page: the page holds the GPU texture, the picture its place in it, so
// that sprites of different pictures on one page are drawn in one batch. Besides pictures
// from files there are textures made from pixels in memory (text), render targets that the
// renderer draws into, and copies of the frame as it was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class PictureLoad;
class PictureShape;
class Texture2D;

// Keeps the GPU side of textures. A texture that goes away while its owner lives hands its GPU
// objects back; an owner that goes first makes its textures forget their handles.
class TextureGpuOwner {
 public:
  virtual void releaseTexture(Texture2D* texture) = 0;

 protected:
  ~TextureGpuOwner() = default;
};

class Texture2D : public Ref {
 public:
  enum class Kind { File, Pixels, RenderTarget, AtlasPage, FrameCopy };

  // A texture of a picture file whose size has been read from its header.
  static Texture2D* createWithFile(const std::string& name, const std::string& path, int width,
                                   int height);
  // A texture of premultiplied RGBA pixels, top row first (width × height × 4 bytes).
  static Texture2D* createWithPixels(const std::string& name, int width, int height,
                                     std::vector<uint8_t> rgba);
  // A texture the renderer can draw into (Renderer::beginOffscreen).
  static Texture2D* createRenderTarget(const std::string& name, int width, int height);
  // A picture of the frame, `width` × `height` pixels, that the renderer copies the frame into
  // (Renderer::copyFrame); drawn the same way up as any other picture.
  static Texture2D* createFrameCopy(const std::string& name, int width, int height);
  // A page that small pictures are placed in (placeInAtlas), its texels transparent until they
  // are uploaded.
  static Texture2D* createAtlasPage(const std::string& name, int width, int height);

  Kind getKind() const { return kind_; }
  const std::string& getName() const { return name_; }
  const std::string& getPath() const { return path_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Replaces the pixels of a Pixels texture (same layout as createWithPixels); the size may change.
  void setPixels(int width, int height, std::vector<uint8_t> rgba);

  // A picture file placed in an atlas page: its top-left texel lies at (x, y) of the page (rows
  // from the top), with a border of one texel all round that repeats its edges.
  void placeInAtlas(Texture2D* page, int x, int y);
  Texture2D* getAtlasPage() const { return atlasPage_.get(); }
  int getAtlasX() const { return atlasX_; }
  int getAtlasY() const { return atlasY_; }

  // --- GPU side, kept by the renderer ---------------------------------------------------
  uint32_t getGLName() const { return glName_; }
  void setGLName(uint32_t name) { glName_ = name; }
  // A render target's framebuffers: the plain one, and the one with its stencil buffer.
  uint32_t getFramebuffer() const { return framebuffer_; }
  uint32_t getClipFramebuffer() const { return clipFramebuffer_; }
  uint32_t getStencilBuffer() const { return stencilBuffer_; }
  void setRenderTargetBuffers(uint32_t framebuffer, uint32_t clipFramebuffer, uint32_t stencil) {
    framebuffer_ = framebuffer;
    clipFramebuffer_ = clipFramebuffer;
    stencilBuffer_ = stencil;
  }
  TextureGpuOwner* getGpuOwner() const { return gpuOwner_; }
  void setGpuOwner(TextureGpuOwner* owner) { gpuOwner_ = owner; }
  // The pixels waiting for upload (Pixels textures), emptied by takePendingPixels.
  bool hasPendingPixels() const { return pixelsDirty_; }
  std::vector<uint8_t> takePendingPixels();
  // The decoding under way for a picture file, until the renderer takes it to upload the pixels.
  bool hasPendingLoad() const { return pendingLoad_ != nullptr; }
  void setPendingLoad(std::shared_ptr<PictureLoad> load) { pendingLoad_ = std::move(load); }
  std::shared_ptr<PictureLoad> takePendingLoad() { return std::move(pendingLoad_); }
  // Whether the decoding under way has finished (false without one).
  bool isPendingLoadDone() const;
  // Whether the pixels are on the GPU: in the texture's own GPU object, or in its atlas page as
  // the page is now.
  bool isUploaded() const {
    if (atlasPage_) return atlasPage_->getGLName() != 0 && uploadedTo_ == atlasPage_->getRevision();
    return glName_ != 0;
  }
  // The picture went into its atlas page.
  void setUploadedToAtlas() { uploadedTo_ = atlasPage_ ? atlasPage_->getRevision() : 0; }
  // A picture file that could not be decoded is tried once only.
  bool hasLoadFailed() const { return loadFailed_; }
  void setLoadFailed() { loadFailed_ = true; }
  // Where the decoded picture is opaque and where it is empty (null until decoded).
  const PictureShape* getShape() const { return shape_.get(); }
  void setShape(std::shared_ptr<const PictureShape> shape) { shape_ = std::move(shape); }
  // A render target that has been drawn into at least once, or a frame copy the frame has been
  // copied into; each drawing or copy into it changes it.
  bool hasContent() const { return hasContent_; }
  void setHasContent() {
    hasContent_ = true;
    ++revision_;
  }
  // A render target, frame copy or atlas page whose GPU side is gone has lost what was put into
  // it.
  void loseContent() {
    hasContent_ = false;
    ++revision_;
  }
  // Counts the changes of what the texture shows (new pixels, drawing into a target).
  uint32_t getRevision() const { return revision_; }
  // Which texture this is, never the same for two textures of one run (an address can be).
  uint64_t getSerial() const { return serial_; }

 protected:
  Texture2D() = default;
  static uint64_t nextSerial();
  ~Texture2D() override;

  Kind kind_ = Kind::File;
  std::string name_;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  bool pixelsDirty_ = false;
  bool loadFailed_ = false;
  bool hasContent_ = false;
  uint32_t revision_ = 0;
  uint64_t serial_ = nextSerial();
  std::shared_ptr<const PictureShape> shape_;
  std::shared_ptr<PictureLoad> pendingLoad_;
  RefPtr<Texture2D> atlasPage_;
  int atlasX_ = 0;
  int atlasY_ = 0;
  // The page's revision when the picture went into it (a page that loses its GPU side changes).
  uint32_t uploadedTo_ = ~0u;
  uint32_t glName_ = 0;
  uint32_t framebuffer_ = 0;
  uint32_t clipFramebuffer_ = 0;
  uint32_t stencilBuffer_ = 0;
  TextureGpuOwner* gpuOwner_ = nullptr;
};

}  // namespace engine
