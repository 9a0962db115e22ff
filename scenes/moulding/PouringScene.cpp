/*
 * Sets up the pouring screen and the state that the press-and-hold pour works on. The flavour and
 * shape in the session pick the pictures, so both must be set before init runs. The load order
 * matters, since the bubbles need the mixture and the star burst needs the mould. The rising fill
 * is cut from a full picture kept off the screen, with fillHeight and fillRemaining telling how
 * much of it shows.
 */
#include "scenes/moulding/PouringScene.h"

#include <optional>

#include "core/CandyPictures.h"
#include "core/Effects.h"
#include "core/Fractions.h"
#include "core/HandOver.h"
#include "core/Music.h"
#include "core/SessionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr float kStreamOneScale = 1.5f;
constexpr float kStreamTwoScale = 1.45f;

// Shapes with a dip at the top or a short body take a shorter stream; the others keep the
// stream's own scale up and down.
std::optional<float> streamHeightScale(int shape) {
  switch (shape) {
    case 4:
    case 6:
      return 1.25f;
    case 5:
    case 14:
      return 1.4f;
    case 9:
      return 1.3f;
    case 12:
      return 1.0f;
    // No value is not the same as 1.0: shape 12 is set to a height of 1.0, while shape 1 keeps 1.5
    // and 1.45.
    default:
      return std::nullopt;
  }
}

// Flavour 3, frame 2 gives PS_pour_flavour3-2.png.
std::string streamPicture(int flavour, int frame) {
  return "PS_pour_flavour" + std::to_string(flavour) + "-" + std::to_string(frame) + ".png";
}

}  // namespace

engine::Scene* PouringScene::createScene() {
  engine::log("Entered in PouringScene createScene()");
  return createLayerScene<PouringScene>();
}

PouringScene::~PouringScene() {
  // The scheduled callbacks hold this, so they must go before the object does.
  unscheduleAllCallbacks();
  // Still null when init gave up before loadMould.
  if (shapeFill) shapeFill->release();
}

bool PouringScene::init() {
  if (!initScreen()) return false;
  burstPending = true;
  fillOffset = 0;

  background = engine::Sprite::create("PS_bg.jpg");
  background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
  addChild(background, 0);
  loadMachine();
  // Needs machineFill, which every new bubble is placed in. At one bubble a second, each rising
  // for 2 seconds, about two are on their way at a time.
  startBubbles(kIdleBubbleInterval);
  loadMould();

  backItem = effects::addBackButton(this, {0.1f, 0.16f}, 3,
                                    [this](engine::Ref* sender) { backButtonPressed(sender); });
  backItem->setTag(kBackTag);
  loadStream();
  // Made on the mould, because fillColor gives the burst point in the mould's own units.
  starBurst = effects::createStarBurst(mould, 10);
  // nextItem stays null until this call has run, which is why pouringAnim tests it before showing
  // it.
  scheduleOnce([this](float) { loadNextBtn(); }, 0, "loadNextBtn");
  handleTouches();
  return true;
}

void PouringScene::loadMachine() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  machine = engine::Sprite::create("PS_pouring_machine.png");
  machine->setPosition(0.5f * w, fractionOf(0.86, h));
  addChild(machine, 2);

  int flavour = SessionManager::getSharedInstance()->flavour;
  machineFill = engine::Sprite::create("PS_machine_fill" + std::to_string(flavour) + ".png");
  engine::Size machineSize = machine->getContentSize();
  machineFill->setPosition(fractionOf(0.48, machineSize.width),
                           fractionOf(0.76, machineSize.height));
  // The negative order draws the mixture behind the machine's own picture.
  machine->addChild(machineFill, -1);

  engine::Sprite* stillBubbles = engine::Sprite::create("PS_bubbles_in_machine.png");
  engine::Size fillSize = machineFill->getContentSize();
  stillBubbles->setPosition(0.5f * fillSize.width, 0.5f * fillSize.height);
  // Order 0 keeps these below the rising bubbles, which are added at 1.
  machineFill->addChild(stillBubbles, 0);
}

