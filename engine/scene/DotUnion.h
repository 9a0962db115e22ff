// The area a set of discs covers together, kept as spans along rows of one height: a disc adds
// its width at each row's middle to the rows it crosses, merged with what is there. Drawing the
// spans touches every covered point once, however many discs overlap it (the eating screen's
// bites pile up on the candy by the thousand).
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class DotUnion {
 public:
  struct Span {
    float from;
    float to;
  };

  // Rows this far from row 0 either way are as far as a union reaches.
  static constexpr int kRowLimit = 1 << 14;

  // Empties the union and sets the height of its rows (positive), in the discs' units.
  void reset(float rowHeight);
  float rowHeight() const { return rowHeight_; }
  // Whether a disc lies within the rows the union can hold; discs of no size always do.
  bool fits(Vec2 centre, float radius) const;
  // Adds a disc; one of no size, or one that does not fit, changes nothing.
  void add(Vec2 centre, float radius);
  bool empty() const { return rows_.empty(); }
  size_t spanCount() const { return spans_; }

  // f(bottom, top, from, to) for every span, rows from the bottom up, spans from left to right.
  template <class F>
  void forEachSpan(F&& f) const {
    for (const auto& [row, spans] : rows_) {
      float bottom = static_cast<float>(row) * rowHeight_;
      float top = static_cast<float>(row + 1) * rowHeight_;
      for (const Span& s : spans) f(bottom, top, s.from, s.to);
    }
  }

 private:
  void merge(std::vector<Span>& spans, Span added);

  float rowHeight_ = 1;
  std::map<int, std::vector<Span>> rows_;
  size_t spans_ = 0;
};

}  // namespace engine
