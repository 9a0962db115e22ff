/*
 * Emits and moves particles by settings read from a plist file, and works out the corners of each
 * one's quad. initWithFile() loads the settings and derives the emission rate; update(), scheduled
 * while the node is on stage, then emits, ages, moves and erases particles in that order.
 * Positions are kept in the parent's space, so particles already out stay behind when the emitter
 * moves. Random variation comes from a generator held by the emitter, so the order of draws in
 * addParticle() decides how a seeded run looks.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Both numbers seed a new emitter: after setRandomSeed(), emitters built in the same order repeat
// their streams, while the counter gives each its own.
uint32_t randomSeed = 1;
uint32_t emittersSinceSeed = 0;

// Emission keeps to whole frames: a particle due exactly at a frame boundary comes in that frame.
constexpr float kTimeEpsilon = 1e-6f;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ParticleSystem::ParticleSystem() {
  std::seed_seq seed{randomSeed, emittersSinceSeed++};
  random_.seed(seed);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setRandomSeed(uint32_t seed) {
  randomSeed = seed;
  emittersSinceSeed = 0;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
  auto* system = new ParticleSystem();
  system->initWithFile(file);
  system->autorelease();
  return system;
}

// A missing or damaged file is warned about and still counts as success, so the scene keeps its
// node. loaded_ is set only once the file has parsed, and resetSystem() takes active_ from it.
bool ParticleSystem::initWithFile(const std::string& file) {
  fileName_ = file;
  if (!Node::init()) return false;
  FileUtils& files = FileUtils::getInstance();
  if (!files.isFileExist(file)) {
    warn("missing file: %s", file.c_str());
    return true;
  }
  std::string text;
  PlistDictionary plist;
  ParticleSystemConfig config;
  // Stands as the reason when reading fails, since the parsing steps that could replace it are
  // then skipped.
  std::string error = "cannot be read";
  if (!files.getContents(file, text) || !PlistReader::parse(text, plist, error) ||
      !ParticleSystemConfig::fromPlist(plist, config, error)) {
    warn("damaged particle file: %s (%s)", file.c_str(), error.c_str());
    return true;
  }
  config_ = std::move(config);
  loaded_ = true;
  if (config_.maxParticles > 0) {
    // The rate that keeps about maxParticles alive: 100 particles living 2 seconds give 50 a
    // second. A life of 0 allows no such division, so infinity tells update() to fill every free
    // place at once.
    emissionRate_ = config_.life > 0 ? static_cast<float>(config_.maxParticles) / config_.life
                                     : std::numeric_limits<float>::infinity();
  }
  if (!config_.textureFileName.empty())
    texture_ = Director::getInstance().getTextureCache()->addImage(config_.textureFileName);
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
  active_ = true;
  return true;
}

// Ends emission only; particles already out go on moving in update() until their time runs out.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = loaded_;
  elapsed_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    auto full = [this] { return getParticleCount() >= config_.maxParticles; };
    if (std::isinf(emissionRate_)) {
      while (!full()) addParticle();
    } else {
      float interval = 1.0f / emissionRate_;
      // Time is not saved up while the system is full, so freed places bring no burst. With an
      // interval of 0.02 and the counter at 0.05, two particles come and 0.01 carries over.
      if (!full()) emitCounter_ += dt;
      while (!full() && emitCounter_ + kTimeEpsilon >= interval) {
        addParticle();
        emitCounter_ -= interval;
      }
    }
    elapsed_ += dt;
    // A negative duration emits until stopSystem() is called.
    if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
  }

  // Particles emitted just above are aged and moved by this dt too.
  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive > 0) advanceParticle(p, dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
}

void ParticleSystem::addParticle() {
  const ParticleSystemConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
  // Taken once at birth; advanceParticle() changes only the offset from it.
  p.origin = getNodeToParentTransform().apply(Vec2{});
  p.offset.x = c.positionVariance.x * random11();
  p.offset.y = c.positionVariance.y * random11();

  auto vary = [this](const Color4F& base, const Color4F& variance) {
    Color4F v;
    v.r = clamp01(base.r + variance.r * random11());
    v.g = clamp01(base.g + variance.g * random11());
    v.b = clamp01(base.b + variance.b * random11());
    v.a = clamp01(base.a + variance.a * random11());
    return v;
  };
  Color4F start = vary(c.startColor, c.startColorVariance);
  Color4F end = vary(c.finishColor, c.finishColorVariance);
  float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
  float endSize = c.finishSize == ParticleSystemConfig::kFinishSizeEqualsStart
                      ? startSize
                      : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
  float startRotation = c.rotationStart + c.rotationStartVariance * random11();
  float endRotation = c.rotationEnd + c.rotationEndVariance * random11();
  float direction = radians(c.angle + c.angleVariance * random11());

  // A particle born dead changes nothing before it goes.
  float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
  p.color = start;
  // Change per second that reaches the end color as life runs out: alpha from 1 to 0 over 2
  // seconds is -0.5.
  p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                  (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};
  p.size = startSize;
  p.deltaSize = (endSize - startSize) * perSecond;
  p.rotation = startRotation;
  p.deltaRotation = (endRotation - startRotation) * perSecond;

  if (c.emitterType == ParticleSystemConfig::EmitterType::Gravity) {
    float speed = c.speed + c.speedVariance * random11();
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random11();
    p.tangentialAcceleration =
        c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();
  } else {
    float startRadius = c.startRadius + c.startRadiusVariance * random11();
    float endRadius = c.finishRadius + c.finishRadiusVariance * random11();
    p.radius = startRadius;
    p.deltaRadius = c.finishRadius == ParticleSystemConfig::kFinishRadiusEqualsStart
                        ? 0.0f
                        : (endRadius - startRadius) * perSecond;
    p.angle = direction;
    p.angularSpeed = radians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
  }
  p.position = p.origin + p.offset;
  particles_.push_back(p);
}

void ParticleSystem::advanceParticle(Particle& p, float dt) const {
  if (config_.emitterType == ParticleSystemConfig::EmitterType::Gravity) {
    Vec2 radial;
    // A particle exactly at its origin has no outward direction, and dividing by its zero length
    // would spoil the velocity for good.
    if (float length = p.offset.length(); length > 0) radial = p.offset * (1.0f / length);
    // The outward direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
    Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
    Vec2 acceleration = radial * p.radialAcceleration + tangential + config_.gravity;
    p.velocity += acceleration * dt;
    p.offset += p.velocity * dt;
  } else {
    p.angle += p.angularSpeed * dt;
    p.radius += p.deltaRadius * dt;
    // Rebuilt from angle and radius each step, replacing the random offset given at birth. Angle 0
    // with radius 10 gives (-10, 0), opposite the angle's direction.
    p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
  p.position = p.origin + p.offset;
}

// Spreads a 32-bit draw over -1 to 1, both ends included: 0 gives -1 and 4294967295 gives 1.
float ParticleSystem::random11() {
  return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Stored before Node::visit(), within which drawing happens. It leaves out this node's own
  // transform, which each particle's origin already contains.
  particleToWorld_ = parentToWorld;
  Node::visit(renderer, parentToWorld);
}

void ParticleSystem::getQuadCorners(const Particle& particle, const AffineTransform& toWorld,
                                    Vec2 corners[4]) {
  float h = particle.size / 2;
  // The last transform acts first: the quad turns about its own centre, moves to the particle,
  // then goes to world space.
  AffineTransform t =
      toWorld.concat(AffineTransform::translation(particle.position.x, particle.position.y))
          .concat(AffineTransform::rotationClockwise(particle.rotation));
  corners[0] = t.apply(Vec2{-h, -h});
  corners[1] = t.apply(Vec2{h, -h});
  corners[2] = t.apply(Vec2{-h, h});
  corners[3] = t.apply(Vec2{h, h});
}

}  // namespace engine