void PouringScene::loadMould() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  pushButton = engine::Sprite::create("PS_push.png");
  pushButton->setPosition(fractionOf(0.485, w), fractionOf(0.78, h));
  addChild(pushButton, 3);

  SessionManager* session = SessionManager::getSharedInstance();
  mould = engine::Sprite::create(candy::mouldPicture(session->shape));
  mould->setPosition(0.5f * w, fractionOf(0.35, h));
  // The mould and its fill are flipped alike and must stay so. The pour cuts its strip from the
  // first rows of the texture, and the flip puts those rows at the bottom, so a growing strip
  // seems to rise.
  mould->setFlippedY(true);
  addChild(mould, 10);

  shapeFill = engine::Sprite::create(candy::bodyPicture(session->shape, session->flavour));
  // The picture is given no parent, so this reference is what keeps it alive for fillColor to
  // read.
  shapeFill->retain();
  shapeFill->setPosition(mould->getPosition());
  shapeFill->setFlippedY(true);
  // The picture's own height: read off the placed box, float noise would add a pour step.
  fillHeight = shapeFill->getContentSize().height * shapeFill->getScaleY();
  // Counts down by 2 a step: a height of 300 takes 150 steps to reach 0, while 301 takes 151 and
  // ends at -1. That is why the pour tests for more than 0 and not for equality.
  fillRemaining = fillHeight;

  // Nothing poured yet: the fill starts as a sliver of no height on the mould's centre.
  mouldFill = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(
      shapeFill->getTexture(),
      {0, 0, shapeFill->getContentSize().width, fillHeight - fillRemaining}));
  mouldFill->setPosition(mould->getPosition());
  // This anchor and the order below last until the first pour step, which puts a new sprite in
  // place of this one at order 5.
  mouldFill->setAnchorPoint({0.5f, 0});
  addChild(mouldFill, 0);
  mouldFill->setFlippedY(true);
}

void PouringScene::loadStream() {
  int flavour = SessionManager::getSharedInstance()->flavour;
  engine::Vec2 at{fractionOf(0.485, visibleSize.width), 0.5f * visibleSize.height};
  pourStreamOne = engine::Sprite::create(streamPicture(flavour, 1));
  pourStreamTwo = engine::Sprite::create(streamPicture(flavour, 2));
  for (auto [stream, scale] :
       {std::pair{pourStreamOne, kStreamOneScale}, std::pair{pourStreamTwo, kStreamTwoScale}}) {
    stream->setPosition(at);
    // Hidden until a press starts the flicker.
    stream->setOpacity(0);
    stream->setScale(scale);
    // Order 1 lies over the background but behind the machine, the mould and the poured fill.
    addChild(stream, 1);
  }
  // Has to follow the loop, whose setScale sets both directions. For shape 9 the first frame ends
  // up 1.5 wide and 1.3 high.
  if (std::optional<float> height = streamHeightScale(SessionManager::getSharedInstance()->shape)) {
    pourStreamOne->setScaleY(*height);
    pourStreamTwo->setScaleY(*height);
  }
}

void PouringScene::loadNextBtn() {
  Music::playSound("Sounds/itemPopOut.mp3");
  nextItem = effects::addNextButton(this, {0.9f, 0.16f}, 3,
                                    [this](engine::Ref* sender) { nextButtonPressed(sender); });
  // pouringAnim shows it once fillRemaining is no longer above 0.
  nextItem->setVisible(false);
  nextItem->setTag(kNextTag);
}

void PouringScene::backButtonPressed(engine::Ref*) {
  SessionManager::getSharedInstance()->loadAd();
  Music::playClickSound();
  handOver(Route::PouringBack);
}

void PouringScene::nextButtonPressed(engine::Ref*) {
  SessionManager::getSharedInstance()->loadAd();
  Music::playClickSound();
  // Nothing about the pour is passed on; the shape and flavour are already in the session.
  handOver(Route::PouringNext);
}
