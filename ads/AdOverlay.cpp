/*
 * Draws the plug-ins' ad, rating prompt or grown-up gate above the game and takes the touches
 * meant for it. update() asks AdPlugins what is up, picks one state and rebuilds the node tree and
 * button list when that state has changed; touch() matches presses against the same list and runs
 * the button's action, which calls back into AdPlugins. root_, buttons_ and pressedButton_ belong
 * together and are replaced as a set. The director holds a callback into this object from
 * construction to destruction.
 */
#include "ads/AdOverlay.h"

#include "ads/AdPlugins.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace ads {
namespace {

constexpr const char* kFont = "arial.ttf";
const engine::Color4F kDim{0, 0, 0, 0.6f};
const engine::Color4F kPanel{1, 1, 1, 1};
// A deep blue under the buttons' white labels, 5.8:1 (a lighter blue read at only 3.4:1).
const engine::Color4F kButton{21 / 255.0f, 101 / 255.0f, 192 / 255.0f, 1};
const engine::Color4F kDigitBox{0.91f, 0.93f, 0.97f, 1};
constexpr engine::Color4B kTitleInk{40, 40, 60, 255};
constexpr engine::Color4B kTextInk{80, 80, 100, 255};
constexpr engine::Color4B kLabelInk{255, 255, 255, 255};

// The gate's panel and keypad: three keys a row, "back" left of the 0.
constexpr engine::Rect kGatePanel{90, 230, 441, 700};
constexpr float kKeyWidth = 100;
constexpr float kKeyHeight = 70;
constexpr float kKeyGap = 16;
// Centres the keypad on x = 310.5, the middle of the gate panel (90 + 441 / 2). Three keys and two
// gaps are 332 wide, so the first column starts at 144.5.
constexpr float kKeypadLeft = 310.5f - (3 * kKeyWidth + 2 * kKeyGap) / 2;
constexpr float kKeypadTop = 590;
constexpr float kDigitBoxSide = 60;
constexpr float kDigitBoxGap = 20;

engine::ui::Text* label(const std::string& text, float size, engine::Color4B colour,
                        engine::Rect area) {
  engine::ui::Text* t = engine::ui::Text::create(text, kFont, size);
  t->setTextAreaSize(area.size);
  t->setTextHorizontalAlignment(engine::ui::TextHAlignment::CENTER);
  t->setTextVerticalAlignment(engine::ui::TextVAlignment::CENTER);
  t->setTextColor(colour);
  t->setAnchorPoint({0.5f, 0.5f});
  t->setPosition(area.getMidX(), area.getMidY());
  return t;
}

std::string networkTitle(Network network) {
  switch (network) {
    case Network::AdMob:
      return "AdMob";
    case Network::Chartboost:
      return "Chartboost";
    case Network::UnityAds:
      return "Unity Ads";
  }
  return "";
}

std::string gateReason(GateFor gateFor) {
  switch (gateFor) {
    case GateFor::Rate:
      return "To rate the game in the store";
    case GateFor::AdClick:
      return "To visit the advertiser";
    case GateFor::Link:
      return "To leave the game for this link";
  }
  return "";
}

// Rows count downwards from 0 while y grows upwards, so the key's height is taken off its top to
// get the rectangle's origin. The 5 key, at row 1 and column 1, has x = 260.5 and top = 504, which
// puts its origin at y = 434.
engine::Rect keyArea(int row, int column) {
  float x = kKeypadLeft + static_cast<float>(column) * (kKeyWidth + kKeyGap);
  float top = kKeypadTop - static_cast<float>(row) * (kKeyHeight + kKeyGap);
  return {x, top - kKeyHeight, kKeyWidth, kKeyHeight};
}

}  // namespace

AdOverlay::AdOverlay() {
  engine::Director::getInstance().setTouchInterceptor(
      [this](engine::TouchPhase phase, int, engine::Vec2 location) {
        return touch(phase, location);
      });
}

AdOverlay::~AdOverlay() {
  engine::Director& director = engine::Director::getInstance();
  director.setTouchInterceptor(nullptr);
  // Another owner may have put up its own notification node since, so only the one made here is
  // taken down.
  if (root_ && director.getNotificationNode() == root_.get()) director.setNotificationNode(nullptr);
}

