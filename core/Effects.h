// The shared visual effects: pulses, the instruction banner, the star and balloon bursts and the
// standard back and next buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Action;
class FiniteTimeAction;
class MenuItemImage;
class Node;
class ParticleSystem;
class Ref;
class Sprite;
}  // namespace engine

namespace effects {

// Scale to 1.15, 1.0, 1.05 and 1.0 over 0.8 s; absolute, so it always ends at 1.0.
engine::FiniteTimeAction* heartbeatPulse();
// For ever: scale by `factor` over 0.6 s with a bounce-out ease, then back with a bounce-in
// ease (period 1.2 s), relative to the node's scale.
engine::Action* bouncePulse(float factor = 1.1f);
// For ever: wait 0.2 s, scale by 1.2 over 0.2 s and back over 0.2 s (period 0.6 s).
engine::Action* attentionPulse();

// The banner slides in from the left to the top centre at scale 0.8 and pulses.
engine::Sprite* showInstructionBanner(engine::Node* screen, const std::string& picture);
// Starts the slide out and takes the banner off at once, so it is gone immediately.
void removeInstructionBanner(engine::Sprite* banner);

// A stopped burst (life 2.0 s, variance 2.0 s) added to the screen at the z-order given.
engine::ParticleSystem* createStarBurst(engine::Node* screen, int z);
engine::ParticleSystem* createBalloonBurst(engine::Node* screen, int z);
// Ends the particles alive and starts a fresh emission at the point.
void fireBurst(engine::ParticleSystem* burst, engine::Vec2 point);

// "BackBtn.png" or "NextBtn.png" (the same picture when pressed) in a menu at the origin, at a
// position given as fractions of the visible size, pulsing for attention.
engine::MenuItemImage* addBackButton(engine::Node* screen, engine::Vec2 fraction, int z,
                                     const std::function<void(engine::Ref*)>& pressed);
engine::MenuItemImage* addNextButton(engine::Node* screen, engine::Vec2 fraction, int z,
                                     const std::function<void(engine::Ref*)>& pressed);

}  // namespace effects
