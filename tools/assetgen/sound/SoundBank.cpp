#include "tools/assetgen/sound/SoundBank.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/sound/Mp3Encoder.h"
#include "tools/assetgen/sound/Music.h"
#include "tools/assetgen/sound/Synth.h"
#include "tools/assetgen/sound/WavWriter.h"

namespace assetgen {
namespace {

constexpr int kEffectKbps = 96;
constexpr int kMusicKbps = 128;

// Every effect is mastered to one loudness, so that none is lost under the music or jumps out of
// it; the long ones, which run under the action for seconds, sit a little lower. The ceiling
// leaves room for the MP3 encoder's overshoot.
constexpr double kEffectRmsDb = -18.0;
constexpr double kLongEffectRmsDb = -20.5;
constexpr double kLongEffectSeconds = 3.0;
constexpr double kCeiling = 0.84;

Tone tone(double start, double length, double freq, double freqEnd, Wave wave, double gain,
          Envelope env) {
  Tone t;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.freqEnd = freqEnd;
  t.wave = wave;
  t.gain = gain;
  t.env = env;
  return t;
}

Noise noise(double start, double length, double gain, double centre, double centreEnd, double q,
            Envelope env, uint64_t seed) {
  Noise n;
  n.start = start;
  n.length = length;
  n.gain = gain;
  n.centre = centre;
  n.centreEnd = centreEnd;
  n.q = q;
  n.env = env;
  n.seed = seed;
  return n;
}

Sound finish(Synth& s) {
  s.master(s.seconds() > kLongEffectSeconds ? kLongEffectRmsDb : kEffectRmsDb, kCeiling);
  return s.take();
}

// A bright tick, as a fingertip on a plastic button.
Sound click() {
  Synth s(0.08);
  s.noise(noise(0, 0.01, 0.6, 4000, 0, 0.8, {0.0005, 0.002, 0.003}, 1));
  s.tone(tone(0, 0.07, 2100, 1500, Wave::Sine, 0.6, {0.001, 0.02, 0.01}));
  return finish(s);
}

// A heavier two-part switch: click down, click up, with a little body.
Sound switchClick() {
  Synth s(0.18);
  for (double t : {0.0, 0.06}) {
    s.noise(noise(t, 0.012, 0.6, 2500, 0, 0.9, {0.0005, 0.003, 0.004}, 2));
    s.tone(tone(t, 0.06, 1200, 800, Wave::Sine, 0.5, {0.001, 0.018, 0.01}));
  }
  s.tone(tone(0, 0.15, 140, 90, Wave::Sine, 0.5, {0.002, 0.05, 0.03}));
  return finish(s);
}

// A rising bloop ending in a chime: the big cheerful button.
Sound playButton() {
  Synth s(0.8);
  s.tone(tone(0, 0.14, 380, 950, Wave::Triangle, 0.6, {0.005, 0.0, 0.03}));
  s.bell(0.1, 1318.5, 0.35, 0.18);
  s.bell(0.16, 1975.5, 0.25, 0.15);
  return finish(s);
}

// A round pop, as a cork or a bubble.
Sound pop() {
  Synth s(0.25);
  s.tone(tone(0, 0.09, 320, 1250, Wave::Sine, 0.9, {0.002, 0.03, 0.02}));
  s.noise(noise(0, 0.015, 0.4, 3000, 0, 0.7, {0.0005, 0.004, 0.005}, 3));
  return finish(s);
}

// A swoosh that ends in a pop: a candy landing on the title screen.
Sound loadCandy() {
  Synth s(0.5);
  s.noise(noise(0, 0.3, 0.8, 500, 3500, 1.6, {0.2, 0.0, 0.08}, 4));
  s.tone(tone(0.28, 0.12, 400, 1100, Wave::Sine, 0.8, {0.002, 0.035, 0.03}));
  return finish(s);
}

// An ice cube clinking and plopping into juice.
Sound cubeDrop() {
  Synth s(0.55);
  for (double f : {2310.0, 3120.0, 4750.0})
    s.tone(tone(0, 0.45, f, 0, Wave::Sine, 0.15, {0.001, 0.1, 0.05}));
  s.tone(tone(0.05, 0.2, 520, 160, Wave::Sine, 0.6, {0.003, 0.08, 0.03}));
  s.noise(noise(0.05, 0.45, 0.6, 1800, 700, 0.8, {0.008, 0.15, 0.05}, 5));
  return finish(s);
}

// Sugar trickling: a shower of tiny grains over the hiss of the stream of them.
Sound sugar() {
  Synth s(0.7);
  Random r(6);
  for (int i = 0; i < 240; ++i) {
    double t = r.range(0, 0.55);
    double amp = 0.3 + 0.7 * r.next();
    s.noise(noise(t, 0.008, amp, r.range(3000, 8000), 0, 1.2, {0.0003, 0.0025, 0.002},
                  static_cast<uint64_t>(i + 10)));
  }
  s.noise(noise(0, 0.6, 0.3, 5000, 0, 0.7, {0.03, 0.0, 0.2}, 9));
  s.fadeOut(0.15);
  return finish(s);
}

// Two bell notes a fifth apart: a sparkle of success.
Sound itemSelect() {
  Synth s(0.8);
  s.bell(0, 1568.0, 0.4, 0.16);
  s.bell(0.07, 2093.0, 0.35, 0.18);
  s.noise(noise(0, 0.4, 0.08, 7000, 0, 1.0, {0.01, 0.1, 0.05}, 7));
  return finish(s);
}

// Air pushed past the ear: a quick whoosh sweeping up and down.
Sound whoosh(double length, double low, double high, uint64_t seed) {
  Synth s(length);
  s.noise(noise(0, length * 0.5, 0.9, low, high, 1.4, {length * 0.4, 0.0, 0.02}, seed));
  s.noise(noise(length * 0.45, length * 0.55, 0.9, high, low, 1.4, {0.01, length * 0.2, 0.05},
                seed + 1));
  return finish(s);
}

Sound menuMove() {
  Synth s(0.35);
  s.noise(noise(0, 0.3, 0.7, 700, 2200, 1.5, {0.12, 0.0, 0.12}, 8));
  s.tone(tone(0.22, 0.05, 1600, 0, Wave::Sine, 0.4, {0.001, 0.012, 0.01}));
  return finish(s);
}

// A magic sweep: a quick arpeggio of bells over a shimmer.
Sound backgroundChange() {
  Synth s(1.0);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) s.bell(i * 0.06, notes[i], 0.3, 0.2, -0.3 + 0.2 * i);
  s.noise(noise(0, 0.7, 0.15, 3000, 9000, 1.2, {0.1, 0.2, 0.2}, 9));
  return finish(s);
}

// A soft poof with a falling note: something vanishing.
Sound deleteItem() {
  Synth s(0.45);
  s.tone(tone(0, 0.3, 820, 210, Wave::Triangle, 0.6, {0.003, 0.1, 0.05}));
  s.noise(noise(0, 0.35, 0.7, 1200, 300, 0.7, {0.01, 0.08, 0.05}, 10));
  return finish(s);
}

// The blender motor spinning up, whirring with the blades in the juice, for the whole grind.
Sound mixer() {
  const double length = 6.6;
  Synth s(length);
  Tone motor = tone(0, length, 55, 0, Wave::Saw, 0.35, {0.05, 0.0, 0.3});
  motor.vibratoDepth = 0.03;
  motor.vibratoRate = 7;
  // Spin-up, then a steady speed.
  Tone spinUp = motor;
  spinUp.length = 0.5;
  spinUp.freqEnd = 98;
  spinUp.env = {0.05, 0.0, 0.05};
  s.tone(spinUp);
  Tone run = motor;
  run.start = 0.45;
  run.length = length - 0.45;
  run.freq = 98;
  run.env = {0.05, 0.0, 0.3};
  s.tone(run);
  Tone whine = run;
  whine.freq = 392;
  whine.wave = Wave::Sine;
  whine.gain = 0.12;
  s.tone(whine);
  s.noise(noise(0.2, length - 0.2, 0.45, 1300, 0, 0.6, {0.3, 0.0, 0.3}, 11));
  Random r(12);
  for (double t = 0.6; t < length - 0.4; t += r.range(0.06, 0.2))
    s.noise(noise(t, 0.05, 0.25, r.range(500, 900), 0, 2.0, {0.005, 0.015, 0.02},
                  static_cast<uint64_t>(t * 1000)));
  return finish(s);
}

// The fridge compressor humming through the freeze.
Sound freezing() {
  const double length = 10.5;
  Synth s(length);
  for (auto [f, g] : {std::pair{50.0, 0.5}, {100.0, 0.35}, {150.0, 0.18}, {200.0, 0.08}}) {
    Tone hum = tone(0, length, f, 0, Wave::Sine, g, {0.6, 0.0, 0.8});
    hum.vibratoDepth = 0.004;
    hum.vibratoRate = 0.7;
    s.tone(hum);
  }
  s.noise(noise(0, length, 0.25, 400, 0, 0.5, {0.6, 0.0, 0.8}, 13));
  s.noise(noise(0, length, 0.06, 5000, 0, 0.8, {1.0, 0.0, 1.0}, 14));
  return finish(s);
}

// A padded door shutting: low thump and the seal catching.
Sound fridgeDoor() {
  Synth s(0.45);
  s.tone(tone(0, 0.25, 95, 45, Wave::Sine, 0.9, {0.002, 0.06, 0.05}));
  s.noise(noise(0, 0.2, 0.7, 350, 150, 0.7, {0.002, 0.04, 0.05}, 15));
  s.noise(noise(0.03, 0.02, 0.35, 3000, 0, 1.0, {0.0005, 0.004, 0.005}, 16));
  return finish(s);
}

// A friendly two-note chime: the candy is frozen.
Sound fridgeEnd() {
  Synth s(1.6);
  s.bell(0, 1318.5, 0.45, 0.35);
  s.bell(0.45, 1046.5, 0.45, 0.45);
  return finish(s);
}

// A wood-block tick of the countdown, short enough never to overlap the next one.
Sound tick() {
  Synth s(0.09);
  s.tone(tone(0, 0.05, 1750, 1600, Wave::Sine, 0.8, {0.0005, 0.01, 0.01}));
  s.noise(noise(0, 0.008, 0.4, 3500, 0, 1.0, {0.0003, 0.002, 0.003}, 17));
  return finish(s);
}

// A springy boing: the candy bouncing out of the fridge.
Sound boing() {
  Synth s(0.7);
  Tone t = tone(0, 0.65, 260, 130, Wave::Triangle, 0.8, {0.003, 0.2, 0.05});
  t.vibratoDepth = 0.12;
  t.vibratoRate = 16;
  s.tone(t);
  return finish(s);
}

// A little brass "ta-da": pick-up note, then a bright major chord.
Sound greeting() {
  Synth s(1.3);
  for (double f : {392.0, 784.0}) s.tone(tone(0, 0.14, f, 0, Wave::Saw, 0.25, {0.01, 0.0, 0.03}));
  for (double f : {523.25, 659.25, 783.99, 1046.5}) {
    Tone t = tone(0.18, 1.0, f, 0, Wave::Saw, 0.18, {0.02, 0.5, 0.2});
    t.vibratoDepth = 0.006;
    t.vibratoRate = 5.5;
    s.tone(t);
  }
  s.bell(0.18, 2093.0, 0.12, 0.3);
  return finish(s);
}

// "A-haa!": a voiced vowel through the formants of "ah", the second part breathier and falling.
Sound aha() {
  const double length = 0.95;
  Synth voice(length);
  Tone first = tone(0.02, 0.22, 230, 300, Wave::Saw, 0.8, {0.02, 0.0, 0.04});
  Tone second = tone(0.36, 0.55, 310, 190, Wave::Saw, 0.8, {0.05, 0.0, 0.18});
  voice.tone(first);
  voice.tone(second);
  voice.noise(noise(0.28, 0.14, 0.5, 1500, 0, 0.5, {0.04, 0.0, 0.06}, 18));
  Sound dry = voice.take();
  // Shape the buzz through three "ah" formants.
  Synth s(length);
  struct Formant {
    double centre, q, gain;
  };
  const Formant formants[] = {{800, 5, 1.0}, {1200, 6, 0.6}, {2500, 8, 0.25}};
  for (const Formant& f : formants) {
    double g = std::tan(3.141592653589793 * f.centre / Sound::kRate), k = 1 / f.q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2, ic1 = 0, ic2 = 0;
    for (size_t i = 0; i < dry.samples.size(); ++i) {
      double v3 = dry.samples[i] - ic2;
      double v1 = a1 * ic1 + a2 * v3;
      double v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      s.addFrame(i, v1 * k * f.gain, 0);
    }
  }
  return finish(s);
}

// A crunchy bite: a cluster of crackles over a soft crunch.
Sound bite() {
  Synth s(0.34);
  Random r(19);
  for (int i = 0; i < 26; ++i) {
    double t = r.range(0, 0.22);
    s.noise(noise(t, 0.02, r.range(0.25, 0.5), r.range(1500, 5000), 0, 1.5, {0.0005, 0.004, 0.006},
                  static_cast<uint64_t>(200 + i)));
  }
  s.noise(noise(0, 0.34, 0.6, 700, 400, 0.7, {0.01, 0.15, 0.05}, 20));
  s.tone(tone(0, 0.1, 160, 90, Wave::Sine, 0.25, {0.002, 0.03, 0.02}));
  return finish(s);
}

// A camera shutter: the blade click, the mirror clack and a short wind-on whirr.
Sound camera() {
  Synth s(0.45);
  s.noise(noise(0, 0.02, 0.7, 5000, 0, 0.9, {0.0005, 0.005, 0.004}, 21));
  s.noise(noise(0.07, 0.04, 0.7, 2200, 0, 0.9, {0.0005, 0.01, 0.008}, 22));
  s.tone(tone(0.07, 0.05, 900, 600, Wave::Square, 0.2, {0.001, 0.015, 0.01}));
  Tone whirr = tone(0.14, 0.24, 420, 520, Wave::Saw, 0.4, {0.02, 0.0, 0.05});
  whirr.vibratoDepth = 0.05;
  whirr.vibratoRate = 40;
  s.tone(whirr);
  return finish(s);
}

// Thick liquid pouring into the mould: a gurgling stream with bubbles, long enough for the
// tallest mould.
Sound pouring() {
  const double length = 4.2;
  Synth s(length);
  s.noise(noise(0, length, 0.6, 900, 0, 0.6, {0.15, 0.0, 0.5}, 23));
  s.noise(noise(0, length, 0.2, 2600, 0, 1.2, {0.15, 0.0, 0.5}, 24));
  Random r(25);
  for (double t = 0.05; t < length - 0.3; t += r.range(0.04, 0.14)) {
    double f = r.range(260, 520);
    s.tone(tone(t, 0.05, f, f * 2.2, Wave::Sine, r.range(0.15, 0.35), {0.003, 0.015, 0.01}));
  }
  return finish(s);
}

const std::map<std::string, std::function<Sound()>, std::less<>>& recipes() {
  static const std::map<std::string, std::function<Sound()>, std::less<>> table = {
      {"Sounds/MusicHm.mp3", composeTheme},
      {"Sounds/click.mp3", click},
      {"Sounds/play_button.mp3", playButton},
      {"Sounds/cubeDrop.mp3", cubeDrop},
      {"Sounds/sugar.mp3", sugar},
      {"Sounds/itemPopOut.mp3", pop},
      {"Sounds/itemPopOut.wav", pop},
      {"Sounds/pouringLiquid.mp3", pouring},
      {"Sounds/bgChange.mp3", backgroundChange},
      {"Sounds/deleteItem.mp3", deleteItem},
      {"Sounds/loadCandy.wav", loadCandy},
      {"Sounds/click2.wav", switchClick},
      {"Sounds/mixer.wav", mixer},
      {"Sounds/decorItemSelect.wav", itemSelect},
      {"Sounds/dragShape.wav", [] { return whoosh(0.45, 600, 2600, 26); }},
      {"Sounds/freezing.wav", freezing},
      {"Sounds/fridge_close.wav", fridgeDoor},
      {"Sounds/fridge_end.wav", fridgeEnd},
      {"Sounds/time_count.wav", tick},
      {"Sounds/CandyOut.wav", boing},
      {"Sounds/decoScreenGreeting.wav", greeting},
      {"Sounds/menuMove.wav", menuMove},
      {"Sounds/ahaa.wav", aha},
      {"Sounds/bite.wav", bite},
      {"Sounds/camera.wav", camera},
  };
  return table;
}

}  // namespace

Sound synthesise(std::string_view name) {
  auto it = recipes().find(name);
  return it == recipes().end() ? Sound{} : it->second();
}

std::string renderSound(const Asset& asset) {
  Sound sound = synthesise(asset.name);
  if (sound.samples.empty()) return {};
  if (asset.type == AssetType::Wav) return encodeWav(sound);
  return encodeMp3(sound, sound.channels == 2 ? kMusicKbps : kEffectKbps);
}

}  // namespace assetgen
