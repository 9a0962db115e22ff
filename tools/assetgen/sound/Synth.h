// A small additive and subtractive synthesiser writing into one mono or stereo track: tones with
// pitch glides and vibrato, filtered noise with sweeping cut-offs, grains, and a final level pass.
#pragma once

#include <cstdint>

#include "tools/assetgen/sound/Sound.h"

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

// Amplitude shape of one event: a linear rise over `attack` seconds, then an exponential fall
// with time constant `decay` (0 = hold at full level); `release` seconds of linear fade end it.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double release = 0.01;
};

struct Tone {
  double start = 0;     // seconds
  double length = 0.1;  // seconds
  double freq = 440;    // Hz at the start
  double freqEnd = 0;   // Hz at the end (exponential glide); 0 = no glide
  Wave wave = Wave::Sine;
  double gain = 0.5;
  Envelope env;
  double vibratoDepth = 0;  // fraction of the frequency
  double vibratoRate = 5;   // Hz
  double pan = 0;           // -1 left .. 1 right (stereo tracks)
};

struct Noise {
  double start = 0;
  double length = 0.1;
  double gain = 0.5;
  Envelope env;
  // Band-pass centre in Hz at the start and the end (exponential sweep) and its sharpness.
  double centre = 1000;
  double centreEnd = 0;
  double q = 0.7;
  double pan = 0;
  uint64_t seed = 1;
};

class Synth {
 public:
  Synth(double seconds, int channels = 1);

  void tone(const Tone& t);
  // A tone with the partials of a struck bell (inharmonic, higher ones dying faster).
  void bell(double start, double freq, double gain, double decay, double pan = 0);
  void noise(const Noise& n);
  // Scales the track so its loudest sample reaches `peak`.
  void normalise(double peak = 0.89);
  // Brings the whole track to an RMS level (dB of full scale) and holds every sample under
  // `ceiling` with a look-ahead limiter, so sounds of any shape come out equally loud.
  void master(double rmsDb, double ceiling);
  // Fades the last `seconds` of the track out.
  void fadeOut(double seconds);
  // Folds anything written past the end back onto the start, so the track loops seamlessly.
  void wrapTail();

  double seconds() const { return sound_.seconds(); }
  Sound take();

  // Mixes one sample into the track at a frame, panned on stereo tracks.
  void addFrame(size_t frame, double value, double pan);

 private:
  Sound sound_;
  std::vector<float> tail_;
};

}  // namespace assetgen
