/*
 * Builds the bitten view from two layers and a growing stencil. init creates the layers, has
 * loadBG, loadCandy and loadHeader fill the screen, then hangs edibleLayer inside an inverted
 * clip, so each dot that onTouchBegan adds to the stencil becomes a hole showing what lies
 * beneath. Bites count only after loadText, which the chain started by the timer in loadHeader
 * reaches once the end buttons are enabled.
 */
#include "scenes/eating/Eating.h"

#include "core/CandyPictures.h"
#include "core/Effects.h"
#include "core/Music.h"
#include "core/PlayHistory.h"
#include "core/SessionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"

engine::Scene* Eating::createScene() { return createLayerScene<Eating>(); }

// The session outlives this screen, so these three lists are emptied here; placedItems is not
// among them.
Eating::~Eating() {
  unscheduleAllCallbacks();
  SessionManager* session = SessionManager::getSharedInstance();
  session->placedSweets->clear();
  session->placedFunnies->clear();
  session->placedLetters->clear();
}

bool Eating::init() {
  if (!initScreen()) return false;
  SessionManager* session = SessionManager::getSharedInstance();
  markSecondTimePlay();
  session->loadReviewDialogueBox();
  Music::playSound("Sounds/ahaa.wav");
  session->loadReviewDialogueBox();
  // From here on the decorations refuse every touch: a finger on one bites through it.
  session->eatingMode = true;

  candyLayer = engine::Layer::create();
  candyLayer->setPosition(0, 0);
  addChild(candyLayer, 1);
  edibleLayer = engine::Layer::create();
  edibleLayer->setPosition(0, 0);

  loadBG();
  loadCandy();
  loadHeader();
  balloonBurst = effects::createBalloonBurst(this, 5);

  biteStencil = engine::DrawNode::create();
  biteStencil->setLineWidth(2);
  // Bites pile up by the thousand; drawn as the area they cover, a frame costs the same.
  biteStencil->setDrawsUnion(true);
  // A dot of no size: the stencil starts with nothing bitten.
  biteStencil->drawDot({0, 0}, 0, {1, 1, 1, 1});
  biteClip = engine::ClippingNode::create();
  biteClip->setAnchorPoint({0, 0});
  biteClip->setPosition(0, 0);
  biteClip->setStencil(biteStencil);
  biteClip->setInverted(true);
  biteClip->addChild(edibleLayer, 0);
  candyLayer->addChild(biteClip, 500);
  return true;
}

void Eating::loadBG() {
  int theme = SessionManager::getSharedInstance()->theme;
  background = engine::Sprite::create("DS_theme_bg" + std::to_string(theme) + ".jpg");
  background->setPosition(at(0.5, 0.5));
  candyLayer->addChild(background, 1);
  engine::log("Theme Loaded Succesfully");
}

// Stacking follows the z values, not the order of adding: body 2, mould 4, frost 5, decorations
// 501. The stick goes to candyLayer instead, outside the clip, so no bite can cut it.
void Eating::loadCandy() {
  SessionManager* session = SessionManager::getSharedInstance();
  engine::Sprite* stick = engine::Sprite::create(candy::stickPicture(session->stick));
  stick->setRotation(180);
  stick->setPosition(at(0.5, 0.35));
  candyLayer->addChild(stick, 2);

  shapeFill = engine::Sprite::create(candy::bodyPicture(session->shape, session->flavour));
  shapeFill->setPosition(at(0.5, 0.56));
  edibleLayer->addChild(shapeFill, 2);
  mould = engine::Sprite::create(candy::mouldPicture(session->shape));
  mould->setPosition(at(0.5, 0.56));
  edibleLayer->addChild(mould, 4);

  // The decorations come over from the decorating screen, still running, with their listeners
  // and positions; so the candy, centred lower here, carries them a little higher than placed.
  for (size_t i = 0; i < session->placedItems->size(); ++i) {
    auto* decoration = dynamic_cast<engine::Node*>(session->placedItems->at(i));
    if (!decoration) continue;
    // A node has one parent at a time, so it has to leave the old one first; passing true would
    // stop its actions and listeners.
    decoration->removeFromParentAndCleanup(false);
    edibleLayer->addChild(decoration, 501);
  }

  iceEffect = engine::Sprite::create(candy::frostPicture(session->shape));
  iceEffect->setPosition(at(0.5, 0.56));
  edibleLayer->addChild(iceEffect, 5);
  engine::log("candy loaded succesfully");
}

void Eating::loadHeader() {
  headerTray = engine::Sprite::create("DS_buttons_tray.png");
  headerTray->setPosition(at(0.5, 1.1));
  addChild(headerTray, 2);
  headerTray->runAction(engine::MoveTo::create(0.5f, at(0.5, 0.94)));
  // The tray's slide takes 0.5 s, so it is at rest when the first button comes at 1.0 s. The
  // buttons are placed on the screen at the tray's final height, not inside it, and would not move
  // along with it.
  scheduleOnce([this](float) { loadRateUsBtn(); }, 1.0f, "loadRateUsBtn");
  engine::log("Header Loaded Succesfully");
}

void Eating::loadText() { handleTouches(); }

// The layers and the clip all sit at 0,0, so the touch point serves as the stencil point
// unconverted. The radius is a twentieth of the width: 32 on a screen 640 wide.
bool Eating::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Vec2 p = touch->getLocation();
  if (edibleLayer->getBoundingBox().containsPoint(p)) {
    Music::playSound("Sounds/bite.wav");
    biteStencil->drawDot(p, static_cast<float>(0.05 * visibleSize.width), {1, 1, 1, 1});
    effects::fireBurst(balloonBurst, p);
  }
  return true;
}

engine::Vec2 Eating::at(double xFraction, double yFraction) const {
  return {static_cast<float>(xFraction * visibleSize.width),
          static_cast<float>(yFraction * visibleSize.height)};
}
