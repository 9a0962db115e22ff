#include "PictureLoad.h"

#include "engine/base/WorkerPool.h"

namespace engine {

std::shared_ptr<PictureLoad> PictureLoad::start(WorkerPool& pool, std::string path,
                                                std::shared_ptr<const PictureShape> shape) {
  auto load = later(std::move(path), std::move(shape));
  pool.post([load] { load->run(); });
  return load;
}

std::shared_ptr<PictureLoad> PictureLoad::later(std::string path,
                                                std::shared_ptr<const PictureShape> shape) {
  return std::make_shared<PictureLoad>(std::move(path), std::move(shape));
}

void PictureLoad::run() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Running;
  }
  // Only this thread touches the picture until the state says it is done.
  bool decoded = image_.load(path_);
  if (decoded && !shape_)
    shape_ = std::make_shared<const PictureShape>(
        PictureShape::analyse(image_.width(), image_.height(), image_.pixels().data()));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    decoded_ = decoded;
    state_ = State::Done;
  }
  done_.notify_all();
}

bool PictureLoad::finish() {
  run();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return state_ == State::Done; });
  return decoded_;
}

}  // namespace engine
