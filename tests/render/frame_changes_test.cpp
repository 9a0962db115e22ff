// Where two recorded frames differ: the box around what was drawn in only one of them, or no
// answer when the frame must be drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// A recording answers questions about the frame through a renderer; these never ask.
class Silent final : public Renderer {
 public:
  void beginFrame() override {}
  void endFrame() override {}
  void drawQuads(Texture2D*, const Quad*, size_t, BlendFunc) override {}
  void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t,
                     BlendFunc) override {}
  void pushClip(bool, float) override {}
  void beginClipContent() override {}
  void popClip() override {}
  void beginOffscreen(Texture2D*, const Rect&, const Color4F*) override {}
  void endOffscreen() override {}
  bool readPixels(Texture2D*, std::vector<uint8_t>&) override { return false; }
  void uploadTexture(Texture2D*) override {}
  Size getFramePixelSize() const override { return {100, 100}; }
  unsigned getDrawCalls() const override { return 0; }
};

// x and y are the lower left corner. The alpha goes into all four channels, so a lower one is
// white faded in premultiplied form: 128 gives 128,128,128,128.
Quad square(float x, float y, float size, uint8_t alpha = 255) {
  Color4B c{alpha, alpha, alpha, alpha};
  return {{{x, y}, {0, 1}, c},
          {{x + size, y}, {1, 1}, c},
          {{x, y + size}, {0, 0}, c},
          {{x + size, y + size}, {1, 0}, c}};
}

// Made anew for each case, because one case overwrites the pixels of b and that must not leak into
// the next.
struct Pictures {
  RefPtr<Texture2D> a{Texture2D::createWithPixels("a", 1, 1, {255, 0, 0, 255})};
  RefPtr<Texture2D> b{Texture2D::createWithPixels("b", 1, 1, {0, 0, 255, 255})};
};

using Draw = std::function<void(Renderer&, Pictures&)>;

// answered is what changedArea must return, false meaning that the frame has to be drawn whole.
// changed is compared only when answered is true, and box only when changed is true as well.
struct Case {
  const char* name;
  Draw before;
  Draw after;
  bool answered;
  bool changed;
  Rect box;
};

// The frame that the cases vary: a at 10 to 30 and b at 50 to 60 on both axes. They do not touch,
// so a change to one leaves the other's area out of the box.
void two(Renderer& r, Pictures& p) {
  Quad q = square(10, 10, 20);
  r.drawQuads(p.a.get(), &q, 1, kBlendPremultiplied);
  Quad s = square(50, 50, 10);
  r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
}

void check(const Case& c);

