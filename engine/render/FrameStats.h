// Frame timings of a run: how long each frame spent advancing the game and drawing it, and how
// many draw calls it took. Summarised as percentiles for the runner's statistics line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  // One frame: milliseconds spent updating and rendering, and the draw calls it made.
  void addFrame(double updateMs, double renderMs, unsigned drawCalls);
  void clear();

  size_t frames() const { return update_.size(); }
  // Nearest-rank percentile (0..100) of the update or render times; 0 with no frames.
  double updatePercentile(double percent) const;
  double renderPercentile(double percent) const;
  // The longest whole frame (update plus render).
  double frameMax() const;
  unsigned drawCallsMax() const;
  // Peak resident memory of the process so far, in megabytes.
  static double peakRssMb();

  // "stats: frames=N update_ms_p50=A update_ms_p99=B render_ms_p50=C render_ms_p99=D
  // frame_ms_max=E draw_calls_max=F peak_rss_mb=G"
  std::string summary() const;

 private:
  std::vector<double> update_;
  std::vector<double> render_;
  std::vector<unsigned> drawCalls_;
};

}  // namespace engine
