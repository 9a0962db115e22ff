// Pictures are decoded off the main thread, below it, and uploaded, as far as they are decoded,
// before a new screen's transition starts (a flip's in the frames before its new screen shows);
// what culling knows of them comes from the shapes shipped with the pack (measured only, with a
// log line, when that file is missing or damaged); pictures only a screen left behind used go
// with it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <unistd.h>

#include "tests/support/OneProcessor.h"
#endif

#include "PictureShapeBook.h"  // the renderer's own, through the test's include path
#include "engine/director/TransitionScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/render/PixelTest.h"

using namespace engine;
using namespace pixeltest;

namespace {

const ConvexPolygon kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const ConvexPolygon kMiddle{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};

std::string bookText(const std::string& name, int width, int height, const ConvexPolygon& opaque,
                     const ConvexPolygon& content) {
  PictureShapeBook book;
  book.add(name, width, height, PictureShape::fromPolygons(opaque, content));
  std::string text, error;
  EXPECT_TRUE(book.write(text, error)) << error;
  return text;
}

// --- the file ----------------------------------------------------------------------------

TEST(PictureShapeBook, ReadsBackExactlyWhatItWrote) {
  PictureShapeBook book;
  book.add("b.png", 40, 52,
           PictureShape::fromPolygons(kMiddle, kSquare,
                                      {kMiddle, {{0, 0}, {0.2f, 0}, {0.25f, 0.1f}, {0.1f, 0.2f}}}));
  book.add("a.png", 3, 7,
           PictureShape::fromPolygons({}, {{0.1f, 1e-7f}, {0.3333333f, 0.2f}, {0.99999994f, 1}}));
  book.add("c.jpg", 621, 1104, PictureShape::fromPolygons(kSquare, kSquare));
  std::string text, error;
  ASSERT_TRUE(book.write(text, error)) << error;
  EXPECT_EQ(text.rfind("lolly-picture-shapes 2\na.png 3 7 0 3 ", 0), 0u) << text;

  PictureShapeBook read;
  ASSERT_TRUE(read.parse(text, error)) << error;
  EXPECT_EQ(read.size(), 3u);
  for (const char* name : {"a.png", "b.png", "c.jpg"}) {
    SCOPED_TRACE(name);
    auto size = std::string(name) == "a.png" ? std::pair{3, 7}
                : std::string(name) == "b.png" ? std::pair{40, 52}
                                              : std::pair{621, 1104};
    auto shipped = read.find(name, size.first, size.second);
    auto original = book.find(name, size.first, size.second);
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(*shipped == *original);
  }
  EXPECT_EQ(read.find("b.png", 40, 53), nullptr) << "a picture of another size is not it";
  EXPECT_EQ(read.find("d.png", 40, 52), nullptr);

  PictureShapeBook spaced;
  spaced.add("two words.png", 1, 1, PictureShape::fromPolygons(kSquare, kSquare));
  EXPECT_FALSE(spaced.write(text, error));
}

// The file's text with its last line, for `count` pictures.
std::string ended(const std::string& text, int count) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char last[64];
  std::snprintf(last, sizeof last, "end %d %016llx\n", count, static_cast<unsigned long long>(hash));
  return text + last;
}

// A pack made before pictures had covers still tells what hides what.
TEST(PictureShapeBook, ReadsAFileWithoutCovers) {
  std::string text = "lolly-picture-shapes 1\nb.png 40 52 4 0.25 0.25 0.75 0.25 0.75 0.75 0.25 0.75 "
                     "4 0 0 1 0 1 1 0 1\n";
  PictureShapeBook book;
  std::string error;
  ASSERT_TRUE(book.parse(ended(text, 1), error)) << error;
  auto shape = book.find("b.png", 40, 52);
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(*shape == PictureShape::fromPolygons(kMiddle, kSquare));
  EXPECT_FALSE(book.parse(ended(text + "c.png 40 52 0 0 0\n", 2), error));
  EXPECT_EQ(error, "line 3: a broken picture line") << "covers in the old file";
}

