#include "engine/scene/RenderTexture.h"

#include <cctype>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

RenderTexture::Backend* installedBackend = nullptr;
RenderTexture::SavedObserver& savedObserver() {
  static RenderTexture::SavedObserver observer;
  return observer;
}

bool hasPngExtension(const std::string& name) {
  constexpr std::string_view png = ".png";
  if (name.size() <= png.size()) return false;
  std::string tail = name.substr(name.size() - png.size());
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == png;
}

}  // namespace

void RenderTexture::setBackend(Backend* backend) { installedBackend = backend; }

RenderTexture::Backend* RenderTexture::getBackend() { return installedBackend; }

void RenderTexture::setSavedObserver(SavedObserver observer) {
  savedObserver() = std::move(observer);
}

RenderTexture::RenderTexture() { anchor_ = {0.5f, 0.5f}; }

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
  auto* texture = new RenderTexture();
  if (!texture->initWithSize(width, height)) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool RenderTexture::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0 || !Node::init()) return false;
  width_ = width;
  height_ = height;
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
  return true;
}

RenderTexture::Target* RenderTexture::target() {
  if (target_ || targetFailed_ || !installedBackend) return target_.get();
  target_ = installedBackend->createTarget(width_, height_);
  if (!target_) {
    targetFailed_ = true;
    warn("RenderTexture: the renderer could not make a %dx%d target", width_, height_);
  }
  return target_.get();
}

void RenderTexture::begin() { beginDrawing(nullptr); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  Color4F color{r, g, b, a};
  beginDrawing(&color);
}

void RenderTexture::beginDrawing(const Color4F* clearColor) {
  if (drawing_) return;
  drawing_ = true;
  if (Target* t = target()) {
    Director& director = Director::getInstance();
    targetRenderer_ =
        &t->begin(Rect{director.getVisibleOrigin(), director.getVisibleSize()}, clearColor);
  }
}

void RenderTexture::end() {
  if (!drawing_) return;
  drawing_ = false;
  if (targetRenderer_) target_->end();
  targetRenderer_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::renderNode(Node* node) {
  if (!node || !drawing_ || !targetRenderer_) return;
  Node* parent = node->getParent();
  node->visit(*targetRenderer_,
              parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
  bool scheduleNeeded = pendingSaves_.empty();
  pendingSaves_.push_back({fileName, isRGBA, std::move(callback)});
  if (!scheduleNeeded) return;
  // The frame timer keeps this texture alive until it has run; dropping the timer (a reset of the
  // director) hands the texture to the autorelease pool rather than destroying it inside the
  // scheduler.
  retain();
  std::shared_ptr<RenderTexture> keep(this, [](RenderTexture* texture) { texture->autorelease(); });
  // The timer's target is the pending list, not the node, so that pausing or cleaning up the
  // node (off stage) does not hold the save back.
  Director::getInstance().getScheduler()->scheduleOnce([keep](float) { keep->performSaves(); },
                                                       &pendingSaves_, 0, false,
                                                       "save" + std::to_string(savesScheduled_++));
}

void RenderTexture::performSaves() {
  std::vector<PendingSave> requests;
  requests.swap(pendingSaves_);
  std::string folder = FileUtils::getInstance().getWritablePath();
  for (PendingSave& request : requests) {
    std::string path = folder + request.fileName;
    std::string error;
    bool saved = save(request, path, error);
    if (!saved) warn("RenderTexture: cannot save %s: %s", request.fileName.c_str(), error.c_str());
    if (saved && savedObserver()) savedObserver()(request.fileName);
    if (request.callback) request.callback(this, path, saved);
  }
}

bool RenderTexture::save(const PendingSave& request, const std::string& path, std::string& error) {
  if (!hasPngExtension(request.fileName)) {
    error = "only PNG pictures are written";
    return false;
  }
  Target* t = target();
  if (!t) {
    error = installedBackend ? "the renderer has no target for it" : "no renderer to draw it";
    return false;
  }
  return t->savePng(path, request.withAlpha, error);
}

}  // namespace engine
