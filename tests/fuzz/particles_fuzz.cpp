// Particle definitions: our plist dialect, then the emitter's reading of it. A definition the
// readers accept must give an emitter the simulation can run: finite numbers, a known emitter
// kind, a particle count within the limit, known blend factors.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/PlistReader.h"
#include "tests/fuzz/FuzzTarget.h"

using engine::ParticleSystemConfig;

namespace {

bool finite(const engine::Color4F& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Passes two lone values and a closed range: 0x0302 and 0x0308 pass, while 2 and 0x0309 fail.
bool blendFactor(uint32_t f) { return f == 0 || f == 1 || (f >= 0x0300 && f <= 0x0308); }

void checkAccepted(const ParticleSystemConfig& c) {
  FUZZ_CHECK(c.maxParticles >= 0 && c.maxParticles <= ParticleSystemConfig::kMaxParticlesLimit);
  FUZZ_CHECK(c.emitterType == ParticleSystemConfig::EmitterType::Gravity ||
             c.emitterType == ParticleSystemConfig::EmitterType::Radius);
  // NaN fails this comparison but infinity passes it, so life is also in the finite list below.
  FUZZ_CHECK(c.life >= 0);
  // Apart from life, these may be negative; they need only be finite. The list is kept by hand, so
  // a float field added to the config goes unchecked until it is named here.
  for (float v : {c.duration,
                  c.angle,
                  c.angleVariance,
                  c.life,
                  c.lifeVariance,
                  c.startSize,
                  c.startSizeVariance,
                  c.finishSize,
                  c.finishSizeVariance,
                  c.rotationStart,
                  c.rotationStartVariance,
                  c.rotationEnd,
                  c.rotationEndVariance,
                  c.positionVariance.x,
                  c.positionVariance.y,
                  c.speed,
                  c.speedVariance,
                  c.gravity.x,
                  c.gravity.y,
                  c.radialAcceleration,
                  c.radialAccelerationVariance,
                  c.tangentialAcceleration,
                  c.tangentialAccelerationVariance,
                  c.startRadius,
                  c.startRadiusVariance,
                  c.finishRadius,
                  c.finishRadiusVariance,
                  c.rotatePerSecond,
                  c.rotatePerSecondVariance})
    FUZZ_CHECK(std::isfinite(v));
  FUZZ_CHECK(finite(c.startColor) && finite(c.startColorVariance) && finite(c.finishColor) &&
             finite(c.finishColorVariance));
  FUZZ_CHECK(blendFactor(c.blendSource) && blendFactor(c.blendDestination));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The view borrows the input without a terminating zero, so only its size marks the end.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PlistDictionary plist;
  std::string error;
  if (!engine::PlistReader::parse(text, plist, error)) {
    // Entries read before the error must not remain: a refusal leaves the dictionary empty.
    FUZZ_CHECK(plist.empty());
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // get_if gives null for values of other kinds, so only numbers are tested.
  for (const auto& [key, value] : plist)
    if (const double* d = std::get_if<double>(&value)) FUZZ_CHECK(std::isfinite(*d));

  ParticleSystemConfig config;
  // A marker outside the accepted range, which starts at 0. After a refusal it must still be -7;
  // after an acceptance that never set the count, checkAccepted() aborts on it.
  config.maxParticles = -7;
  // Emptied so that the check after a refusal sees only a reason given by fromPlist(), not text
  // left by parse().
  error.clear();
  if (ParticleSystemConfig::fromPlist(plist, config, error)) {
    checkAccepted(config);
  } else {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(config.maxParticles == -7);
  }
  return 0;
}
