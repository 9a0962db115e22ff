#include "AtlasPacker.h"

#include <string>

namespace engine {
namespace {

// A shelf takes pictures up to this much shorter than itself, so little height goes to waste.
constexpr int kShelfSlack = 4;

}  // namespace

void AtlasPacker::clear() {
  page_.reset();
  shelves_.clear();
}

bool AtlasPacker::fit(int w, int h, int& x, int& y) {
  for (Shelf& shelf : shelves_) {
    if (h > shelf.height || h + kShelfSlack * 4 < shelf.height || shelf.x + w > pageSize_)
      continue;
    x = shelf.x;
    y = shelf.y;
    shelf.x += w;
    return true;
  }
  int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  if (top + h > pageSize_ || w > pageSize_) return false;
  shelves_.push_back({top, h, w});
  x = 0;
  y = top;
  return true;
}

bool AtlasPacker::place(Texture2D* picture) {
  int w = picture->getPixelsWide();
  int h = picture->getPixelsHigh();
  if (w <= 0 || h <= 0 || w > largest_ || h > largest_) return false;
  // Nothing left on the page being filled: it starts again.
  if (page_ && page_->getReferenceCount() == 1) shelves_.clear();
  int x = 0, y = 0;
  if (!page_ || !fit(w + 2, h + 2, x, y)) {
    page_ = Texture2D::createAtlasPage("atlas" + std::to_string(++pages_), pageSize_, pageSize_);
    shelves_.clear();
    if (!fit(w + 2, h + 2, x, y)) return false;
  }
  picture->placeInAtlas(page_.get(), x + 1, y + 1);
  return true;
}

}  // namespace engine
