// Frame timings of a run: how long each frame spent advancing the game and drawing it, what CPU
// it cost over all the process's threads (a software rasteriser's included), how many draw calls
// it took and whether it belonged to a hand-over between screens. Summarised for the runner's
// statistics line.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One frame as a back end measured it.
struct FrameSample {
  double updateMs = 0;  // wall time advancing the game, with the touches it was given
  double renderMs = 0;  // wall time drawing, until the frame is finished where that can be known
  unsigned drawCalls = 0;
  double cpuMs = 0;  // CPU time of the whole process since the previous frame ended
  bool handingOver = false;  // from a screen replacement request to the end of its transition
};

class FrameStats {
 public:
  // The budget of one frame at 60 frames a second.
  static constexpr double kFrameBudgetMs = 1000.0 / 60;

  // Launch is taken to start now (first_frame_ms counts from here).
  FrameStats();

  void addFrame(const FrameSample& frame);
  // Forgets the frames; launch starts again now.
  void clear();

  size_t frames() const { return frames_.size(); }
  // Nearest-rank percentile (0..100) of the update or render times; 0 with no frames.
  double updatePercentile(double percent) const;
  double renderPercentile(double percent) const;
  // The longest whole frame (update plus render).
  double frameMax() const;
  unsigned drawCallsMax() const;
  // Process CPU time per frame, averaged over the frames.
  double cpuMsPerFrame() const;
  // Wall time from launch to the end of the first frame; 0 with no frames.
  double firstFrameMs() const { return firstFrameMs_; }
  // Frames after the first whose whole wall time went over the frame budget.
  size_t framesOverBudget() const;
  // The longest whole frame of any hand-over; 0 without one.
  double handOverMax() const;
  // Peak resident memory of the process so far, in megabytes.
  static double peakRssMb();
  // CPU time the process has used so far over all its threads, in milliseconds.
  static double processCpuMs();

  // "stats: frames=N update_ms_p50=A update_ms_p99=B render_ms_p50=C render_ms_p99=D
  // frame_ms_max=E draw_calls_max=F peak_rss_mb=G cpu_ms_per_frame=H first_frame_ms=I
  // frames_over_16ms=J handover_ms_max=K"
  std::string summary() const;

 private:
  std::chrono::steady_clock::time_point launch_;
  double firstFrameMs_ = 0;
  std::vector<FrameSample> frames_;
};

}  // namespace engine