TEST(FrameChanges, TheBoxAroundWhatIsDrawnInOnlyOneFrame) {
  const std::vector<Case> cases = {
      {"the same drawing", two, two, true, false, {}},
      {"a quad moved", two,
       [](Renderer& r, Pictures& p) {
         Quad q = square(10, 10, 20);
         r.drawQuads(p.a.get(), &q, 1, kBlendPremultiplied);
         // The box holds the old place and the new: 50 to 60 joined with 60 to 70 across and with
         // 70 to 80 up gives 50,50 with a size of 20 by 30.
         Quad s = square(60, 70, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
       },
       true, true, Rect(50, 50, 20, 30)},
      {"a quad gone", two,
       [](Renderer& r, Pictures& p) {
         Quad q = square(10, 10, 20);
         r.drawQuads(p.a.get(), &q, 1, kBlendPremultiplied);
       },
       true, true, Rect(50, 50, 10, 10)},
      {"a quad more, drawn in the same run", two,
       [](Renderer& r, Pictures& p) {
         // One call now carries two quads and only the second is new. The box is just 0,80 to
         // 5,85, so quads are compared one by one within a run and the matching first one adds
         // nothing.
         Quad q[2] = {square(10, 10, 20), square(0, 80, 5)};
         r.drawQuads(p.a.get(), q, 2, kBlendPremultiplied);
         Quad s = square(50, 50, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
       },
       true, true, Rect(0, 80, 5, 5)},
      {"a quad fades", two,
       [](Renderer& r, Pictures& p) {
         Quad q = square(10, 10, 20, 128);
         r.drawQuads(p.a.get(), &q, 1, kBlendPremultiplied);
         Quad s = square(50, 50, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
       },
       true, true, Rect(10, 10, 20, 20)},
      {"another blending", two,
       [](Renderer& r, Pictures& p) {
         Quad q = square(10, 10, 20);
         r.drawQuads(p.a.get(), &q, 1, kBlendAdditive);
         Quad s = square(50, 50, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
       },
       true, true, Rect(10, 10, 20, 20)},
      {"the picture's pixels changed", two,
       [](Renderer& r, Pictures& p) {
         // The quads and the texture objects are the same in both frames; only the content of b
         // differs, and it changes after the first frame was recorded. Comparing which texture was
         // used is therefore not enough.
         p.b->setPixels(1, 1, {0, 255, 0, 255});
         two(r, p);
       },
       true, true, Rect(50, 50, 10, 10)},
      {"another picture in the same place", two,
       [](Renderer& r, Pictures& p) {
         Quad q = square(10, 10, 20);
         r.drawQuads(p.b.get(), &q, 1, kBlendPremultiplied);
         Quad s = square(50, 50, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
       },
       true, true, Rect(10, 10, 20, 20)},
      {"the same quads in the other order",
       two,
       [](Renderer& r, Pictures& p) {
         // The same quads with the same pictures, and not even overlapping, yet their order
         // counts: no box is given.
         Quad s = square(50, 50, 10);
         r.drawQuads(p.b.get(), &s, 1, kBlendPremultiplied);
         Quad q = square(10, 10, 20);
         r.drawQuads(p.a.get(), &q, 1, kBlendPremultiplied);
       },
       false,
       true,
       {}},
      {"a clip came",
       two,
       [](Renderer& r, Pictures& p) {
         r.pushClip(false, 1);
         // The mask covers the whole frame, so the clip hides nothing, but a clip in only one of
         // the frames already rules out a box.
         Quad mask = square(0, 0, 100);
         r.drawQuads(nullptr, &mask, 1, kBlendPremultiplied);
         r.beginClipContent();
         two(r, p);
         r.popClip();
       },
       false,
       true,
       {}},
      {"a clip's shape moved",
       [](Renderer& r, Pictures& p) {
         r.pushClip(true, 1);
         Quad mask = square(0, 0, 30);
         r.drawQuads(nullptr, &mask, 1, kBlendPremultiplied);
         r.beginClipContent();
         two(r, p);
         r.popClip();
       },
       [](Renderer& r, Pictures& p) {
         r.pushClip(true, 1);
         // The clips match in kind and only the mask moves, so there is an answer: 0 to 30 joined
         // with 5 to 35 across gives a width of 35, and the height stays 30.
         Quad mask = square(5, 0, 30);
         r.drawQuads(nullptr, &mask, 1, kBlendPremultiplied);
         r.beginClipContent();
         two(r, p);
         r.popClip();
       },
       true, true, Rect(0, 0, 35, 30)},
      {"an inverted clip in place of a plain one",
       [](Renderer& r, Pictures& p) {
         r.pushClip(false, 1);
         r.beginClipContent();
         two(r, p);
         r.popClip();
       },
       [](Renderer& r, Pictures& p) {
         r.pushClip(true, 1);
         r.beginClipContent();
         two(r, p);
         r.popClip();
       },
       false,
       true,
       {}},
      {"drawing into a picture",
       two,
       [](Renderer& r, Pictures& p) {
         RefPtr<Texture2D> target(Texture2D::createRenderTarget("t", 8, 8));
         r.beginOffscreen(target.get(), Rect(0, 0, 8, 8), nullptr);
         r.endOffscreen();
         two(r, p);
       },
       false,
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
    // The pictures were made autoreleased; they go once nothing else holds them.
    AutoreleasePool::current().drain();
  }
}

// A failed ASSERT returns from this function only, so the loop over the cases goes on to the next
// one.
void check(const Case& c) {
  Silent silent;
  Pictures pictures;
  DrawRecording before(silent);
  DrawRecording after(silent);
  c.before(before, pictures);
  // The first recording lets go of its pictures before the second is made, so the comparison has
  // to work after that.
  before.letGoOfPictures();
  c.after(after, pictures);
  Rect box;
  // Starts as true, so the case with no change passes only if changedArea sets it to false.
  bool changed = true;
  ASSERT_EQ(DrawRecording::changedArea(before, after, box, changed), c.answered);
  if (!c.answered) return;
  EXPECT_EQ(changed, c.changed);
  if (c.changed) {
    EXPECT_EQ(box, c.box);
  }
}

}  // namespace
