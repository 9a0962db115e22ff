// The ways the renderer draws: their text, what a frame records of them, and preparing them
// before the first frame without changing what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawingState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

// Each line goes through parse and then toText and must come out letter for letter, so a word that
// one side reads and the other drops shows up here.
TEST(DrawingStateText, EveryKindOfLineReadsBackAsItWasWritten) {
  const std::vector<std::string> lines = {
      "draw frame plain opaque nearest npot npot stencil=off",
      "draw offscreen tinted 1/771 linear pot npot stencil=test:03",
      "draw frame alpha-tested 1/1 linear pot pot stencil=write:80",
      "draw offscreen plain 770/771 nearest npot pot stencil=off",
      "draw frame tinted 1/771 nearest npot npot stencil=off bgra",
      "clear frame colour stencil=ff",
      "clear offscreen no-colour stencil=02",
  };
  for (const std::string& line : lines) {
    DrawingState state;
    std::string error;
    ASSERT_TRUE(DrawingState::parse(line, state, error)) << line << ": " << error;
    EXPECT_EQ(state.toText(), line);
  }
  std::vector<DrawingState> states;
  std::string error;
  // The text mixes a comment line, an empty line, a CRLF ending, a comment after a state and a
  // repeated state. Reading ignores the comments and the empty line but keeps the repeat, giving
  // three states; writing sorts and merges them to two, with the draw ahead of the clear although
  // the clear was read first.
  std::string text =
      "# made by hand\n\n" + lines[5] + "\r\n" + lines[0] + "  # the floor\n" + lines[0] + "\n";
  ASSERT_TRUE(readDrawingStates(text, states, error)) << error;
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(writeDrawingStates(states), lines[0] + "\n" + lines[5] + "\n") << "sorted, each once";
}

