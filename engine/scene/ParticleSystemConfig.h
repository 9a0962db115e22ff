// What a particle definition file says about an emitter. Sizes and speeds are in design units,
// angles in degrees, times in seconds, colours as 0..1 components. Keys a file leaves out read
// as 0, except the blend factors, which default to premultiplied "over".
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/PlistReader.h"

namespace engine {

struct ParticleSystemConfig {
  enum class EmitterType { Gravity = 0, Radius = 1 };

  // A size of -1 at the finish keeps each particle at its start size.
  static constexpr float kFinishSizeEqualsStart = -1;
  // A finish radius of -1 keeps each particle at its start radius.
  static constexpr float kFinishRadiusEqualsStart = -1;
  // The most particles one emitter may keep; a larger count marks a damaged file.
  static constexpr int kMaxParticlesLimit = 100000;

  // Fills `out` from a parsed definition; false with a reason when a value is missing, of the
  // wrong kind or out of range.
  static bool fromPlist(const PlistDictionary& plist, ParticleSystemConfig& out,
                        std::string& error);

  int maxParticles = 0;
  // Seconds of emission after a (re)start; negative emits for ever.
  float duration = 0;
  EmitterType emitterType = EmitterType::Gravity;

  float angle = 0;
  float angleVariance = 0;
  float life = 0;
  float lifeVariance = 0;
  float startSize = 0;
  float startSizeVariance = 0;
  float finishSize = 0;
  float finishSizeVariance = 0;
  float rotationStart = 0;
  float rotationStartVariance = 0;
  float rotationEnd = 0;
  float rotationEndVariance = 0;
  Vec2 positionVariance;
  Color4F startColor{0, 0, 0, 0};
  Color4F startColorVariance{0, 0, 0, 0};
  Color4F finishColor{0, 0, 0, 0};
  Color4F finishColorVariance{0, 0, 0, 0};

  // Gravity emitters.
  float speed = 0;
  float speedVariance = 0;
  Vec2 gravity;
  float radialAcceleration = 0;
  float radialAccelerationVariance = 0;
  float tangentialAcceleration = 0;
  float tangentialAccelerationVariance = 0;

  // Radius emitters: particles circle the emitter, going from the start to the finish radius.
  float startRadius = 0;
  float startRadiusVariance = 0;
  float finishRadius = 0;
  float finishRadiusVariance = 0;
  float rotatePerSecond = 0;
  float rotatePerSecondVariance = 0;

  uint32_t blendSource = 1;
  uint32_t blendDestination = 0x0303;
  std::string textureFileName;
};

}  // namespace engine
