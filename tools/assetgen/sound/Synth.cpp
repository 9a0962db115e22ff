#include "tools/assetgen/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Random.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double level(const Envelope& e, double t, double length) {
  double v = e.attack > 0 && t < e.attack ? t / e.attack : 1.0;
  if (e.decay > 0 && t > e.attack) v *= std::exp(-(t - e.attack) / e.decay);
  if (e.release > 0 && t > length - e.release) v *= std::max(0.0, (length - t) / e.release);
  return v;
}

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from aliasing.
double polyBlep(double phase, double step) {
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
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square: {
      double v = phase < 0.5 ? 1 : -1;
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
    double g = std::tan(std::numbers::pi * std::min(centre, Sound::kRate * 0.45) / Sound::kRate);
    double k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = in - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return v1 * k;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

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
  std::vector<float>& buffer = frame < frames ? sound_.samples : tail_;
  size_t base = (frame < frames ? frame : frame - frames) * channels;
  if (channels == 1) {
    put(buffer, base, value);
    return;
  }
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
    double f = t.freq * std::pow(ratio, time / t.length);
    if (t.vibratoDepth > 0) f *= 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * time);
    double step = f / Sound::kRate;
    addFrame(first + i, t.gain * level(t.env, time, t.length) * oscillator(t.wave, phase, step),
             t.pan);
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
    t.length = decay * kDecays[i] * 5;
    t.pan = pan;
    tone(t);
  }
}

void Synth::noise(const Noise& n) {
  size_t first = static_cast<size_t>(std::max(0.0, n.start) * Sound::kRate);
  size_t count = static_cast<size_t>(n.length * Sound::kRate);
  Random random(n.seed);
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
  if (loudest <= 0) return;
  float scale = static_cast<float>(peak) / loudest;
  for (float& s : sound_.samples) s *= scale;
}

void Synth::fadeOut(double seconds) {
  size_t frames = sound_.frames();
  size_t fade = std::min(frames, static_cast<size_t>(seconds * Sound::kRate));
  size_t channels = static_cast<size_t>(sound_.channels);
  for (size_t i = 0; i < fade; ++i) {
    size_t frame = frames - fade + i;
    float g = static_cast<float>(fade - i) / static_cast<float>(fade);
    for (size_t c = 0; c < channels; ++c) sound_.samples[frame * channels + c] *= g;
  }
}

void Synth::wrapTail() {
  for (size_t i = 0; i < tail_.size() && i < sound_.samples.size(); ++i)
    sound_.samples[i] += tail_[i];
  tail_.clear();
}

Sound Synth::take() { return std::move(sound_); }

}  // namespace assetgen
