// An off-screen picture that nodes are drawn into and that can be saved as a PNG file. The
// pixels come from the renderer through a small backend it installs (setBackend): a target per
// render texture that draws, and that reads its pixels back. In runs without a renderer the
// bookkeeping still happens: saves report failure through their callback and the log.
//
// The texture covers the whole visible design area, stretched to its pixel size. It shows
// nothing on stage itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Renderer;

class RenderTexture : public Node {
 public:
  // The renderer's side of one render texture.
  class Target {
   public:
    virtual ~Target() = default;
    // Drawing through the returned renderer goes into the target until end(). `worldRect`
    // (design units) covers the whole target; `clearColor`, when given, first fills it.
    virtual Renderer& begin(const Rect& worldRect, const Color4F* clearColor) = 0;
    virtual void end() = 0;
    // What the target holds, premultiplied, top row first; opaque throughout when not
    // `withAlpha` (the colour it shows over black). False with a reason otherwise.
    virtual bool readPicture(bool withAlpha, Image& picture, std::string& error) = 0;
  };

  // What the renderer installs so that render textures have pixels.
  class Backend {
   public:
    virtual ~Backend() = default;
    // A target of width × height pixels; null when it cannot be made.
    virtual std::unique_ptr<Target> createTarget(int width, int height) = 0;
  };

  // Not owned; null (no renderer) by default. Targets are made on first use.
  static void setBackend(Backend* backend);
  static Backend* getBackend();

  // Called once per save with the file's full path and whether it was written.
  using SaveCallback =
      std::function<void(RenderTexture* texture, const std::string& fullPath, bool saved)>;

  // Hears every picture saved by any render texture: the file name as asked for (relative to the
  // writable folder) after it was written. For the trace and tests.
  using SavedObserver = std::function<void(const std::string& fileName)>;
  static void setSavedObserver(SavedObserver observer);

  // Null when a side is not positive.
  static RenderTexture* create(int width, int height);
  bool initWithSize(int width, int height);
  std::string getDescription() const override { return "RenderTexture"; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }

  // Nodes given to renderNode() between begin() and end() are drawn into the texture.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  bool isDrawing() const { return drawing_; }
  // Fills the whole texture with one colour.
  void clear(float r, float g, float b, float a);
  // Draws `node` and its subtree as they stand on stage (through the node's parents); ignored
  // outside begin() and end().
  void renderNode(Node* node);

  // Saves the texture as a PNG named `fileName` in the writable folder, with an alpha channel
  // when `isRGBA`; an older file of that name is replaced. Only ".png" names are written. The
  // pixels are read at the next frame and the file compressed and written by a worker, so that
  // no frame waits for it; the outcome (callback, observer, log) follows kSaveReportDelay of game
  // time after that frame, whatever the worker's speed, so that runs replay alike. Saves are
  // written and reported in the order they were asked for. The texture stays alive until its
  // saves have been reported.
  void saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = nullptr);
  // Long enough for a phone-sized photo to be compressed in the background.
  static constexpr float kSaveReportDelay = 0.1f;

  RenderTexture();

 protected:
  ~RenderTexture() override;

 private:
  struct PendingSave {
    std::string fileName;
    bool withAlpha = true;
    SaveCallback callback;
  };
  struct Outcome;

  // The renderer's target, made on first use; null without a renderer.
  Target* target();
  void beginDrawing(const Color4F* clearColor);
  void performSaves(const std::shared_ptr<RenderTexture>& keep);
  // Reads one save's pixels and has them written; what it came to is known once the outcome's
  // error is ready.
  std::shared_ptr<Outcome> startSave(PendingSave& request, const std::string& folder);

  int width_ = 0;
  int height_ = 0;
  bool drawing_ = false;
  Renderer* targetRenderer_ = nullptr;
  std::unique_ptr<Target> target_;
  bool targetFailed_ = false;
  std::vector<PendingSave> pendingSaves_;
  unsigned savesScheduled_ = 0;
};

}  // namespace engine
