/*
 * Collects one sample per frame and works out every figure from the whole list when asked, so
 * adding a frame stays cheap and the summary does the sorting. Only the first frame's time is
 * taken as frames arrive, measured from launch_, which the constructor and clear() set. Memory and
 * CPU time come from the system and cover the whole process, whatever clear() forgot.
 */
#include "engine/render/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

double percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The rank counts from 1, the index from 0: of 10 values, 50 percent is rank 5 and index 4, and
  // 99 percent rounds 9.9 up to rank 10, the largest. Percent 0 gives rank 0, which is taken as
  // the smallest.
  double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * values.size());
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

double wholeFrame(const FrameSample& frame) { return frame.updateMs + frame.renderMs; }

}  // namespace

FrameStats::FrameStats() : launch_(std::chrono::steady_clock::now()) {}

void FrameStats::addFrame(const FrameSample& frame) {
  // Has to be tested before the push, and reads the clock now, so the first sample should be added
  // as soon as its frame ends.
  if (frames_.empty())
    firstFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch_)
            .count();
  frames_.push_back(frame);
}

void FrameStats::clear() {
  frames_.clear();
  firstFrameMs_ = 0;
  launch_ = std::chrono::steady_clock::now();
}

double FrameStats::updatePercentile(double percent) const {
  std::vector<double> values;
  values.reserve(frames_.size());
  for (const FrameSample& f : frames_) values.push_back(f.updateMs);
  return percentile(std::move(values), percent);
}

double FrameStats::renderPercentile(double percent) const {
  std::vector<double> values;
  values.reserve(frames_.size());
  for (const FrameSample& f : frames_) values.push_back(f.renderMs);
  return percentile(std::move(values), percent);
}

double FrameStats::frameMax() const {
  double longest = 0;
  for (const FrameSample& f : frames_) longest = std::max(longest, wholeFrame(f));
  return longest;
}

unsigned FrameStats::drawCallsMax() const {
  unsigned most = 0;
  for (const FrameSample& f : frames_) most = std::max(most, f.drawCalls);
  return most;
}

double FrameStats::cpuMsPerFrame() const {
  if (frames_.empty()) return 0;
  double total = 0;
  for (const FrameSample& f : frames_) total += f.cpuMs;
  return total / static_cast<double>(frames_.size());
}

size_t FrameStats::framesOverBudget() const {
  size_t over = 0;
  // Starts at 1 to leave out the first frame. The limit is 16.67 ms, so 10 + 6.5 is within it and
  // 10 + 7 is over.
  for (size_t i = 1; i < frames_.size(); ++i)
    if (wholeFrame(frames_[i]) > kFrameBudgetMs) ++over;
  return over;
}

double FrameStats::handOverMax() const {
  double longest = 0;
  for (const FrameSample& f : frames_)
    if (f.handingOver) longest = std::max(longest, wholeFrame(f));
  return longest;
}

double FrameStats::peakRssMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  // Takes ru_maxrss as kilobytes, the unit on Linux: 204800 becomes 200.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double FrameStats::processCpuMs() {
  timespec now{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string FrameStats::summary() const {
  char line[384];
  // The arguments must keep the order of the names in the format; snprintf cuts off a line too
  // long for the buffer.
  std::snprintf(line, sizeof line,
                "stats: frames=%zu update_ms_p50=%.3f update_ms_p99=%.3f render_ms_p50=%.3f "
                "render_ms_p99=%.3f frame_ms_max=%.3f draw_calls_max=%u peak_rss_mb=%.1f "
                "cpu_ms_per_frame=%.3f first_frame_ms=%.3f frames_over_16ms=%zu "
                "handover_ms_max=%.3f",
                frames(), updatePercentile(50), updatePercentile(99), renderPercentile(50),
                renderPercentile(99), frameMax(), drawCallsMax(), peakRssMb(), cpuMsPerFrame(),
                firstFrameMs(), framesOverBudget(), handOverMax());
  return line;
}

}  // namespace engine
