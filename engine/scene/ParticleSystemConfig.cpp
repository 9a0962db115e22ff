/*
 * Turns the key/value pairs of a parsed definition into an emitter configuration, accepted as a
 * whole or not at all. A small reader looks up one key after another and converts its value into a
 * local configuration; the first failure is remembered and turns the later lookups into no-ops.
 * Once the keys are read, the blend factors and the lifespan are checked, and the finished result
 * is moved to the caller.
 */
#include "engine/scene/ParticleSystemConfig.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Keeps references to the dictionary and to the caller's error string, so it must not outlive
// either. An absent key leaves its output untouched, which is how the configuration's defaults
// survive.
class Reader {
 public:
  Reader(const PlistDictionary& plist, std::string& error) : plist_(plist), error_(error) {}

  bool ok() const { return ok_; }

  void number(const char* key, float& out) {
    double value = 0;
    if (!numberValue(key, value)) return;
    // Tested before the narrowing, because converting a double beyond the float range is
    // undefined: 1e39 is refused here, 1e38 fits.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
      fail(std::string(key) + " out of range: " + std::to_string(value));
      return;
    }
    out = static_cast<float>(value);
  }

  // A whole number within [low, high]; `required` makes a left-out key an error.
  void whole(const char* key, long low, long high, bool required, long& out) {
    double value = 0;
    if (!numberValue(key, value)) {
      // False with ok_ still set means the key is absent; a value of the wrong kind has already
      // failed with its own reason, which must not be replaced.
      if (required && ok_ && !plist_.contains(key)) fail(std::string("no ") + key);
      return;
    }
    // A number written as 3.0 passes as 3, while 2.5 is refused for its fraction. Both bounds are
    // inclusive.
    if (value != std::floor(value) || value < static_cast<double>(low) ||
        value > static_cast<double>(high)) {
      fail(std::string(key) + " out of range: " + std::to_string(value));
      return;
    }
    out = static_cast<long>(value);
  }

  void text(const char* key, std::string& out) {
    auto it = plist_.find(key);
    if (it == plist_.end() || !ok_) return;
    if (const auto* s = std::get_if<std::string>(&it->second))
      out = *s;
    else
      fail(std::string(key) + " is not a string");
  }

  void colour(const char* prefix, Color4F& out) {
    std::string p(prefix);
    number((p + "Red").c_str(), out.r);
    number((p + "Green").c_str(), out.g);
    number((p + "Blue").c_str(), out.b);
    number((p + "Alpha").c_str(), out.a);
  }

 private:
  bool numberValue(const char* key, double& out) {
    auto it = plist_.find(key);
    if (it == plist_.end() || !ok_) return false;
    if (const auto* d = std::get_if<double>(&it->second)) {
      out = *d;
      return true;
    }
    fail(std::string(key) + " is not a number");
    return false;
  }

  void fail(std::string reason) {
    ok_ = false;
    error_ = std::move(reason);
  }

  const PlistDictionary& plist_;
  std::string& error_;
  bool ok_ = true;
};

bool isBlendFactor(long value) {
  // ZERO, ONE and SRC_COLOR .. SRC_ALPHA_SATURATE.
  return value == 0 || value == 1 || (value >= 0x0300 && value <= 0x0308);
}

}  // namespace

bool ParticleSystemConfig::fromPlist(const PlistDictionary& plist, ParticleSystemConfig& out,
                                     std::string& error) {
  // Filled apart from `out`, which therefore keeps its old contents when a value is refused.
  ParticleSystemConfig c;
  Reader r(plist, error);
  long count = 0;
  r.whole("maxParticles", 0, kMaxParticlesLimit, true, count);
  c.maxParticles = static_cast<int>(count);
  long type = 0;
  r.whole("emitterType", 0, 1, false, type);
  // The reader has let through 0 or 1, or left the initial 0 after a failure, so the cast lands on
  // a declared enumerator.
  c.emitterType = static_cast<EmitterType>(type);
  r.number("duration", c.duration);

  r.number("angle", c.angle);
  r.number("angleVariance", c.angleVariance);
  r.number("particleLifespan", c.life);
  r.number("particleLifespanVariance", c.lifeVariance);
  r.number("startParticleSize", c.startSize);
  r.number("startParticleSizeVariance", c.startSizeVariance);
  r.number("finishParticleSize", c.finishSize);
  r.number("finishParticleSizeVariance", c.finishSizeVariance);
  r.number("rotationStart", c.rotationStart);
  r.number("rotationStartVariance", c.rotationStartVariance);
  r.number("rotationEnd", c.rotationEnd);
  r.number("rotationEndVariance", c.rotationEndVariance);
  r.number("sourcePositionVariancex", c.positionVariance.x);
  r.number("sourcePositionVariancey", c.positionVariance.y);
  r.colour("startColor", c.startColor);
  r.colour("startColorVariance", c.startColorVariance);
  r.colour("finishColor", c.finishColor);
  r.colour("finishColorVariance", c.finishColorVariance);

  r.number("speed", c.speed);
  r.number("speedVariance", c.speedVariance);
  r.number("gravityx", c.gravity.x);
  r.number("gravityy", c.gravity.y);
  r.number("radialAcceleration", c.radialAcceleration);
  r.number("radialAccelVariance", c.radialAccelerationVariance);
  r.number("tangentialAcceleration", c.tangentialAcceleration);
  r.number("tangentialAccelVariance", c.tangentialAccelerationVariance);

  r.number("maxRadius", c.startRadius);
  r.number("maxRadiusVariance", c.startRadiusVariance);
  r.number("minRadius", c.finishRadius);
  r.number("minRadiusVariance", c.finishRadiusVariance);
  r.number("rotatePerSecond", c.rotatePerSecond);
  r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);

  // Seeded with the defaults, so a file without these keys passes the factor check below with 1
  // and 0x0303.
  long source = c.blendSource;
  long destination = c.blendDestination;
  r.whole("blendFuncSource", 0, 0xffff, false, source);
  r.whole("blendFuncDestination", 0, 0xffff, false, destination);
  r.text("textureFileName", c.textureFileName);
  // Must come before the checks below, which would otherwise overwrite the reader's reason with
  // their own.
  if (!r.ok()) return false;

  // The range given to the reader is wider than the set of known factors: 0x0309 gets through it
  // and is refused here, reported in decimal as 777.
  for (long factor : {source, destination}) {
    if (!isBlendFactor(factor)) {
      error = "unknown blend factor " + std::to_string(factor);
      return false;
    }
  }
  // Zero is accepted, and is also what a left-out lifespan gives.
  if (c.life < 0) {
    error = "negative particle lifespan";
    return false;
  }
  c.blendSource = static_cast<uint32_t>(source);
  c.blendDestination = static_cast<uint32_t>(destination);
  out = std::move(c);
  return true;
}

}  // namespace engine
