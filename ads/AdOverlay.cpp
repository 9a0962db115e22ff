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
const engine::Color4F kButton{0.2f, 0.55f, 0.95f, 1};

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
  if (root_ && director.getNotificationNode() == root_.get()) director.setNotificationNode(nullptr);
}

void AdOverlay::update() {
  Presentation now = AdPlugins::presentation();
  Showing wanted = now.fullScreen            ? Showing::FullScreenAd
                   : now.reviewPromptShowing ? Showing::ReviewPrompt
                                             : Showing::Nothing;
  if (wanted == showing_) return;
  if (wanted == Showing::FullScreenAd) {
    const ShownAd& ad = *now.fullScreen;
    show(wanted, networkTitle(ad.network) + " ad",
         ad.creative + "\n(a test advertisement, suitable for children)");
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
  root_->addChild(
      label(title, 34, {40, 40, 60, 255}, {panel.getMinX(), top - 150, panel.size.width, 110}));
  root_->addChild(label(text, 24, {80, 80, 100, 255},
                        {panel.getMinX() + 20, top - (ad ? 420.0f : 205.0f), panel.size.width - 40,
                         ad ? 240.0f : 80.0f}));
  engine::Director::getInstance().setNotificationNode(root_.get());
}

void AdOverlay::addButton(engine::Rect area, const std::string& text,
                          std::function<void()> pressed) {
  engine::DrawNode* face = engine::DrawNode::create();
  face->drawSolidRect(area.origin, {area.getMaxX(), area.getMaxY()}, kButton);
  root_->addChild(face);
  root_->addChild(label(text, 26, {255, 255, 255, 255}, area));
  buttons_.push_back({area, text, std::move(pressed)});
}

std::vector<std::string> AdOverlay::buttonLabels() const {
  std::vector<std::string> labels;
  for (const Button& b : buttons_) labels.push_back(b.label);
  return labels;
}

bool AdOverlay::touch(engine::TouchPhase phase, engine::Vec2 location) {
  if (!isShowing()) return false;
  int hit = -1;
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].area.containsPoint(location)) hit = static_cast<int>(i);
  if (phase == engine::TouchPhase::Began) pressedButton_ = hit;
  if (phase == engine::TouchPhase::Ended && hit >= 0 && hit == pressedButton_) {
    pressedButton_ = -1;
    std::function<void()> pressed = buttons_[static_cast<size_t>(hit)].pressed;
    pressed();
    update();
  }
  if (phase == engine::TouchPhase::Cancelled) pressedButton_ = -1;
  return true;
}

}  // namespace ads