// The renderer draws a picture over its cover's pieces: a piece reaching off the picture (into
// its neighbours on an atlas page), or one of no area (a hole), is refused, even in a file whose
// last line matches.
TEST(PictureShapeBook, RefusesACoverReachingOffThePictureOrWithAHole) {
  const std::string head = "lolly-picture-shapes 2\na.png 8 8 0 4 0 0 1 0 1 1 0 1 1 3 ";
  PictureShapeBook book;
  std::string error;
  EXPECT_TRUE(book.parse(ended(head + "0 0 1 0 1 1\n", 1), error)) << error;
  EXPECT_FALSE(book.parse(ended(head + "0 0 1.5 0 1 1\n", 1), error));
  EXPECT_EQ(error, "line 2: a broken picture line");
  EXPECT_FALSE(book.parse(ended(head + "0 -0.1 1 0 1 1\n", 1), error));
  EXPECT_FALSE(book.parse(ended(head + "0 0 0.5 0 1 0\n", 1), error));
  EXPECT_EQ(error, "line 2: a broken picture line");
}

TEST(PictureShapeBook, RefusesADamagedFile) {
  const std::string good = bookText("a.png", 8, 8, kMiddle, kSquare);
  std::string edited = good;
  edited[edited.find("0.25") + 2] = '3';
  std::string recounted = good;
  recounted.replace(recounted.find("end 1"), 5, "end 2");
  const struct {
    const char* what;
    std::string text;
  } kDamaged[] = {
      {"empty", ""},
      {"another file", "<plist>\n"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"without its last line", good.substr(0, good.find("end"))},
      {"a coordinate changed", edited},
      {"a count that does not match", recounted},
      {"a line after the end", good + "b.png 8 8 0 0\n"},
      {"no newline at the end", good.substr(0, good.size() - 1)},
  };
  for (const auto& d : kDamaged) {
    SCOPED_TRACE(d.what);
    PictureShapeBook book;
    std::string error;
    EXPECT_FALSE(book.parse(d.text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(book.size(), 0u);
  }
  PictureShapeBook book;
  std::string error;
  EXPECT_TRUE(book.parse(good, error)) << error;
}

// --- the game's pictures -----------------------------------------------------------------

class PictureLoadTest : public PixelTest {
 protected:
  void shipShapes(const std::string& text) {
    std::ofstream(pictures_.file(PictureShapeBook::kFileName), std::ios::binary) << text;
  }
  // Draws a sprite of the picture and returns its texture.
  Texture2D* drawn(const std::string& name) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(name);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    driver_.runScene(scene);
    frame();
    return sprite->getTexture();
  }
};

#if defined(__linux__)
// The niceness of each thread of this process, by thread id.
std::map<pid_t, int> threadNiceness() {
  std::map<pid_t, int> threads;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    auto id = static_cast<pid_t>(std::stol(task.path().filename().string()));
    threads[id] = testsupport::threadNiceness(id);
  }
  return threads;
}

