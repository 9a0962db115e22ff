#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine::ui {
namespace {

constexpr int kStartWidth = 256;
constexpr int kStartHeight = 64;
constexpr int kMaxSide = 2048;
// Empty texels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::get(const Font& font, float scale) {
  using Key = std::tuple<std::string, float, float>;
  static std::map<Key, std::unique_ptr<GlyphAtlas>> atlases;
  std::unique_ptr<GlyphAtlas>& atlas = atlases[Key{font.getPath(), font.getSize(), scale}];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>(scale);
  return *atlas;
}

GlyphAtlas::GlyphAtlas(float scale)
    : scale_(scale),
      width_(kStartWidth),
      height_(kStartHeight),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

const GlyphAtlas::Glyph* GlyphAtlas::getGlyph(const Font& font, uint32_t index) {
  auto found = glyphs_.find(index);
  if (found != glyphs_.end()) return found->second.width > 0 ? &found->second : nullptr;

  Glyph glyph;
  Font::Bitmap bitmap;
  if (font.renderGlyph(index, scale_, bitmap) && bitmap.width > 0 && bitmap.rows > 0) {
    int x = 0, y = 0;
    if (bitmap.width + 2 * kPadding > kMaxSide || bitmap.rows + 2 * kPadding > kMaxSide) {
      glyphs_.emplace(index, glyph);
      return nullptr;
    }
    if (!place(bitmap.width, bitmap.rows, x, y)) {
      clear();
      if (!place(bitmap.width, bitmap.rows, x, y)) {
        glyphs_.emplace(index, glyph);
        return nullptr;
      }
    }
    glyph = {x, y, bitmap.width, bitmap.rows, bitmap.left, bitmap.top};
    for (int row = 0; row < bitmap.rows; ++row) {
      const uint8_t* src =
          bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
      uint8_t* dst =
          rgba_.data() +
          (static_cast<size_t>(y + row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      for (int col = 0; col < bitmap.width; ++col) std::memset(dst + col * 4, src[col], 4);
    }
    dirty_ = true;
  }
  const Glyph& kept = glyphs_.emplace(index, glyph).first->second;
  return kept.width > 0 ? &kept : nullptr;
}

// Shelves: glyphs go left to right along a row as tall as the tallest of them; a glyph that
// does not fit starts the next row, and rows that run out make the atlas grow.
bool GlyphAtlas::place(int width, int rows, int& x, int& y) {
  int w = width + kPadding;
  int h = rows + kPadding;
  while (true) {
    if (shelfX_ + w + kPadding > width_) {
      if (shelfX_ == 0) {
        if (!grow(true)) return false;
        continue;
      }
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding <= height_) break;
    if (!grow(false)) return false;
  }
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Taller, or wider for a glyph wider than the atlas; what is placed stays in place.
bool GlyphAtlas::grow(bool wider) {
  int newWidth = width_;
  int newHeight = height_;
  if ((wider || height_ >= kMaxSide) && width_ < kMaxSide)
    newWidth *= 2;
  else if (!wider && height_ < kMaxSide)
    newHeight *= 2;
  else
    return false;
  std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4, 0);
  size_t oldStride = static_cast<size_t>(width_) * 4;
  size_t newStride = static_cast<size_t>(newWidth) * 4;
  for (int row = 0; row < height_; ++row)
    std::memcpy(grown.data() + static_cast<size_t>(row) * newStride,
                rgba_.data() + static_cast<size_t>(row) * oldStride, oldStride);
  rgba_ = std::move(grown);
  width_ = newWidth;
  height_ = newHeight;
  dirty_ = true;
  return true;
}

void GlyphAtlas::clear() {
  glyphs_.clear();
  std::fill(rgba_.begin(), rgba_.end(), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirty_ = true;
  ++generation_;
}

Texture2D* GlyphAtlas::getTexture() {
  if (!texture_) texture_ = Texture2D::createWithPixels("glyphs", width_, height_, rgba_);
  // The pixels go again when they changed, or when the renderer that held them has gone.
  else if (dirty_ || (texture_->getGLName() == 0 && !texture_->hasPendingPixels()))
    texture_->setPixels(width_, height_, rgba_);
  dirty_ = false;
  return texture_.get();
}

}  // namespace engine::ui
