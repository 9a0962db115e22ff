/*
 * Checks that a render texture draws nodes and saves itself to a file, first with no renderer and
 * then with a fake one. A save takes several steps: saveToFile only asks, the next frame reads the
 * pixels, a writer stores them, and the callback is told after a fixed delay; untilReported passes
 * that time. The fakes write to one shared Journal, so a test can compare the order of target,
 * begin, end and read events with what it asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/support/DesignArea.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What one callback was told. The texture pointer is only compared, never followed, as the texture
// may be gone by then.
struct SaveReport {
  RenderTexture* texture;
  std::string path;
  bool saved;
};

// The callback keeps a reference to the vector, so the vector must outlive a save that is still
// pending.
RenderTexture::SaveCallback recordInto(std::vector<SaveReport>& reports) {
  return [&reports](RenderTexture* texture, const std::string& path, bool saved) {
    reports.push_back({texture, path, saved});
  };
}

class SaveWithoutRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { driver.runScene(Scene::create()); }

  std::string writable() const { return FileUtils::getInstance().getWritablePath(); }
  // The frame that reads the pixels, then the wait for the writer.
  void untilReported() {
    driver.advanceFrames(1);
    driver.advance(RenderTexture::kSaveReportDelay);
  }

  HeadlessDriver driver{testsupport::designedRun()};
  std::vector<SaveReport> reports;
};

TEST_F(SaveWithoutRendererTest, TheSaveFailsThroughTheCallbackAndTheLog) {
  RenderTexture* texture = RenderTexture::create(621, 1104);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 621);
  EXPECT_EQ(texture->getContentSize(), Size(621, 1104));
  texture->setPosition(310.5f, 552);
  texture->begin();
  EXPECT_TRUE(texture->isDrawing());
  texture->renderNode(Layer::create());
  texture->end();
  EXPECT_FALSE(texture->isDrawing());
  texture->saveToFile("picture.png", true, recordInto(reports));
  EXPECT_TRUE(reports.empty()) << "saving waits for the next frame";

  untilReported();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].texture, texture);
  // The callback gets the full path even for a failed save, while the log uses the name as given.
  EXPECT_EQ(reports[0].path, writable() + "picture.png");
  EXPECT_FALSE(reports[0].saved);
  EXPECT_TRUE(driver.hasLogLine("RenderTexture: cannot save picture.png: no renderer to draw it"));
  EXPECT_FALSE(fs::exists(writable() + "picture.png"));

  driver.advanceFrames(3);
  EXPECT_EQ(reports.size(), 1u) << "one report per save";
}

TEST_F(SaveWithoutRendererTest, ATextureNobodyKeepsLivesUntilItsSaveIsDone) {
  // Made during a frame, so the pool lets go of it at that frame's end.
  std::vector<int> widths;
  driver.findByClass("Scene").front()->scheduleOnce(
      [&widths](float) {
        RenderTexture::create(64, 64)->saveToFile(
            "a.png", true, [&widths](RenderTexture* texture, const std::string&, bool) {
              // Reads from the texture itself, which works only if the pending save has kept it
              // alive.
              widths.push_back(texture->getPixelsWide());
            });
      },
      0, "photo");
  driver.advanceFrames(1);
  EXPECT_TRUE(widths.empty());
  untilReported();
  EXPECT_EQ(widths, std::vector<int>{64});
}

TEST_F(SaveWithoutRendererTest, EverySaveIsReportedInOrderAndASaveFromACallbackWaitsAFrame) {
  RenderTexture* texture = RenderTexture::create(32, 32);
  texture->saveToFile("one.png", true, recordInto(reports));
  // Asks for another save while the reports are being given out, which must neither disturb the
  // list nor be reported in the same round.
  texture->saveToFile("two.png", false,
                      [this, texture](RenderTexture* t, const std::string& p, bool saved) {
                        reports.push_back({t, p, saved});
                        texture->saveToFile("three.png", true, recordInto(reports));
                      });
  texture->saveToFile("four.jpg", true, recordInto(reports));
  // The callback above uses the texture later, so the test holds it until the last report.
  texture->retain();
  untilReported();
  // three.png is not among them: it was asked for during this round and needs a frame and a delay
  // of its own.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(fs::path(reports[0].path).filename(), "one.png");
  EXPECT_EQ(fs::path(reports[1].path).filename(), "two.png");
  EXPECT_EQ(fs::path(reports[2].path).filename(), "four.jpg");
  // There is no renderer either, but the file type is the reason given.
  EXPECT_TRUE(
      driver.hasLogLine("RenderTexture: cannot save four.jpg: only PNG pictures are written"));
  untilReported();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(fs::path(reports[3].path).filename(), "three.png");
  texture->release();
}

TEST(SaveAcrossRuns, ASavePendingWhenTheRunEndsIsDroppedWithItsTexture) {
  // Declared outside the first run, so a callback that came in the second one would still have a
  // vector to write to and the test would see it.
  std::vector<SaveReport> reports;
  {
    HeadlessDriver driver;
    RenderTexture::create(16, 16)->saveToFile("late.png", true, recordInto(reports));
  }
  HeadlessDriver next;
  next.runScene(Scene::create());
  next.advance(1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SaveWithoutRendererTest, ASideOfNoSizeMakesNoTexture) {
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
}

// --- with a renderer's backend -------------------------------------------------------------

// Draws nothing; nodes that want to be seen record themselves.
class QuietRenderer : public Renderer {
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
  Size getFramePixelSize() const override { return {}; }
  unsigned getDrawCalls() const override { return 0; }
};

// Shared by the backend, its targets and the markers, which hold it by reference, so it must be
// there whenever they draw or record. The renderer sits here so that a marker can tell it was
// drawn with the one the target gave out.
struct Journal {
  std::vector<std::string> events;
  std::vector<AffineTransform> drawnAt;
  QuietRenderer renderer;
};

class FakeTarget : public RenderTexture::Target {
 public:
  FakeTarget(Journal& journal, int w, int h) : journal_(journal), w_(w), h_(h) {}
  Renderer& begin(const Rect& worldRect, const Color4F* clearColor) override {
    std::string event = "begin " + std::to_string(static_cast<int>(worldRect.size.width)) + "x" +
                        std::to_string(static_cast<int>(worldRect.size.height));
    // Only a begin with a colour gets this part; to_string writes the alpha with six decimals, as
    // in "clear 0.000000".
    if (clearColor) event += " clear " + std::to_string(clearColor->a);
    journal_.events.push_back(event);
    return journal_.renderer;
  }
  void end() override { journal_.events.push_back("end"); }
  // Half-transparent red, or the red it shows over black.
  bool readPicture(bool withAlpha, Image& picture, std::string&) override {
    journal_.events.push_back(std::string("read ") + (withAlpha ? "rgba" : "rgb"));
    // Widened before multiplying, so a large target does not overflow int; four bytes a pixel.
    std::vector<uint8_t> pixels(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = 128;
      // Only the alpha byte depends on the flag, so a test can tell from byte 3 how the picture
      // was saved.
      pixels[i + 3] = withAlpha ? 128 : 255;
    }
    picture.assign(w_, h_, std::move(pixels));
    return true;
  }

 private:
  Journal& journal_;
  int w_, h_;
};

class FakeBackend : public RenderTexture::Backend {
 public:
  explicit FakeBackend(Journal& journal) : journal_(journal) {}
  std::unique_ptr<RenderTexture::Target> createTarget(int width, int height) override {
    // Noted before the refusal, so the journal also counts requests that fail.
    journal_.events.push_back("target " + std::to_string(width) + "x" + std::to_string(height));
    if (refuse) return nullptr;
    return std::make_unique<FakeTarget>(journal_, width, height);
  }
  bool refuse = false;

 private:
  Journal& journal_;
};

class Marker : public Node {
 public:
  explicit Marker(Journal& journal) : journal_(journal) {}
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
    EXPECT_EQ(&renderer, &journal_.renderer);
    journal_.drawnAt.push_back(nodeToWorld);
  }

 private:
  Journal& journal_;
};

class SaveWithRendererTest : public SaveWithoutRendererTest {
 protected:
  void SetUp() override {
    SaveWithoutRendererTest::SetUp();
    RenderTexture::setBackend(&backend);
  }
  // The backend is a member of the fixture: left in place, the pointer would dangle in the next
  // test.
  void TearDown() override { RenderTexture::setBackend(nullptr); }

  // Declared before the backend, which takes a reference to it and is destroyed first.
  Journal journal;
  FakeBackend backend{journal};
};

TEST_F(SaveWithRendererTest, NodesAreDrawnIntoTheTargetAsTheyStandOnStage) {
  Layer* candy = Layer::create();
  candy->setPosition(100, 50);
  auto* marker = new Marker(journal);
  marker->setPosition(10, 20);
  candy->addChild(marker);
  marker->release();
  driver.findByClass("Scene").front()->addChild(candy);

  RenderTexture* texture = RenderTexture::create(621, 1104);
  texture->renderNode(marker);
  EXPECT_TRUE(journal.drawnAt.empty()) << "outside begin and end nothing is drawn";
  texture->beginWithClear(0, 0, 0, 0);
  // A begin inside a begin and the second end leave no event: the journal shows one pair.
  texture->begin();
  texture->renderNode(marker);
  texture->end();
  texture->end();
  EXPECT_EQ(journal.events,
            (std::vector<std::string>{"target 621x1104", "begin 621x1104 clear 0.000000", "end"}));
  ASSERT_EQ(journal.drawnAt.size(), 1u);
  // (100, 50) of the layer plus (10, 20) of the marker: the parent's place counts although only
  // the marker is rendered.
  EXPECT_EQ(journal.drawnAt[0], AffineTransform::translation(110, 70));
}

TEST_F(SaveWithRendererTest, TheSaveIsWrittenOffTheFrameAndReportedAfterTheDelay) {
  // Not a PNG, so loading the file below succeeds only if it was replaced.
  std::ofstream(writable() + "picture.png") << "older photo";
  RenderTexture* texture = RenderTexture::create(621, 1104);
  texture->retain();
  texture->clear(1, 1, 1, 1);
  texture->saveToFile("picture.png", true, recordInto(reports));
  EXPECT_EQ(journal.events.back(), "end") << "nothing is read before the next frame";
  driver.advanceFrames(1);
  EXPECT_EQ(journal.events.back(), "read rgba");
  // One frame short of the delay, counted from the frame that read the pixels; the single frame
  // after it completes the delay.
  driver.advance(RenderTexture::kSaveReportDelay - 1.0f / 60);
  EXPECT_TRUE(reports.empty()) << "told only after the delay, however quick the writer";
  driver.advanceFrames(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].saved);
  EXPECT_EQ(reports[0].path, writable() + "picture.png");
  Image written;
  ASSERT_TRUE(written.load(reports[0].path)) << "the older file was replaced by a whole PNG";
  EXPECT_EQ(written.width(), 621);
  EXPECT_EQ(written.height(), 1104);
  // Byte 3 is the alpha of the first pixel, kept because the save asked for it.
  EXPECT_EQ(written.pixels()[3], 128);
  texture->release();
}

TEST_F(SaveWithRendererTest, SavesOfOneNameAreWrittenInTheOrderAsked) {
  // Two photos a frame apart, both on the writer together: the later one is what stays.
  RenderTexture* first = RenderTexture::create(64, 32);
  first->clear(1, 1, 1, 1);
  first->saveToFile("picture.png", true, recordInto(reports));
  // Takes up the first save only; its report is still to come when the second is asked for.
  driver.advanceFrames(1);
  RenderTexture* second = RenderTexture::create(32, 64);
  second->clear(1, 1, 1, 1);
  // The sizes differ, 64 and 32 wide, so the width of the file tells which save it came from.
  second->saveToFile("picture.png", false, recordInto(reports));
  untilReported();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].texture, first);
  EXPECT_EQ(reports[1].texture, second);
  EXPECT_TRUE(reports[0].saved && reports[1].saved);
  Image written;
  ASSERT_TRUE(written.load(writable() + "picture.png"));
  EXPECT_EQ(written.width(), 32);
  EXPECT_EQ(written.pixels()[3], 255) << "the second save, without alpha";
  EXPECT_FALSE(fs::exists(writable() + "picture.png.tmp"));
}

TEST_F(SaveWithRendererTest, ATargetTheRendererCannotMakeFailsTheSave) {
  backend.refuse = true;
  RenderTexture* texture = RenderTexture::create(8000, 8000);
  // Asks for the target and is refused; begin and end then have to pass without one.
  texture->begin();
  texture->end();
  // The save fails for want of a target and does not ask for it again, as the single event and log
  // line below show.
  texture->saveToFile("big.png", true, recordInto(reports));
  untilReported();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].saved);
  EXPECT_EQ(driver.countLogLines("RenderTexture: the renderer could not make a 8000x8000 target"),
            1u);
  EXPECT_TRUE(
      driver.hasLogLine("RenderTexture: cannot save big.png: the renderer has no target for it"));
  EXPECT_EQ(journal.events, (std::vector<std::string>{"target 8000x8000"})) << "asked once";
}

}  // namespace
