// The glyphs of one font at one pixel scale, packed into one texture so that a whole text draws
// from a single picture (and batches into one draw call). Glyphs are rasterised the first time
// they are asked for. The texture holds white at the glyph's coverage, premultiplied, so a vertex
// colour tints it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine::ui {

class GlyphAtlas {
 public:
  // Where a glyph's pixels lie in the atlas and how they sit against the pen (Font::Bitmap).
  struct Glyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
  };

  // The shared atlas of a font (file and size) at `scale` pixels per design unit.
  static GlyphAtlas& get(const Font& font, float scale);

  explicit GlyphAtlas(float scale);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  float getScale() const { return scale_; }
  // The place of a glyph of `font` (the atlas's font); null when it has no pixels, cannot be
  // rendered or does not fit.
  const Glyph* getGlyph(const Font& font, uint32_t index);
  // Counts the times the atlas was emptied to make room; a place handed out before the count
  // changed is no longer valid.
  unsigned getGeneration() const { return generation_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The texture with every glyph placed so far.
  Texture2D* getTexture();

 private:
  bool place(int width, int rows, int& x, int& y);
  bool grow(bool wider);
  void clear();

  float scale_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  bool dirty_ = true;
  RefPtr<Texture2D> texture_;
  // Glyphs with nothing to draw are kept with a width of 0.
  std::unordered_map<uint32_t, Glyph> glyphs_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  unsigned generation_ = 0;
};

}  // namespace engine::ui
