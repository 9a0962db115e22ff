// A particle emitter loaded from a definition file (see ParticleSystemConfig), simulated once a
// frame while it is on stage. Particles live in the parent's space ("free" particles): moving the
// emitter moves where new particles are born, not the ones already flying. Randomness comes from
// a seedable generator, so a run with the same seed replays the same particles.
//
// A missing or damaged definition is logged and gives an emitter that emits nothing.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemConfig.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  // One live particle. The renderer draws each as a square quad of side `size` centred on
  // `position` (parent space), turned clockwise by `rotation` degrees, tinted with `color`
  // (straight alpha) over the whole texture.
  struct Particle {
    Vec2 position;
    float size = 0;
    float rotation = 0;
    Color4F color;

    // Simulation state.
    Vec2 origin;  // the emitter's position at birth
    Vec2 offset;  // from the origin
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    float angle = 0;         // radius emitters: radians around the origin
    float angularSpeed = 0;  // radius emitters: radians per second
    float radius = 0;
    float deltaRadius = 0;
    Color4F deltaColor{0, 0, 0, 0};
    float deltaSize = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
  };

  static constexpr float kDurationForever = -1;

  // An emitter from a definition file found through the file search list. Never null.
  static ParticleSystem* create(const std::string& file);
  bool initWithFile(const std::string& file);
  std::string getDescription() const override { return "ParticleSystem"; }
  // The definition file it was created from.
  const std::string& getFileName() const { return fileName_; }
  // Whether the definition was read; an emitter without one never emits.
  bool isLoaded() const { return loaded_; }

  // Seeds the generator of every emitter created from now on; emitter n after the call draws
  // from a sequence fixed by (seed, n).
  static void setRandomSeed(uint32_t seed);

  // --- emission ----------------------------------------------------------------------------
  // Stops emitting; the particles in flight live out their lives.
  void stopSystem();
  // Ends the particles in flight and starts a fresh emission at the emitter's position.
  void resetSystem();
  // Emitting now (between a start and the end of the duration or a stop).
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  int getTotalParticles() const { return config_.maxParticles; }
  float getDuration() const { return config_.duration; }
  void setDuration(float seconds) { config_.duration = seconds; }
  // Particles per second: maxParticles / particleLifespan of the file. Setting the life later
  // keeps it; a file without a lifespan emits its whole count at once.
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }

  // --- looks of new particles ---------------------------------------------------------------
  void setLife(float seconds) { config_.life = seconds; }
  float getLife() const { return config_.life; }
  void setLifeVar(float seconds) { config_.lifeVariance = seconds; }
  float getLifeVar() const { return config_.lifeVariance; }
  void setPosVar(Vec2 variance) { config_.positionVariance = variance; }
  Vec2 getPosVar() const { return config_.positionVariance; }
  const ParticleSystemConfig& getConfig() const { return config_; }

  // --- for the renderer ----------------------------------------------------------------------
  // Live particles, oldest first.
  const std::vector<Particle>& getParticles() const { return particles_; }
  // The picture of each particle (null when the file names none or it is missing).
  Texture2D* getTexture() const { return texture_.get(); }
  BlendFunc getBlendFunc() const { return {config_.blendSource, config_.blendDestination}; }
  // Parent space to world, as handed to the last visit(); particles are drawn through it.
  const AffineTransform& getParticleToWorldTransform() const { return particleToWorld_; }
  // The corners of a particle's quad through `toWorld`: bottom-left, bottom-right, top-left,
  // top-right (before the particle's turn).
  static void getQuadCorners(const Particle& particle, const AffineTransform& toWorld,
                             Vec2 corners[4]);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  ParticleSystem();

 protected:
  ~ParticleSystem() override;

 private:
  void addParticle();
  void advanceParticle(Particle& p, float dt) const;
  float random11();

  std::string fileName_;
  bool loaded_ = false;
  ParticleSystemConfig config_;
  RefPtr<Texture2D> texture_;
  std::vector<Particle> particles_;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = false;
  std::mt19937 random_;
  AffineTransform particleToWorld_;
};

}  // namespace engine