TEST(DrawingStateText, ABrokenLineIsNamedWithWhatIsWrong) {
  struct Case {
    const char* line;
    const char* why;
  };
  // The limits show in pairs: a stencil mask of 00, with no bit set, is refused, and so is 100,
  // which is past ff. A wrong last word is a byte order error, while one word more is an error of
  // the whole line.
  const Case cases[] = {
      {"paint frame plain opaque linear npot npot stencil=off", "a line is"},
      {"draw window plain opaque linear npot npot stencil=off", "no target \"window\""},
      {"draw frame glossy opaque linear npot npot stencil=off", "no shader \"glossy\""},
      {"draw frame plain 1/x linear npot npot stencil=off", "no blending \"1/x\""},
      {"draw frame plain 1/99999 linear npot npot stencil=off", "no blending \"1/99999\""},
      {"draw frame plain 1/776 linear npot npot stencil=off", "no blending \"1/776\""},
      {"draw frame plain opaque cubic npot npot stencil=off", "no sampling \"cubic\""},
      {"draw frame plain opaque linear npot square stencil=off", "sides"},
      {"draw frame plain opaque linear npot npot stencil=test:00", "no stencil use"},
      {"draw frame plain opaque linear npot npot stencil=test:100", "no stencil use"},
      {"draw frame plain opaque linear npot npot", "a line is"},
      {"draw frame plain opaque linear npot npot stencil=off rgba", "byte order"},
      {"draw frame plain opaque linear npot npot stencil=off bgra x", "a line is"},
      {"clear frame colour", "a clear is"},
      {"clear frame paint stencil=ff", "\"colour\" or \"no-colour\""},
      {"clear frame colour stencil=zz", "no stencil mask"},
  };
  for (const Case& c : cases) {
    std::vector<DrawingState> states;
    std::string error;
    // The broken line comes second, after a good one. That checks that the error counts lines from
    // 1 and that the state already read is not handed back when a later line fails.
    std::string text = std::string("clear frame colour stencil=ff\n") + c.line + "\n";
    EXPECT_FALSE(readDrawingStates(text, states, error)) << c.line;
    EXPECT_NE(error.find("line 2: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
    EXPECT_TRUE(states.empty()) << "nothing of a damaged list is used";
  }
}

class DrawingStateDraw : public PixelTest {
 protected:
  // An opaque picture of its own (too big for an atlas page) lined up with the pixels over the
  // frame's lower-left corner, and a see-through one from a page turned inside a clip drawn from
  // a shape.
  void buildScene() {
    std::string floor = solid("floor.png", 300, 130, kRed);
    std::string glass = solid("glass.png", 40, 40, {0, 0, 255, 128});
    Scene* scene = Scene::create();
    Sprite* under = Sprite::create(floor);
    // Half the picture's size, so it covers x 0 to 300 and y 0 to 130 with its texels on the
    // pixels; nearest sampling is expected for it, and red at 0,0.
    under->setPosition(150, 65);
    scene->addChild(under);
    DrawNode* shape = DrawNode::create();
    shape->drawDot({200, 200}, 100, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(shape);
    Sprite* turned = Sprite::create(glass);
    // The square's corners are about 28 from its centre, which is 20 from the dot's, so all of it
    // lies within the radius of 100 and shows. The turn takes it off the pixel grid, and linear
    // sampling is expected.
    turned->setPosition(200, 180);
    turned->setRotation(30);
    clip->addChild(turned);
    scene->addChild(clip);
    driver_.runScene(scene);
  }

  bool used(const std::string& line) {
    for (const DrawingState& state : renderer().getDrawingStatesUsed())
      if (state.toText() == line) return true;
    return false;
  }
};

TEST_F(DrawingStateDraw, AFrameRecordsEachWayItDrew) {
  buildScene();
  frame();
  std::string all;
  for (const DrawingState& state : renderer().getDrawingStatesUsed()) all += state.toText() + "\n";
  EXPECT_TRUE(used("draw frame plain opaque nearest npot npot stencil=off")) << all;
  EXPECT_TRUE(used("draw frame tinted 1/771 linear pot pot stencil=test:01") ||
              used("draw frame plain 1/771 linear pot pot stencil=test:01"))
      << all;
  EXPECT_TRUE(used("clear frame no-colour stencil=01")) << "the clip's bit cleared\n" << all;
  // Looks at the fields and not at the text, since the shader and blending that drew the clip's
  // shape do not matter here, only that something wrote bit 1.
  bool wroteStencil = false;
  for (const DrawingState& state : renderer().getDrawingStatesUsed())
    wroteStencil |= state.stencil == DrawingState::Stencil::Write && state.stencilBits == 1;
  EXPECT_TRUE(wroteStencil) << all;
  for (const DrawingState& state : renderer().getDrawingStatesUsed()) {
    DrawingState back;
    std::string error;
    ASSERT_TRUE(DrawingState::parse(state.toText(), back, error)) << error;
    EXPECT_EQ(back, state);
  }
}

// A stencil clip in an offscreen picture clears its bit without the scissor box; clearing some
// bits only is drawn all the same, so it has code of its own to prepare.
TEST_F(DrawingStateDraw, AClipInAnOffscreenPictureRecordsTheClearOfItsBit) {
  RefPtr<Texture2D> target = Texture2D::createRenderTarget("target", 40, 20);
  driver_.runScene(Scene::create());
  frame();
  auto rect = [](Rect r) {
    // Corners go lower left, lower right, upper left, upper right; the texture's v runs the other
    // way, 1 at the bottom and 0 at the top.
    Color4B white{255, 255, 255, 255};
    return Quad{{{r.getMinX(), r.getMinY()}, {0, 1}, white},
                {{r.getMaxX(), r.getMinY()}, {1, 1}, white},
                {{r.getMinX(), r.getMaxY()}, {0, 0}, white},
                {{r.getMaxX(), r.getMaxY()}, {1, 0}, white}};
  };
  renderer().beginFrame();
  Color4F clear{0, 0, 0, 0};
  renderer().beginOffscreen(target.get(), Rect(100, 100, 40, 20), &clear);
  // The order matters: what is drawn between pushClip and beginClipContent is the mask, what
  // follows up to popClip is the content cut by it, and the clip is closed before the offscreen
  // picture ends.
  renderer().pushClip(true, 1);
  renderer().drawQuad(nullptr, rect(Rect(110, 105, 20, 10)));
  renderer().beginClipContent();
  renderer().drawQuad(nullptr, rect(Rect(100, 100, 40, 20)));
  renderer().popClip();
  renderer().endOffscreen();
  renderer().endFrame();
  EXPECT_TRUE(used("clear offscreen no-colour stencil=01"));
}

TEST_F(DrawingStateDraw, PreparingChangesNothingThatIsDrawn) {
  buildScene();
  frame();
  std::vector<uint8_t> before = pixels_;
  std::vector<DrawingState> states = renderer().getDrawingStatesUsed();
  // Every shape of sides, both targets, blending and clears, as a pack's list may have them.
  std::string error;
  std::vector<DrawingState> more;
  ASSERT_TRUE(
      readDrawingStates("draw frame tinted 1/1 linear pot npot stencil=test:03\n"
                        "draw offscreen alpha-tested opaque nearest npot pot "
                        "stencil=write:02\n"
                        "clear frame colour stencil=ff\n"
                        "clear offscreen no-colour stencil=04\n",
                        more, error))
      << error;
  // Appended at the end, so that the count below can leave them out again with end() - 4; that
  // number must follow the lines in the text above.
  states.insert(states.end(), more.begin(), more.end());
  renderer().prepareDrawingStates(states);
  frame();
  EXPECT_EQ(pixels_, before) << "the frame after preparing, the lower-left pixel included";
  EXPECT_TRUE(near(at(0, 0), kRed));
  // The set takes out repeats, leaving the distinct ways of the first frame. If preparing were
  // recorded as drawing, the count would be higher by the added states that the scene does not use
  // itself.
  EXPECT_EQ(renderer().getDrawingStatesUsed().size(),
            std::set<DrawingState>(states.begin(), states.end() - 4).size())
      << "preparing is not drawing";
}

}  // namespace
