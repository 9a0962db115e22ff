// Places small pictures in atlas pages, row after row on shelves. Only the page being filled is
// held here; a full page lives for as long as pictures placed in it do, and the page being filled
// starts again from empty once none of its pictures is left.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class AtlasPacker {
 public:
  // Pages are `pageSize` texels square; pictures up to `largest` texels either way go in them.
  AtlasPacker(int pageSize, int largest) : pageSize_(pageSize), largest_(largest) {}

  // Places the picture (with its one-texel border) and tells it where; false when it is too big
  // for a page.
  bool place(Texture2D* picture);
  void clear();

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  bool fit(int w, int h, int& x, int& y);

  int pageSize_;
  int largest_;
  RefPtr<Texture2D> page_;
  std::vector<Shelf> shelves_;
  int pages_ = 0;
};

}  // namespace engine
