/*
 * Keeps up to three picture sprites and a title as children, and decides which picture is visible
 * from the widget's enabled, bright and highlighted state. Loading a picture changes its slot,
 * recentres the children and then reruns onPressStateChanged(), the one place that sets visibility
 * and scale. The press settings go through the same method, so a change made during a press shows
 * at once.
 */
#include "engine/ui/Button.h"

namespace engine::ui {
namespace {

// Pictures sit behind anything added to the button.
constexpr int kPictureZ = -1;
constexpr float kTitleFontSize = 14;

}  // namespace

Button::~Button() = default;

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
  Button* button = create();
  if (button) button->loadTextures(normal, pressed, disabled);
  return button;
}

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadPicture(RefPtr<Sprite>& slot, const std::string& file) {
  if (file.empty()) {
    // The child is removed while the slot still points to it; after the reset there would be
    // nothing left to name it by.
    if (slot) removeChild(slot.get(), true);
    slot.reset();
  } else if (slot) {
    // An existing sprite is reused, so it keeps its place among the children and only its picture
    // changes.
    slot->setTexture(file);
  } else {
    slot = Sprite::create(file);
    addChild(slot.get(), kPictureZ);
  }
}

void Button::loadTextureNormal(const std::string& file) {
  loadPicture(normal_, file);
  // Only the normal picture sets the size, and without one the size becomes zero. This also
  // replaces a size set earlier through setContentSize().
  Widget::setContentSize(normal_ ? normal_->getContentSize() : Size{});
  centreChildren();
  // A newly made sprite gets its visibility and scale here.
  onPressStateChanged();
}

void Button::loadTexturePressed(const std::string& file) {
  loadPicture(pressed_, file);
  centreChildren();
  onPressStateChanged();
}

void Button::loadTextureDisabled(const std::string& file) {
  loadPicture(disabled_, file);
  centreChildren();
  onPressStateChanged();
}

void Button::setContentSize(Size size) {
  Widget::setContentSize(size);
  centreChildren();
}

void Button::centreChildren() {
  // Positions count from the button's origin corner: a 100 by 40 button puts its children at (50,
  // 20). This has to run again after each size change and each new child.
  Vec2 centre{contentSize_.width / 2, contentSize_.height / 2};
  for (Node* child : {static_cast<Node*>(normal_.get()), static_cast<Node*>(pressed_.get()),
                      static_cast<Node*>(disabled_.get()), static_cast<Node*>(title_.get())})
    if (child) child->setPosition(centre);
}

Sprite* Button::getShownPicture() const {
  // Disabled or not bright is tested first, so it wins over a highlight. The result is null when
  // the fallback, the normal picture, is absent too.
  if (!isEnabled() || !isBright()) return disabled_ ? disabled_.get() : normal_.get();
  if (isHighlighted() && pressed_) return pressed_.get();
  return normal_.get();
}

void Button::onPressStateChanged() {
  Sprite* shown = getShownPicture();
  bool grow = pressedActionEnabled_ && isHighlighted() && isEnabled() && isBright();
  for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
    if (!picture) continue;
    picture->setVisible(picture == shown);
    // The others go back to 1, so a picture that grew during a press does not stay large once
    // hidden. With a zoom scale of 0.1 the shown one is drawn at 1.1.
    picture->setScale(picture == shown && grow ? 1 + zoomScale_ : 1);
  }
}

void Button::setPressedActionEnabled(bool enabled) {
  pressedActionEnabled_ = enabled;
  onPressStateChanged();
}

void Button::setZoomScale(float scale) {
  zoomScale_ = scale;
  onPressStateChanged();
}

Text* Button::title() {
  // Every title setter comes through here, so setting just a colour or size creates an empty
  // title. getTitleText() reads the member directly and creates nothing.
  if (!title_) {
    title_ = Text::create("", "arial.ttf", kTitleFontSize);
    addChild(title_.get());
    centreChildren();
  }
  return title_.get();
}

void Button::setTitleText(const std::string& text) { title()->setString(text); }

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& file) { title()->setFontName(file); }

void Button::setTitleFontSize(float size) { title()->setFontSize(size); }

void Button::setTitleColor(Color3B color) {
  title()->setTextColor({color.r, color.g, color.b, 255});
}

}  // namespace engine::ui
