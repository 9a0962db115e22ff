/*
 * Draws a laid-out text as textured quads, one per glyph found in the atlas. The frame-to-design
 * scale picks the atlas, collect() turns the layout into atlas places, and a single drawQuads()
 * call sends them in one colour. The places point into the atlas and hold just as long as its
 * generation stands still, so no further glyph may be looked up until the quads are built.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct PlacedBitmap {
  const GlyphAtlas::Glyph* glyph;
  Vec2 pen;
};

// The atlas places of every glyph of the layout; empty when the atlas had to start over part
// way through, because the places found before that are gone.
bool collect(const TextLayout& layout, const Font& font, GlyphAtlas& atlas,
             std::vector<PlacedBitmap>& out) {
  unsigned generation = atlas.getGeneration();
  for (const TextLine& line : layout.getLines())
    for (const PlacedGlyph& g : line.glyphs)
      if (const GlyphAtlas::Glyph* glyph = atlas.getGlyph(font, g.index))
        out.push_back({glyph, g.pen});
  return atlas.getGeneration() == generation;
}

bool isTranslation(const AffineTransform& m) {
  constexpr float e = 1e-5f;
  return std::abs(m.a - 1) < e && std::abs(m.d - 1) < e && std::abs(m.b) < e && std::abs(m.c) < e;
}

}  // namespace

void Text::draw(Renderer& renderer, const AffineTransform& m) {
  Font* font = getFont();
  if (!font || layout_.getLines().empty() || displayedOpacity_ == 0) return;

  // Glyphs are rasterised at the size they cover on screen, so they stay sharp on a large frame.
  Size frame = renderer.getFramePixelSize();
  Size visible = Director::getInstance().getVisibleSize();
  if (visible.width <= 0 || visible.height <= 0) return;
  float sx = frame.width / visible.width;
  float sy = frame.height / visible.height;
  float scale = std::max(sx, sy);
  // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
  if (!(scale > 0)) return;

  GlyphAtlas& atlas = GlyphAtlas::get(*font, scale);
  std::vector<PlacedBitmap> placed;
  if (!collect(layout_, *font, atlas, placed)) {
    // The atlas started over during the first pass, so its pointers are dropped and the lookup
    // runs once more. If that pass restarts the atlas too, the text is skipped for this frame.
    placed.clear();
    if (!collect(layout_, *font, atlas, placed)) return;
  }
  if (placed.empty()) return;
  Texture2D* texture = atlas.getTexture();
  float tw = static_cast<float>(atlas.getWidth());
  float th = static_cast<float>(atlas.getHeight());

  Color4B text = getTextColor();
  // Rounded product of two 0-255 channels: 200 and 128 give 25727 / 255 = 100, and 255 leaves the
  // other channel unchanged.
  auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
  Color3B tint{mul(text.r, color_.r), mul(text.g, color_.g), mul(text.b, color_.b)};
  Color4B color = premultiplied(tint, mul(text.a, displayedOpacity_));

  // Unturned, unscaled text lands each glyph on whole frame pixels, one texel to a pixel.
  bool snap = isTranslation(m) && std::abs(sx - sy) < 1e-5f;
  std::vector<Quad> quads;
  quads.reserve(placed.size());
  for (const PlacedBitmap& p : placed) {
    const GlyphAtlas::Glyph& g = *p.glyph;
    float left, top;
    if (snap) {
      // The pen is rounded in frame pixels before g.left is added: at scale 1.5 a pen at 10.5 is
      // pixel 15.75, becomes 16, and with g.left 1 the edge lies at 17 / 1.5 design units.
      left = (std::round((m.tx + p.pen.x) * scale) + static_cast<float>(g.left)) / scale;
      top = (std::round((m.ty + p.pen.y) * scale) + static_cast<float>(g.top)) / scale;
    } else {
      left = p.pen.x + static_cast<float>(g.left) / scale;
      top = p.pen.y + static_cast<float>(g.top) / scale;
    }
    float right = left + static_cast<float>(g.width) / scale;
    float bottom = top - static_cast<float>(g.rows) / scale;
    float u0 = static_cast<float>(g.x) / tw;
    float u1 = static_cast<float>(g.x + g.width) / tw;
    float v0 = static_cast<float>(g.y) / th;
    float v1 = static_cast<float>(g.y + g.rows) / th;
    // Snapped corners already contain m.tx and m.ty, so applying m again would shift them twice.
    auto corner = [&](float x, float y) -> Vec2 { return snap ? Vec2{x, y} : m.apply(Vec2{x, y}); };
    // y grows upward but v grows down the glyph, so the bottom corners take v1.
    quads.push_back({{corner(left, bottom), {u0, v1}, color},
                     {corner(right, bottom), {u1, v1}, color},
                     {corner(left, top), {u0, v0}, color},
                     {corner(right, top), {u1, v0}, color}});
  }
  renderer.drawQuads(texture, quads.data(), quads.size());
}

}  // namespace engine::ui
