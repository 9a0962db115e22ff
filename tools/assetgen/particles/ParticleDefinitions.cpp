/*
 * Turns two constant emitter descriptions into property-list XML held in a string.
 * particleDefinition() picks an emitter by file name, entries() flattens it into an ordered list
 * of keys and values, and toPlist() writes one key and one value element per entry. The C++ type
 * of a value travels in the variant and decides its XML tag, so no separate table of types has to
 * be kept in step with the keys.
 */
#include "tools/assetgen/particles/ParticleDefinitions.h"

#include <cstdio>
#include <variant>
#include <vector>

namespace assetgen {
namespace {

// GL blend factors, as the renderer takes them.
constexpr int kSrcAlpha = 0x0302;
// With this pair a particle's alpha weighs it against what lies behind it, so the finishColor
// alpha of 0.0 in both emitters fades particles to nothing.
constexpr int kOneMinusSrcAlpha = 0x0303;

using Value = std::variant<double, int, std::string>;
struct Entry {
  const char* key;
  Value value;
};

// In both emitters base plus variance stays within 1 for each channel, as in the balloon's green:
// 0.55 + 0.45 = 1.0.
struct Rgba {
  double r, g, b, a;
};

// Designated initialisers must follow this member order, and a member left out of one becomes
// zero. A new member also needs a row in entries(), or it never reaches the plist.
struct Emitter {
  // Being an int, this comes out as an integer element; the double members come out as real even
  // when whole, as the angle 90 does.
  int maxParticles;
  double duration;
  double angle, angleVariance;
  double speed, speedVariance;
  double gravityX, gravityY;
  double radialAcceleration, tangentialAcceleration;
  double lifespan, lifespanVariance;
  double startSize, startSizeVariance, finishSize, finishSizeVariance;
  double rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
  double sourceVarianceX, sourceVarianceY;
  Rgba startColor, startColorVariance, finishColor, finishColorVariance;
  // Must not be null, because entries() builds a std::string from it.
  const char* texture;
};

// Gold and white stars flung out in every direction, shrinking and fading as they fall.
const Emitter kStarBurst{
    .maxParticles = 120,
    .duration = 0.25,
    .angle = 90,
    .angleVariance = 180,
    .speed = 240,
    .speedVariance = 110,
    .gravityX = 0,
    .gravityY = -160,
    .radialAcceleration = -60,
    .tangentialAcceleration = 30,
    .lifespan = 0.5,
    .lifespanVariance = 0.2,
    .startSize = 42,
    .startSizeVariance = 14,
    .finishSize = 10,
    .finishSizeVariance = 4,
    .rotationStart = 0,
    .rotationStartVariance = 180,
    .rotationEnd = 360,
    .rotationEndVariance = 180,
    .sourceVarianceX = 10,
    .sourceVarianceY = 10,
    .startColor = {1.0, 0.86, 0.32, 1.0},
    .startColorVariance = {0.0, 0.14, 0.5, 0.0},
    .finishColor = {1.0, 0.55, 0.8, 0.0},
    .finishColorVariance = {0.0, 0.3, 0.2, 0.0},
    .texture = "Star_particle.png",
};

// A handful of balloons in every colour, drifting up and fading at the end of their lives.
const Emitter kBalloonBurst{
    .maxParticles = 40,
    .duration = 0.3,
    .angle = 90,
    .angleVariance = 70,
    .speed = 170,
    .speedVariance = 60,
    .gravityX = 0,
    .gravityY = 110,
    .radialAcceleration = 0,
    .tangentialAcceleration = 0,
    .lifespan = 0.5,
    .lifespanVariance = 0.2,
    .startSize = 44,
    .startSizeVariance = 12,
    .finishSize = 38,
    .finishSizeVariance = 8,
    .rotationStart = 0,
    .rotationStartVariance = 20,
    .rotationEnd = 0,
    .rotationEndVariance = 30,
    .sourceVarianceX = 24,
    .sourceVarianceY = 12,
    .startColor = {0.85, 0.55, 0.6, 1.0},
    .startColorVariance = {0.15, 0.45, 0.4, 0.0},
    .finishColor = {0.85, 0.55, 0.6, 0.0},
    .finishColorVariance = {0.15, 0.45, 0.4, 0.0},
    .texture = "Balloon_particle.png",
};

// Row order is the order of the keys in the output. The emitter type and the two blend factors are
// the same for both emitters, so they are set here and not stored in Emitter.
std::vector<Entry> entries(const Emitter& e) {
  return {
      {"maxParticles", e.maxParticles},
      {"duration", e.duration},
      {"emitterType", 0},
      {"angle", e.angle},
      {"angleVariance", e.angleVariance},
      {"speed", e.speed},
      {"speedVariance", e.speedVariance},
      {"gravityx", e.gravityX},
      {"gravityy", e.gravityY},
      {"radialAcceleration", e.radialAcceleration},
      {"tangentialAcceleration", e.tangentialAcceleration},
      {"particleLifespan", e.lifespan},
      {"particleLifespanVariance", e.lifespanVariance},
      {"startParticleSize", e.startSize},
      {"startParticleSizeVariance", e.startSizeVariance},
      {"finishParticleSize", e.finishSize},
      {"finishParticleSizeVariance", e.finishSizeVariance},
      {"rotationStart", e.rotationStart},
      {"rotationStartVariance", e.rotationStartVariance},
      {"rotationEnd", e.rotationEnd},
      {"rotationEndVariance", e.rotationEndVariance},
      {"sourcePositionVariancex", e.sourceVarianceX},
      {"sourcePositionVariancey", e.sourceVarianceY},
      {"startColorRed", e.startColor.r},
      {"startColorGreen", e.startColor.g},
      {"startColorBlue", e.startColor.b},
      {"startColorAlpha", e.startColor.a},
      {"startColorVarianceRed", e.startColorVariance.r},
      {"startColorVarianceGreen", e.startColorVariance.g},
      {"startColorVarianceBlue", e.startColorVariance.b},
      {"startColorVarianceAlpha", e.startColorVariance.a},
      {"finishColorRed", e.finishColor.r},
      {"finishColorGreen", e.finishColor.g},
      {"finishColorBlue", e.finishColor.b},
      {"finishColorAlpha", e.finishColor.a},
      {"finishColorVarianceRed", e.finishColorVariance.r},
      {"finishColorVarianceGreen", e.finishColorVariance.g},
      {"finishColorVarianceBlue", e.finishColorVariance.b},
      {"finishColorVarianceAlpha", e.finishColorVariance.a},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha},
      {"textureFileName", std::string(e.texture)},
  };
}

std::string toPlist(const Emitter& e) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  char number[64];
  for (const Entry& entry : entries(e)) {
    out += "  <key>";
    out += entry.key;
    out += "</key>\n  ";
    if (const double* d = std::get_if<double>(&entry.value)) {
      // Six significant digits without trailing zeros: 0.25 gives "0.25" and 240.0 gives "240".
      // Even with sign and exponent the result is far shorter than the buffer.
      std::snprintf(number, sizeof number, "%.6g", *d);
      out += std::string("<real>") + number + "</real>\n";
    } else if (const int* i = std::get_if<int>(&entry.value)) {
      out += "<integer>" + std::to_string(*i) + "</integer>\n";
    } else {
      // Double and int are ruled out by now, so std::get cannot throw; a fourth alternative in
      // Value would need its own branch. The text goes in unescaped, so it must hold no ampersand
      // or less-than sign.
      out += "<string>" + std::get<std::string>(entry.value) + "</string>\n";
    }
  }
  out += "</dict>\n</plist>\n";
  return out;
}

}  // namespace

// The whole name must match, case included.
std::string particleDefinition(std::string_view name) {
  if (name == "Star_expolosion.plist") return toPlist(kStarBurst);
  if (name == "balloon.plist") return toPlist(kBalloonBurst);
  return {};
}

}  // namespace assetgen
