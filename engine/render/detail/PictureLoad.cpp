#include "PictureLoad.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/WorkerPool.h"

namespace engine {

std::shared_ptr<PictureLoad> PictureLoad::start(WorkerPool& pool, std::string path,
                                                std::shared_ptr<const PictureShape> shape,
                                                bool bordered) {
  auto load = later(std::move(path), std::move(shape), bordered);
  pool.post([load] { load->run(); });
  return load;
}

std::shared_ptr<PictureLoad> PictureLoad::later(std::string path,
                                                std::shared_ptr<const PictureShape> shape,
                                                bool bordered) {
  return std::make_shared<PictureLoad>(std::move(path), std::move(shape), bordered);
}

namespace {

// The picture one texel larger all round, its edge texels repeated: what clamped sampling reads
// beyond the edges, so that filtering in an atlas page reads what it would read alone.
void addBorder(Image& image) {
  int w = image.width(), h = image.height();
  int bw = w + 2, bh = h + 2;
  std::vector<uint8_t> out(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4);
  const uint8_t* in = image.pixels().data();
  for (int y = 0; y < bh; ++y) {
    int sy = std::clamp(y - 1, 0, h - 1);
    for (int x = 0; x < bw; ++x) {
      int sx = std::clamp(x - 1, 0, w - 1);
      std::memcpy(&out[(static_cast<size_t>(y) * bw + x) * 4],
                  &in[(static_cast<size_t>(sy) * w + sx) * 4], 4);
    }
  }
  image.assign(bw, bh, std::move(out));
}

}  // namespace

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
  if (decoded && bordered_) addBorder(image_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    decoded_ = decoded;
    state_ = State::Done;
  }
  done_.notify_all();
}

bool PictureLoad::isDone() {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Done;
}

bool PictureLoad::finish() {
  run();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return state_ == State::Done; });
  return decoded_;
}

}  // namespace engine
