// Follows the director's screen changes to tell which frames belong to a hand-over: from the
// frame in which a replacement is asked for (the new screen is usually made in it) to the frame
// that ends its transition, or that runs the new screen when there is none.
#pragma once

namespace engine {

class HandOverWatch {
 public:
  HandOverWatch();
  ~HandOverWatch();
  HandOverWatch(const HandOverWatch&) = delete;
  HandOverWatch& operator=(const HandOverWatch&) = delete;

  // Call once after each frame: whether that frame was part of a hand-over.
  bool frameEnded();

 private:
  int observer_ = 0;
  bool active_ = false;
  bool arrived_ = false;
};

}  // namespace engine