// A new screen's pictures decode beside the frames, never in them: on a single processor too,
// one decoding thread runs below the one that draws.
TEST_F(PictureLoadTest, DecodesOffTheDrawingThreadBelowItEvenOnOneProcessor) {
  solid("big.png", 512, 512, kRed);
  testsupport::OneProcessor one;
  ASSERT_TRUE(one.held());
  std::map<pid_t, int> before = threadNiceness();
  int drawing = before.at(gettid());
  std::vector<int> started;
  {
    TextureCache cache;
    cache.setDecodeAhead(true);
    Texture2D* texture = cache.addImage("big.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->hasPendingLoad());
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!texture->isPendingLoadDone() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(texture->isPendingLoadDone());
    for (const auto& [id, niceness] : threadNiceness())
      if (!before.count(id)) started.push_back(niceness);
  }
  ASSERT_EQ(started.size(), 1u) << "one decoding thread";
  EXPECT_GT(started.front(), std::min(drawing, 18));
}
#endif

TEST_F(PictureLoadTest, UsesTheShippedShapeWithoutMeasuring) {
  solid("opaque.png", 8, 8, kRed);
  // Measured, the whole square is opaque; the shipped shape says only its middle is.
  shipShapes(bookText("opaque.png", 8, 8, kMiddle, kSquare));
  Texture2D* texture = drawn("opaque.png");
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(texture->getShape(), nullptr);
  EXPECT_EQ(texture->getShape()->opaque(), kMiddle);
  EXPECT_TRUE(near(at(100, 100), kRed));
  for (const std::string& line : driver_.logLines())
    EXPECT_EQ(line.find("picture shapes"), std::string::npos) << line;
}

TEST_F(PictureLoadTest, MeasuresWithALogLineWhenTheFileIsMissingOrDamaged) {
  const struct {
    const char* what;
    std::string file;  // none when empty
    const char* line;
  } kCases[] = {
      {"missing", "", "picture shapes: no picture_shapes.txt; pictures are measured as they load"},
      {"damaged", "lolly-picture-shapes 1\nopaque.png 8 8 4 0 0\n",
       "picture shapes: picture_shapes.txt is damaged (line 2: a broken picture line); pictures "
       "are measured as they load"},
      {"without the picture", bookText("other.png", 8, 8, kMiddle, kSquare),
       "picture shapes: no shape of opaque.png in picture_shapes.txt; it is measured as it loads"},
      {"with another size", bookText("opaque.png", 8, 9, kMiddle, kSquare),
       "picture shapes: no shape of opaque.png in picture_shapes.txt; it is measured as it loads"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Director::getInstance().getTextureCache()->removeAllTextures();
    std::remove(pictures_.file(PictureShapeBook::kFileName).c_str());
    if (!c.file.empty()) shipShapes(c.file);
    solid("opaque.png", 8, 8, kBlue);
    size_t before = driver_.countLogLines(c.line);
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage("opaque.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(driver_.countLogLines(c.line), before + 1);
    renderer().uploadTexture(texture);
    ASSERT_NE(texture->getShape(), nullptr);
    EXPECT_EQ(texture->getShape()->opaque(), kSquare) << "measured from the pixels";
  }
}

// A screen and the pictures it was made with.
class PictureScene : public Scene {
 public:
  static PictureScene* create(const std::vector<std::string>& names) {
    auto* scene = new PictureScene();
    scene->init();
    scene->autorelease();
    for (const std::string& name : names) {
      Sprite* sprite = Sprite::create(name);
      sprite->setPosition(300, 500);
      scene->addChild(sprite);
      scene->textures_.push_back(sprite->getTexture());
    }
    return scene;
  }
  void onEnter() override {
    Scene::onEnter();
    for (Texture2D* t : textures_) uploadedOnEntry_.push_back(t->isUploaded());
  }
  const std::vector<bool>& uploadedOnEntry() const { return uploadedOnEntry_; }

 private:
  std::vector<Texture2D*> textures_;
  std::vector<bool> uploadedOnEntry_;
};

// A new screen's pictures decoded by the time its transition starts go up before it; one still
// decoding goes up at a later frame (or, drawn first, as it is drawn), never holding up the frame
// that starts the transition.
TEST_F(PictureLoadTest, UploadsANewScreensDecodedPicturesBeforeItsTransitionAndLetsTheOldOnesGo) {
  solid("old.png", 64, 64, kRed);
  solid("shared.png", 32, 32, kGreen);
  solid("new.png", 64, 64, kBlue);
  solid("later.png", 16, 16, kWhite);
  driver_.runScene(PictureScene::create({"old.png", "shared.png"}));
  driver_.advanceFrames(3);
  TextureCache& cache = *Director::getInstance().getTextureCache();
  ASSERT_NE(cache.getTextureForKey("old.png"), nullptr);

  // Made during the old screen's life and never drawn: left to its first draw.
  RefPtr<Sprite> spare(Sprite::create("later.png"));
  driver_.advanceFrames(1);
  // The new screen is made as the replacement is asked for, as a button's handler does.
  RefPtr<PictureScene> next(PictureScene::create({"shared.png", "new.png"}));
  Texture2D* fresh = cache.getTextureForKey("new.png");
  ASSERT_NE(fresh, nullptr);
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fresh->hasPendingLoad() && !fresh->isPendingLoadDone() &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(fresh->isPendingLoadDone()) << "the workers decode a new picture at once";
  Director::getInstance().replaceScene(
      TransitionScene::create(TransitionKind::CrossFade, 0.5f, next.get()));
  driver_.advanceFrames(1);
  EXPECT_EQ(next->uploadedOnEntry(), (std::vector<bool>{true, true}));
  EXPECT_FALSE(spare->getTexture()->isUploaded());

  driver_.advanceFrames(40);
  EXPECT_EQ(cache.getTextureForKey("old.png"), nullptr) << "only the old screen showed it";
  EXPECT_NE(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("new.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("later.png"), nullptr) << "the spare sprite holds it";
  frame();
  EXPECT_TRUE(near(at(300, 500), kBlue));
}

// A new screen with many big pictures does not upload them all in one frame: about two
// full-screen pictures' worth go up a frame.
TEST_F(PictureLoadTest, ANewScreensPicturesGoUpAFewAFrame) {
  solid("old.png", 64, 64, kRed);
  driver_.runScene(PictureScene::create({"old.png"}));
  driver_.advanceFrames(2);
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    names.push_back("big" + std::to_string(i) + ".png");
    solid(names.back(), 1024, 1024, kBlue);
  }
  RefPtr<PictureScene> next(PictureScene::create(names));
  TextureCache& cache = *Director::getInstance().getTextureCache();
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (const std::string& name : names)
    while (!cache.getTextureForKey(name)->isPendingLoadDone() &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The flip shows only the old screen for its first half: nothing draws the new pictures yet.
  Director::getInstance().replaceScene(
      TransitionScene::create(TransitionKind::FlipAngularRightOver, 0.5f, next.get()));
  auto uploaded = [&] {
    int count = 0;
    for (const std::string& name : names) count += cache.getTextureForKey(name)->isUploaded();
    return count;
  };
  // Its first frame draws a picture of the old screen and that picture: nothing goes up then.
  driver_.advanceFrames(1);
  EXPECT_EQ(uploaded(), 0);
  driver_.advanceFrames(1);
  EXPECT_EQ(uploaded(), 2);
  driver_.advanceFrames(1);
  EXPECT_EQ(uploaded(), 4);
  driver_.advanceFrames(1);
  EXPECT_EQ(uploaded(), 5);
}

// A picture wholly beyond the frame's edge (the far end of a long list) is neither drawn nor
// uploaded until it comes into view.
TEST_F(PictureLoadTest, APictureOffTheFrameGoesUpOnlyOnceItComesIntoView) {
  solid("backdrop.png", 64, 64, kRed);
  solid("far.png", 64, 64, kBlue);
  // Every frame drawn whole: a frame drawn only where it changed leaves it out anyway.
  renderer().setPartialRedraw(false);
  Scene* scene = PictureScene::create({"backdrop.png"});
  driver_.runScene(scene);
  frame();
  Sprite* far = Sprite::create("far.png");
  far->setPosition(900, 500);
  scene->addChild(far);
  driver_.advanceFrames(3);
  EXPECT_FALSE(far->getTexture()->isUploaded());
  far->setPosition(300, 500);
  frame();
  EXPECT_TRUE(far->getTexture()->isUploaded());
  EXPECT_TRUE(near(at(300, 500), kBlue));
}

}  // namespace
