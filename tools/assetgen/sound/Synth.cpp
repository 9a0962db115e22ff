/*
 * Renders tones and filtered noise sample by sample and mixes them into one buffer. tone() and
 * noise() shape each sample with level() and hand it to addFrame(), which adds it to sound_ or,
 * past the end, to tail_; bell() is a stack of tones. fadeOut(), normalise() and master() work on
 * sound_ as it stands, so they belong after the layers they should affect. The overhang in tail_
 * joins the sound through wrapTail(), and take() comes last because it moves the buffer away.
 */
#include "tools/assetgen/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "tools/assetgen/Random.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The stages multiply, and the release lies inside the length. With {0.01, 0.45, 0.05} and length
// 0.23, t = 0.205 gives exp(-0.195 / 0.45) * 0.5, about 0.32. A stage set to zero is skipped.
double level(const Envelope& e, double t, double length) {
  double v = e.attack > 0 && t < e.attack ? t / e.attack : 1.0;
  // Decay is a time constant: the level falls to about 37 % in that time, not to silence.
  if (e.decay > 0 && t > e.attack) v *= std::exp(-(t - e.attack) / e.decay);
  if (e.release > 0 && t > length - e.release) v *= std::max(0.0, (length - t) / e.release);
  return v;
}

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from aliasing.
double polyBlep(double phase, double step) {
  // Phase is in cycles from 0 up to 1 and step is cycles per sample. The correction runs from -1
  // to 0 just after the wrap and from 0 to 1 just before it.
  if (phase < step) {
    double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

double oscillator(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Starts at -1, not 0, so a triangle tone needs an attack to begin without a click.
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square: {
      double v = phase < 0.5 ? 1 : -1;
      // A square jumps twice a cycle, up at 0 and down at 0.5, hence a second correction half a
      // cycle away with the opposite sign.
      v += polyBlep(phase, step);
      v -= polyBlep(std::fmod(phase + 0.5, 1.0), step);
      return v * 0.7;
    }
    case Wave::Saw:
      return (2 * phase - 1 - polyBlep(phase, step)) * 0.7;
  }
  return 0;
}

// Topology-preserving state-variable filter; its band-pass output stays stable up to Nyquist.
class BandPass {
 public:
  double process(double in, double centre, double q) {
    // The tangent grows without bound towards half the sample rate, so the centre is capped at
    // 19,845 Hz.
    double g = std::tan(std::numbers::pi * std::min(centre, Sound::kRate * 0.45) / Sound::kRate);
    double k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = in - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both states are updated only after v1 and v2 have been computed from the old ones; they
    // carry the filter from one sample to the next.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // Scaling by k keeps the gain at the centre at 1 whatever q is, so a narrower band is not a
    // louder one there.
    return v1 * k;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

double rmsOf(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The gain each frame may have so that no sample passes `ceiling`: the lowest gain any frame
// within the look-ahead needs, eased in over half of it and let go slowly after the peak, so a
// transient is turned down smoothly rather than clipped.
std::vector<float> limiterGain(const std::vector<float>& samples, size_t channels, double ceiling) {
  const size_t frames = samples.size() / channels;
  // 88 frames, or 2 ms, to each side.
  const size_t reach = static_cast<size_t>(0.002 * Sound::kRate);
  const double release = 1 - std::exp(-1.0 / (0.06 * Sound::kRate));
  std::vector<float> need(frames, 1.0f);
  for (size_t i = 0; i < frames; ++i) {
    // One gain serves all channels of a frame, so limiting does not shift the stereo balance.
    float loudest = 0;
    for (size_t c = 0; c < channels; ++c)
      loudest = std::max(loudest, std::abs(samples[i * channels + c]));
    if (loudest > ceiling) need[i] = static_cast<float>(ceiling / loudest);
  }
  // Sliding minimum over [i - reach, i + reach].
  std::vector<float> low(frames);
  // Holds frame indices whose needs rise from front to back, so the front is the window's minimum.
  // Each frame enters and leaves at most once, which keeps the pass linear.
  std::deque<size_t> window;
  for (size_t i = 0; i < frames + reach; ++i) {
    if (i < frames) {
      while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
      window.push_back(i);
    }
    if (i < reach) continue;
    size_t centre = i - reach;
    while (window.front() + reach < centre) window.pop_front();
    low[centre] = need[window.front()];
  }
  // A moving average over half the reach never rises above the need of its centre frame, since
  // every minimum it averages already covers that frame.
  const size_t half = reach / 2;
  std::vector<float> gain(frames);
  double sum = 0;
  for (size_t i = 0; i < frames + half; ++i) {
    if (i < frames) sum += low[i];
    if (i >= 2 * half + 1 && i - 2 * half - 1 < frames) sum -= low[i - 2 * half - 1];
    if (i < half) continue;
    size_t centre = i - half;
    // The window is 89 frames wide but is cut off at the ends, so the sum is divided by the frames
    // really in it: 45 at frame 0.
    size_t first = centre >= half ? centre - half : 0, last = std::min(frames - 1, centre + half);
    gain[centre] = static_cast<float>(sum / static_cast<double>(last - first + 1));
  }
  float held = 1;
  for (size_t i = 0; i < frames; ++i) {
    // Drops at once with the gain but recovers only about 0.04 % of the missing part per frame, a
    // time constant of 60 ms.
    held = std::min(gain[i], static_cast<float>(held + (1 - held) * release));
    gain[i] = held;
  }
  return gain;
}

}  // namespace

Synth::Synth(double seconds, int channels) {
  sound_.channels = channels;
  sound_.samples.assign(static_cast<size_t>(seconds * Sound::kRate) * static_cast<size_t>(channels),
                        0.0f);
}

void Synth::addFrame(size_t frame, double value, double pan) {
  size_t frames = sound_.frames();
  auto put = [&](std::vector<float>& buffer, size_t index, double v) {
    if (index >= buffer.size()) buffer.resize(index + 1, 0.0f);
    buffer[index] += static_cast<float>(v);
  };
  size_t channels = static_cast<size_t>(sound_.channels);
  // Frames past the end are counted from zero again in tail_: with 705,600 frames, frame 705,700
  // becomes tail frame 100. Only tail_ ever grows in put().
  std::vector<float>& buffer = frame < frames ? sound_.samples : tail_;
  size_t base = (frame < frames ? frame : frame - frames) * channels;
  if (channels == 1) {
    put(buffer, base, value);
    return;
  }
  // Constant-power panning: the centre gives each channel the value unchanged, and a full turn to
  // one side gives that side 1.41 times the value and the other none. Mono ignores pan.
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  put(buffer, base, value * std::cos(angle) * std::numbers::sqrt2);
  put(buffer, base + 1, value * std::sin(angle) * std::numbers::sqrt2);
}

void Synth::tone(const Tone& t) {
  size_t first = static_cast<size_t>(std::max(0.0, t.start) * Sound::kRate);
  size_t count = static_cast<size_t>(t.length * Sound::kRate);
  double phase = 0;
  double ratio = t.freqEnd > 0 ? t.freqEnd / t.freq : 1.0;
  for (size_t i = 0; i < count; ++i) {
    double time = static_cast<double>(i) / Sound::kRate;
    // The glide is even in pitch, not in hertz: halfway from 130 to 45 Hz it is at about 76 Hz. A
    // zero length never gets here, since count is then 0.
    double f = t.freq * std::pow(ratio, time / t.length);
    if (t.vibratoDepth > 0) f *= 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * time);
    double step = f / Sound::kRate;
    addFrame(first + i, t.gain * level(t.env, time, t.length) * oscillator(t.wave, phase, step),
             t.pan);
    // Accumulating the phase keeps the wave continuous while the frequency moves, and the wrap
    // keeps it in the range oscillator() expects.
    phase = std::fmod(phase + step, 1.0);
  }
}

void Synth::bell(double start, double freq, double gain, double decay, double pan) {
  constexpr double kRatios[] = {1.0, 2.0, 2.76, 5.4, 8.93};
  constexpr double kLevels[] = {1.0, 0.55, 0.4, 0.22, 0.12};
  constexpr double kDecays[] = {1.0, 0.7, 0.5, 0.3, 0.2};
  for (size_t i = 0; i < std::size(kRatios); ++i) {
    Tone t;
    t.start = start;
    t.freq = freq * kRatios[i];
    t.gain = gain * kLevels[i];
    t.env = {0.002, decay * kDecays[i], 0.02};
    // Five time constants bring a partial below 1 % before it ends. Higher partials are shorter as
    // well as quieter, so the bell mellows as it rings.
    t.length = decay * kDecays[i] * 5;
    t.pan = pan;
    tone(t);
  }
}

void Synth::noise(const Noise& n) {
  size_t first = static_cast<size_t>(std::max(0.0, n.start) * Sound::kRate);
  size_t count = static_cast<size_t>(n.length * Sound::kRate);
  Random random(n.seed);
  // A new filter and generator for each call keep one noise from depending on those before it.
  BandPass filter;
  double ratio = n.centreEnd > 0 ? n.centreEnd / n.centre : 1.0;
  for (size_t i = 0; i < count; ++i) {
    double time = static_cast<double>(i) / Sound::kRate;
    double centre = n.centre * std::pow(ratio, time / n.length);
    double v = filter.process(random.range(-1, 1), centre, n.q);
    addFrame(first + i, n.gain * level(n.env, time, n.length) * v, n.pan);
  }
}

void Synth::normalise(double peak) {
  float loudest = 0;
  for (float s : sound_.samples) loudest = std::max(loudest, std::abs(s));
  // Silence has no peak to scale by, and dividing by it must be avoided.
  if (loudest <= 0) return;
  float scale = static_cast<float>(peak) / loudest;
  for (float& s : sound_.samples) s *= scale;
}

void Synth::master(double rmsDb, double ceiling) {
  const double target = std::pow(10.0, rmsDb / 20);
  // Each pass starts again from this copy, so limiting is never applied on top of earlier
  // limiting.
  const std::vector<float> dry = sound_.samples;
  double level = rmsOf(dry);
  if (level <= 0) return;
  const size_t channels = static_cast<size_t>(sound_.channels);
  // Limiting takes a little off the level, so the drive is raised until the result is on target.
  double drive = target / level;
  // Stops within 0.02 dB of the target or after 12 passes. Each pass ends with the limiter, so the
  // ceiling takes precedence when the target cannot be reached.
  for (int pass = 0; pass < 12; ++pass) {
    for (size_t i = 0; i < dry.size(); ++i) sound_.samples[i] = static_cast<float>(dry[i] * drive);
    std::vector<float> gain = limiterGain(sound_.samples, channels, ceiling);
    for (size_t i = 0; i < sound_.samples.size(); ++i) sound_.samples[i] *= gain[i / channels];
    double reached = rmsOf(sound_.samples);
    if (std::abs(20 * std::log10(reached / target)) < 0.02) break;
    drive *= target / reached;
  }
}

void Synth::fadeOut(double seconds) {
  size_t frames = sound_.frames();
  size_t fade = std::min(frames, static_cast<size_t>(seconds * Sound::kRate));
  size_t channels = static_cast<size_t>(sound_.channels);
  for (size_t i = 0; i < fade; ++i) {
    size_t frame = frames - fade + i;
    // Runs from 1 down to 1 / fade, so the last frame is nearly but not quite silent. With fade at
    // 0 the loop does not run and nothing is divided by it.
    float g = static_cast<float>(fade - i) / static_cast<float>(fade);
    for (size_t c = 0; c < channels; ++c) sound_.samples[frame * channels + c] *= g;
  }
}

void Synth::wrapTail() {
  for (size_t i = 0; i < tail_.size() && i < sound_.samples.size(); ++i)
    sound_.samples[i] += tail_[i];
  // Clearing keeps a second call from adding the same overhang again; whatever exceeds the sound's
  // own length is dropped here.
  tail_.clear();
}

Sound Synth::take() { return std::move(sound_); }

}  // namespace assetgen
