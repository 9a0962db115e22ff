/*
 * Composes a 16-second loop by mixing three independent passes into one Synth. Melody,
 * accompaniment and drums each work out absolute start times from kBeat and add to what is already
 * there, so their order does not matter. The closing steps do have an order: the overhang is
 * folded back, then the level is set, then the sound is moved out.
 */
#include "tools/assetgen/sound/Music.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/sound/Synth.h"

namespace assetgen {
namespace {

constexpr double kBeat = 0.5;  // seconds at 120 beats a minute
// Sets the buffer length and the drum pattern, while the other two passes simply run through their
// tables. So kMelody needs 8 bars and kChords 16 half bars to match.
constexpr int kBars = 8;

// Equal temperament around note 69 at 440 Hz; 12 steps double the frequency, so 81 gives 880 Hz.
double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Note {
  int pitch;     // MIDI note number
  double beats;  // length
};

// The melody, bar by bar (each bar four beats).
const std::vector<std::vector<Note>> kMelody = {
    {{72, 0.5}, {76, 0.5}, {79, 1}, {76, 0.5}, {79, 0.5}, {81, 1}},
    {{79, 1}, {74, 0.5}, {79, 0.5}, {71, 1}, {74, 1}},
    {{69, 0.5}, {72, 0.5}, {76, 1}, {72, 0.5}, {76, 0.5}, {81, 1}},
    {{81, 1}, {79, 0.5}, {77, 0.5}, {76, 1}, {72, 1}},
    {{72, 0.5}, {76, 0.5}, {79, 1}, {84, 0.5}, {83, 0.5}, {81, 1}},
    {{79, 1}, {77, 0.5}, {76, 0.5}, {74, 2}},
    {{77, 0.5}, {81, 0.5}, {84, 1}, {83, 0.5}, {79, 0.5}, {74, 1}},
    {{72, 1}, {76, 1}, {72, 2}},
};

// Chord tones for each half bar (root first).
const std::vector<std::vector<int>> kChords = {
    {48, 52, 55}, {48, 52, 55}, {43, 47, 50}, {43, 47, 50}, {45, 48, 52}, {45, 48, 52},
    {41, 45, 48}, {41, 45, 48}, {48, 52, 55}, {48, 52, 55}, {43, 47, 50}, {43, 47, 50},
    {41, 45, 48}, {43, 47, 50}, {48, 52, 55}, {48, 52, 55},
};

void melody(Synth& s) {
  double t = 0;
  for (const auto& bar : kMelody) {
    for (const Note& n : bar) {
      Tone lead;
      lead.start = t;
      // Leaves a small gap between notes: a half-beat note has 0.25 s and sounds for 0.23 s.
      lead.length = n.beats * kBeat * 0.92;
      lead.freq = hz(n.pitch);
      lead.wave = Wave::Square;
      lead.gain = 0.16;
      lead.env = {0.01, 0.45, 0.05};
      lead.vibratoDepth = 0.004;
      lead.vibratoRate = 5.5;
      s.tone(lead);
      Tone soft = lead;
      soft.wave = Wave::Triangle;
      soft.gain = 0.2;
      soft.freq = hz(n.pitch);
      s.tone(soft);
      // Advances by the full note value, not the shortened length, so the gaps never shift the
      // beat.
      t += n.beats * kBeat;
    }
  }
}

void accompaniment(Synth& s) {
  for (size_t half = 0; half < kChords.size(); ++half) {
    const std::vector<int>& chord = kChords[half];
    double start = static_cast<double>(half) * 2 * kBeat;
    // Bass: root on the beat, fifth on the off-beat.
    for (int beat = 0; beat < 2; ++beat) {
      Tone bass;
      bass.start = start + beat * kBeat;
      bass.length = kBeat * 0.9;
      // An octave below the root, then seven semitones up: root 48 gives notes 36 and 43.
      bass.freq = hz(chord[0] - 12 + (beat == 1 ? 7 : 0));
      bass.wave = Wave::Triangle;
      bass.gain = 0.32;
      bass.env = {0.005, 0.35, 0.05};
      s.tone(bass);
    }
    // A plucked arpeggio up the chord in eighths, swinging between the speakers.
    for (int step = 0; step < 4; ++step) {
      Tone pluck;
      pluck.start = start + step * kBeat / 2;
      pluck.length = kBeat * 0.9;
      // The fourth step wraps back to the root: 48, 52, 55 plays as 60, 64, 67, 60.
      pluck.freq = hz(chord[static_cast<size_t>(step % 3)] + 12);
      pluck.wave = Wave::Sine;
      pluck.gain = 0.13;
      pluck.env = {0.002, 0.18, 0.05};
      pluck.pan = step % 2 == 0 ? -0.45 : 0.45;
      s.tone(pluck);
      Tone shimmer = pluck;
      shimmer.freq *= 2;
      shimmer.gain = 0.04;
      s.tone(shimmer);
    }
  }
}

void drums(Synth& s) {
  const int beats = kBars * 4;
  for (int beat = 0; beat < beats; ++beat) {
    double t = beat * kBeat;
    if (beat % 2 == 0) {
      Tone kick;
      kick.start = t;
      kick.length = 0.18;
      kick.freq = 130;
      kick.freqEnd = 45;
      kick.gain = 0.55;
      kick.env = {0.001, 0.06, 0.02};
      s.tone(kick);
    } else {
      Noise clap;
      clap.start = t;
      clap.length = 0.16;
      clap.gain = 0.35;
      clap.env = {0.001, 0.045, 0.02};
      clap.centre = 1800;
      clap.q = 0.9;
      // Claps use the odd seeds 1 to 31 and hats 100 to 163, so no two hits share one.
      clap.seed = static_cast<uint64_t>(beat);
      s.noise(clap);
    }
    for (int half = 0; half < 2; ++half) {
      Noise hat;
      hat.start = t + half * kBeat / 2;
      hat.length = 0.05;
      hat.gain = half == 0 ? 0.12 : 0.18;
      hat.env = {0.001, 0.012, 0.01};
      hat.centre = 9000;
      hat.q = 0.8;
      hat.pan = 0.3;
      hat.seed = static_cast<uint64_t>(100 + beat * 2 + half);
      s.noise(hat);
    }
  }
}

}  // namespace

Sound composeTheme() {
  Synth s(kBars * 4 * kBeat, 2);
  melody(s);
  accompaniment(s);
  drums(s);
  // The last pluck starts at 15.75 s and lasts 0.45 s, so 0.2 s of it lands on the opening. This
  // precedes normalise() because the folded sound can raise the peak.
  s.wrapTail();
  s.normalise(0.8);
  return s.take();
}

}  // namespace assetgen