void AdOverlay::update() {
  Presentation now = AdPlugins::presentation();
  // The gate comes first because it can be up while the ad or prompt that led to it is still
  // there; once the gate is gone, whichever is still up beneath it is drawn again.
  Showing wanted = now.gate                  ? Showing::Gate
                   : now.fullScreen          ? Showing::FullScreenAd
                   : now.reviewPromptShowing ? Showing::ReviewPrompt
                                             : Showing::Nothing;
  // Rebuilding resets pressedButton_, so doing it every frame would lose any press that lasts
  // longer than a frame. The gate is also compared by content, since each typed digit has to
  // appear in its box.
  if (wanted == showing_ && (wanted != Showing::Gate || drawnGate_ == now.gate)) return;
  drawnGate_.reset();
  if (wanted == Showing::Gate) {
    showGate(*now.gate);
  } else if (wanted == Showing::FullScreenAd) {
    const ShownAd& ad = *now.fullScreen;
    show(wanted, networkTitle(ad.network) + " ad",
         ad.creative + "\n(a test advertisement, suitable for children)");
    addButton({185, 380, 250, 80}, "Learn more", [] { AdPlugins::clickFullScreenAd(); });
    addButton({210, 250, 200, 80}, "Close", [] { AdPlugins::closeFullScreenAd(); });
    addButton({470, 830, 70, 70}, "X", [] { AdPlugins::closeFullScreenAd(); });
  } else if (wanted == Showing::ReviewPrompt) {
    show(wanted, "Enjoying Lolly Lab?", "Would you like to rate it?");
    addButton({160, 465, 300, 70}, "Rate now",
              [] { AdPlugins::answerReviewPrompt(ReviewAnswer::Rate); });
    addButton({160, 383, 300, 70}, "Remind me later",
              [] { AdPlugins::answerReviewPrompt(ReviewAnswer::RemindLater); });
    addButton({160, 301, 300, 70}, "No, thanks",
              [] { AdPlugins::answerReviewPrompt(ReviewAnswer::Decline); });
  } else {
    showing_ = Showing::Nothing;
    buttons_.clear();
    pressedButton_ = -1;
    engine::Director::getInstance().setNotificationNode(nullptr);
    root_.reset();
  }
}

void AdOverlay::show(Showing what, const std::string& title, const std::string& text) {
  showing_ = what;
  buttons_.clear();
  // An index from the old list could match a different button in the new one, so a touch begun on
  // the former panel must not complete on this one.
  pressedButton_ = -1;
  engine::Size size = engine::Director::getInstance().getVisibleSize();
  root_ = engine::Node::create();
  engine::DrawNode* backdrop = engine::DrawNode::create();
  backdrop->drawSolidRect({0, 0}, {size.width, size.height}, kDim);
  bool ad = what == Showing::FullScreenAd;
  engine::Rect panel = ad ? engine::Rect{60, 200, 500, 720} : engine::Rect{110, 280, 400, 460};
  backdrop->drawSolidRect(panel.origin, {panel.getMaxX(), panel.getMaxY()}, kPanel);
  root_->addChild(backdrop);
  float top = panel.getMaxY();
  root_->addChild(label(title, 34, kTitleInk, {panel.getMinX(), top - 150, panel.size.width, 110}));
  root_->addChild(label(text, 24, kTextInk,
                        {panel.getMinX() + 20, top - (ad ? 420.0f : 205.0f), panel.size.width - 40,
                         ad ? 240.0f : 80.0f}));
  engine::Director::getInstance().setNotificationNode(root_.get());
}

