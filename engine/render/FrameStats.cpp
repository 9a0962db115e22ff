#include "engine/render/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

double percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * values.size());
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

void FrameStats::addFrame(double updateMs, double renderMs, unsigned drawCalls) {
  update_.push_back(updateMs);
  render_.push_back(renderMs);
  drawCalls_.push_back(drawCalls);
}

void FrameStats::clear() {
  update_.clear();
  render_.clear();
  drawCalls_.clear();
}

double FrameStats::updatePercentile(double percent) const { return percentile(update_, percent); }

double FrameStats::renderPercentile(double percent) const { return percentile(render_, percent); }

double FrameStats::frameMax() const {
  double longest = 0;
  for (size_t i = 0; i < update_.size(); ++i) longest = std::max(longest, update_[i] + render_[i]);
  return longest;
}

unsigned FrameStats::drawCallsMax() const {
  return drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end());
}

double FrameStats::peakRssMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string FrameStats::summary() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "stats: frames=%zu update_ms_p50=%.3f update_ms_p99=%.3f render_ms_p50=%.3f "
                "render_ms_p99=%.3f frame_ms_max=%.3f draw_calls_max=%u peak_rss_mb=%.1f",
                frames(), updatePercentile(50), updatePercentile(99), renderPercentile(50),
                renderPercentile(99), frameMax(), drawCallsMax(), peakRssMb());
  return line;
}

}  // namespace engine
