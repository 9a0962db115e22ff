/*
 * Keeps at most one child sprite: loading creates it, gives it another texture or removes it, then
 * sizes the view to match, and the size override recentres the sprite.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {
namespace {

// The picture sits behind anything added to the image view.
constexpr int kPictureZ = -1;

}  // namespace

ImageView::~ImageView() = default;

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& file) {
  ImageView* view = create();
  if (view) view->loadTexture(file);
  return view;
}

void ImageView::loadTexture(const std::string& file) {
  if (file.empty()) {
    if (picture_) removeChild(picture_.get(), true);
    picture_.reset();
  } else if (picture_) {
    picture_->setTexture(file);
  } else {
    picture_ = Sprite::create(file);
    addChild(picture_.get(), kPictureZ);
  }
  setContentSize(picture_ ? picture_->getContentSize() : Size{});
}

void ImageView::setContentSize(Size size) {
  Widget::setContentSize(size);
  // Resizing moves the picture without scaling it: in a 100 by 60 view it sits at (50, 30).
  if (picture_) picture_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
