/*
 * Draws nodes into an off-screen target supplied by an installed backend and saves the picture as
 * a PNG. Drawing goes between a begin and an end, and the target is made when first needed. A save
 * passes through two timers: the first reads the pictures back and queues the file writes, the
 * second collects the results and reports them. Saves requested before the first timer runs share
 * that pass.
 */
#include "engine/scene/RenderTexture.h"

#include <cctype>
#include <future>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Held as a plain pointer and not deleted here; it must stay valid for as long as it is installed.
RenderTexture::Backend* installedBackend = nullptr;
RenderTexture::SavedObserver& savedObserver() {
  static RenderTexture::SavedObserver observer;
  return observer;
}

// Case is ignored, so "a.PNG" passes, but a bare ".png" has no name before the extension and is
// refused.
bool hasPngExtension(const std::string& name) {
  constexpr std::string_view png = ".png";
  if (name.size() <= png.size()) return false;
  std::string tail = name.substr(name.size() - png.size());
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == png;
}

// One thread writes every save in turn, so that two saves of one name never write the same
// temporary file at once. It finishes what is queued before the process ends.
WorkerPool& fileWriter() {
  static WorkerPool writer(std::thread::hardware_concurrency() > 1 ? 1 : 0);
  return writer;
}

}  // namespace

// Carries one save from the pass that starts it to the timer that reports it. The future is read
// once, as get() leaves it without a result.
struct RenderTexture::Outcome {
  std::string fileName;
  std::string path;
  SaveCallback callback;
  // Empty once the file is written, else why it was not.
  std::future<std::string> error;
};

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
    // The new object still holds its initial reference, which has to be given up here because it
    // was not handed to the autorelease pool.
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
  // A failed creation is remembered, so it is warned about once and not tried again. A missing
  // backend is not remembered: a later call can still succeed after one is installed.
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
  // Set even when there is no target, so that begin and end stay paired; a nested begin is ignored
  // and the first end closes the drawing.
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
  // A renderer is set only after a target has begun, so target_ is not null here.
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
  // Starting from the parent's world transform puts the node at its place in the world, although
  // the visit does not begin at the root.
  node->visit(*targetRenderer_,
              parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
  // The first request schedules the pass; further ones join the list until it is taken, so three
  // saves in a row need one timer.
  bool scheduleNeeded = pendingSaves_.empty();
  pendingSaves_.push_back({fileName, isRGBA, std::move(callback)});
  if (!scheduleNeeded) return;
  // The frame timers keep this texture alive until its saves are reported; dropping them (a reset
  // of the director) hands the texture to the autorelease pool rather than destroying it inside
  // the scheduler.
  retain();
  // The deleter's autorelease balances the retain above. Each timer's closure holds a copy of this
  // pointer.
  std::shared_ptr<RenderTexture> keep(this, [](RenderTexture* texture) { texture->autorelease(); });
  // The timers' target is the pending list, not the node, so that pausing or cleaning up the
  // node (off stage) does not hold the save back.
  Director::getInstance().getScheduler()->scheduleOnce([keep](float) { keep->performSaves(keep); },
                                                       &pendingSaves_, 0, false,
                                                       "save" + std::to_string(savesScheduled_++));
}

void RenderTexture::performSaves(const std::shared_ptr<RenderTexture>& keep) {
  std::vector<PendingSave> requests;
  // Emptying the list first lets a save requested from now on see it empty and schedule its own
  // pass.
  requests.swap(pendingSaves_);
  std::string folder = FileUtils::getInstance().getWritablePath();
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (PendingSave& request : requests) outcomes.push_back(startSave(request, folder));
  Director::getInstance().getScheduler()->scheduleOnce(
      [keep, outcomes](float) {
        for (const std::shared_ptr<Outcome>& outcome : outcomes) {
          // Waits here if the file is not finished when the delay is over.
          std::string error = outcome->error.get();
          bool saved = error.empty();
          if (!saved)
            warn("RenderTexture: cannot save %s: %s", outcome->fileName.c_str(), error.c_str());
          if (saved && savedObserver()) savedObserver()(outcome->fileName);
          if (outcome->callback) outcome->callback(keep.get(), outcome->path, saved);
        }
      },
      &pendingSaves_, kSaveReportDelay, false, "saved" + std::to_string(savesScheduled_++));
}

// Reads the picture back at once on the calling thread and leaves the PNG writing to the file
// writer. Both the failure and the success path fill the promise, so the report gets an answer
// either way.
std::shared_ptr<RenderTexture::Outcome> RenderTexture::startSave(PendingSave& request,
                                                                 const std::string& folder) {
  auto outcome = std::make_shared<Outcome>();
  outcome->fileName = request.fileName;
  outcome->path = folder + request.fileName;
  outcome->callback = std::move(request.callback);
  auto written = std::make_shared<std::promise<std::string>>();
  outcome->error = written->get_future();
  auto picture = std::make_shared<Image>();
  std::string error;
  Target* t = nullptr;
  // The name is tested before the target is asked for, so a wrong extension does not cause one to
  // be created.
  if (!hasPngExtension(request.fileName))
    error = "only PNG pictures are written";
  else if (!(t = target()))
    error = installedBackend ? "the renderer has no target for it" : "no renderer to draw it";
  else if (!t->readPicture(request.withAlpha, *picture, error) && error.empty())
    error = "the renderer could not read it back";
  if (!error.empty()) {
    written->set_value(error);
    return outcome;
  }
  // The job shares ownership of the promise and the picture and copies the path, so it does not
  // depend on this texture or this call.
  fileWriter().post([written, picture, path = outcome->path] {
    std::string why;
    written->set_value(picture->savePng(path, why) ? std::string() : why);
  });
  return outcome;
}

}  // namespace engine
