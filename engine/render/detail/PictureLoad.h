// A picture file being decoded (and measured, when no shape was shipped for it) off the main
// thread, from the moment its texture is made until the renderer uploads it. The renderer's
// finish() takes the work over on the calling thread when no worker has begun it yet.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "PictureShape.h"
#include "engine/render/Image.h"

namespace engine {

class WorkerPool;

class PictureLoad {
 public:
  // Queues the decoding of the file at `path` on `pool`; `shape` is the picture's shipped shape,
  // or null to measure it from the decoded pixels. A `bordered` picture (one for an atlas page)
  // comes out one texel larger all round, its edge texels repeated.
  static std::shared_ptr<PictureLoad> start(WorkerPool& pool, std::string path,
                                            std::shared_ptr<const PictureShape> shape,
                                            bool bordered);
  // The same, decoded when finish() is called.
  static std::shared_ptr<PictureLoad> later(std::string path,
                                            std::shared_ptr<const PictureShape> shape,
                                            bool bordered);

  // Waits for the decoding, or does it; false when the file cannot be decoded.
  bool finish();
  // Whether finish() would return at once.
  bool isDone();
  // After finish(): the pixels and the shape.
  const Image& image() const { return image_; }
  const std::shared_ptr<const PictureShape>& shape() const { return shape_; }

  PictureLoad(std::string path, std::shared_ptr<const PictureShape> shape, bool bordered)
      : path_(std::move(path)), shape_(std::move(shape)), bordered_(bordered) {}

 private:
  enum class State { Queued, Running, Done };
  // Decodes if no one else has begun.
  void run();

  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  bool decoded_ = false;
  std::string path_;
  Image image_;
  std::shared_ptr<const PictureShape> shape_;
  bool bordered_ = false;
};

}  // namespace engine