void AdOverlay::showGate(const GateQuestion& gate) {
  showing_ = Showing::Gate;
  drawnGate_ = gate;
  buttons_.clear();
  pressedButton_ = -1;
  engine::Size size = engine::Director::getInstance().getVisibleSize();
  root_ = engine::Node::create();
  engine::DrawNode* backdrop = engine::DrawNode::create();
  backdrop->drawSolidRect({0, 0}, {size.width, size.height}, kDim);
  const engine::Rect& panel = kGatePanel;
  backdrop->drawSolidRect(panel.origin, {panel.getMaxX(), panel.getMaxY()}, kPanel);
  // Centres the row of boxes on the panel: three digits would take 3 * 60 + 2 * 20 = 220, so the
  // first box would start at 200.5.
  float boxesLeft = 310.5f - (gate.digits * kDigitBoxSide + (gate.digits - 1) * kDigitBoxGap) / 2;
  constexpr float kBoxesBottom = 615;
  for (int i = 0; i < gate.digits; ++i) {
    float x = boxesLeft + static_cast<float>(i) * (kDigitBoxSide + kDigitBoxGap);
    backdrop->drawSolidRect({x, kBoxesBottom}, {x + kDigitBoxSide, kBoxesBottom + kDigitBoxSide},
                            kDigitBox);
  }
  root_->addChild(backdrop);
  float top = panel.getMaxY();
  float inner = panel.size.width - 40;
  root_->addChild(
      label("For grown-ups", 34, kTitleInk, {panel.getMinX(), top - 80, panel.size.width, 60}));
  root_->addChild(label(gateReason(gate.gateFor) + ",\ntype this number:", 22, kTextInk,
                        {panel.getMinX() + 20, top - 160, inner, 70}));
  root_->addChild(label(gate.words, 28, kTitleInk, {panel.getMinX() + 20, top - 250, inner, 86}));
  for (int i = 0; i < gate.digits; ++i) {
    float x = boxesLeft + static_cast<float>(i) * (kDigitBoxSide + kDigitBoxGap);
    // Boxes beyond the digits typed so far stay empty; the test also keeps substr() from starting
    // past the end, where it would throw.
    std::string digit = i < static_cast<int>(gate.typed.size()) ? gate.typed.substr(i, 1) : "";
    root_->addChild(label(digit, 34, kTitleInk, {x, kBoxesBottom, kDigitBoxSide, kDigitBoxSide}));
  }
  // Key 7 gives row 6 / 3 = 2 and column 6 % 3 = 0, the left end of the third row. Each action
  // captures its own copy of key, since the loop variable is gone by the time a button is pressed.
  for (int key = 1; key <= 9; ++key)
    addButton(keyArea((key - 1) / 3, (key - 1) % 3), std::to_string(key),
              [key] { AdPlugins::typeGateDigit(key); });
  addButton(keyArea(3, 0), "Back", [] { AdPlugins::cancelGate(); });
  addButton(keyArea(3, 1), "0", [] { AdPlugins::typeGateDigit(0); });
  engine::Director::getInstance().setNotificationNode(root_.get());
}

// Needs root_ to exist already, so the panel is set up first. The face is added before the label
// that is to lie on it, and the button's place in buttons_ is the index touch() works with.
void AdOverlay::addButton(engine::Rect area, const std::string& text,
                          std::function<void()> pressed) {
  engine::DrawNode* face = engine::DrawNode::create();
  face->drawSolidRect(area.origin, {area.getMaxX(), area.getMaxY()}, kButton);
  root_->addChild(face);
  root_->addChild(label(text, 26, kLabelInk, area));
  buttons_.push_back({area, text, std::move(pressed)});
}

std::vector<std::string> AdOverlay::buttonLabels() const {
  std::vector<std::string> labels;
  for (const Button& b : buttons_) labels.push_back(b.label);
  return labels;
}

std::optional<engine::Vec2> AdOverlay::buttonCentre(const std::string& text) const {
  for (const Button& b : buttons_)
    if (b.label == text) return engine::Vec2{b.area.getMidX(), b.area.getMidY()};
  return std::nullopt;
}

// A button fires only when the touch both begins and ends on it; sliding off and back still
// counts, as moves change nothing. While something is showing, the result is true even outside the
// buttons, which keeps the touch from the game.
bool AdOverlay::touch(engine::TouchPhase phase, engine::Vec2 location) {
  if (!isShowing()) return false;
  int hit = -1;
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].area.containsPoint(location)) hit = static_cast<int>(i);
  if (phase == engine::TouchPhase::Began) pressedButton_ = hit;
  if (phase == engine::TouchPhase::Ended && hit >= 0 && hit == pressedButton_) {
    pressedButton_ = -1;
    // The copy keeps the action alive even if buttons_ is cleared while it runs.
    std::function<void()> pressed = buttons_[static_cast<size_t>(hit)].pressed;
    pressed();
    // Called at once so that the panel follows the press without waiting for the next frame.
    update();
  }
  if (phase == engine::TouchPhase::Cancelled) pressedButton_ = -1;
  return true;
}

}  // namespace ads
