/*
 * Builds the union of discs row by row: add() cuts a disc into one span for each row it crosses,
 * and merge() joins that span with those it touches, keeping `spans_` equal to the number of spans
 * in all rows.
 */
#include "engine/scene/DotUnion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DotUnion::reset(float rowHeight) {
  rowHeight_ = rowHeight > 0 ? rowHeight : 1;
  rows_.clear();
  spans_ = 0;
}

bool DotUnion::fits(Vec2 centre, float radius) const {
  // Written this way round, a NaN radius also counts as no size.
  if (!(radius > 0)) return true;
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius)) return false;
  double limit = static_cast<double>(kRowLimit) * rowHeight_;
  return centre.y - radius > -limit && centre.y + radius < limit;
}

void DotUnion::add(Vec2 centre, float radius) {
  if (!(radius > 0) || !fits(centre, radius)) return;
  int first = static_cast<int>(std::floor((centre.y - radius) / rowHeight_));
  int last = static_cast<int>(std::floor((centre.y + radius) / rowHeight_));
  for (int row = first; row <= last; ++row) {
    double middle = (row + 0.5) * rowHeight_;
    double dy = middle - centre.y;
    double halfSquared = static_cast<double>(radius) * radius - dy * dy;
    // A row whose middle the disc does not reach gets nothing. With rows of 1 and a radius of 2.5
    // around 0, row 1 has its middle at 1.5 and a half width of sqrt(6.25 - 2.25) = 2, while row
    // 2, at 2.5, is skipped.
    if (halfSquared <= 0) continue;
    auto half = static_cast<float>(std::sqrt(halfSquared));
    merge(rows_[row], {centre.x - half, centre.x + half});
  }
}

void DotUnion::merge(std::vector<Span>& spans, Span added) {
  // Spans are kept apart and in order: the new one swallows every span it meets.
  auto first = std::lower_bound(spans.begin(), spans.end(), added.from,
                                [](const Span& s, float x) { return s.to < x; });
  auto last = first;
  while (last != spans.end() && last->from <= added.to) {
    added.from = std::min(added.from, last->from);
    added.to = std::max(added.to, last->to);
    ++last;
  }
  size_t swallowed = static_cast<size_t>(last - first);
  if (swallowed == 0) {
    spans.insert(first, added);
    ++spans_;
    return;
  }
  *first = added;
  spans.erase(first + 1, last);
  // One merged span stays in place of those swallowed, so swallowing three lowers the count by
  // two.
  spans_ -= swallowed - 1;
}

}  // namespace engine
