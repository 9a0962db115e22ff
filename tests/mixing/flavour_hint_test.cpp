// The "scroll for more" hint of the flavour choice shows on the screen, where a child looks for
// more trays: on the counter just under the list, never hidden behind the trays.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/ui/ListView.h"
#include "scenes/mixing/SelectFlavour.h"
#include "tests/mixing/MixingTest.h"

namespace {

// Holds its own driver, because rendering has to be switched on in the options before the driver
// is built. Session and ad state are process-wide, so they are reset both before and after each
// test.
class FlavourHint : public ::testing::Test {
 protected:
  FlavourHint() {
    ads::AdPlugins::resetForTests();
    SessionManager::destroyInstanceForTests();
  }
  ~FlavourHint() override {
    // The driver goes first: launch was handed the application by reference, so the application is
    // released only once the driver is gone.
    driver.reset();
    AppDelegate::setFirstScreen(nullptr);
    releaseApplication();
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
  }

  void SetUp() override {
    engine::HeadlessDriver::Options options = mixingtest::packOptions();
    options.render = true;
    driver = std::make_unique<engine::HeadlessDriver>(options);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // graphics() unchecked.
    ASSERT_NE(driver->graphics(), nullptr) << "no headless GL context";
    AppDelegate::setFirstScreen([] { return SelectFlavour::createScene(); });
    lollyLabMain(nullptr);
    ASSERT_TRUE(driver->launch(*applicationHolder()));
    driver->advance(1.0);
  }

  std::vector<uint8_t> frame() {
    driver->advanceFrames(1);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(driver->graphics()->readPixels(rgba));
    return rgba;
  }

  std::unique_ptr<engine::HeadlessDriver> driver;
};

// Finds the sign's pixels by comparing a frame with the sign against one without it, then checks
// where they lie relative to the lower edge of the list.
TEST_F(FlavourHint, ShowsOnTheCounterJustUnderTheList) {
  engine::Node* hint = driver->findFirstByPicture("SF_more_text.png");
  ASSERT_NE(hint, nullptr);
  std::vector<engine::Node*> screens = driver->findByClass("SelectFlavour");
  ASSERT_EQ(screens.size(), 1u);
  engine::ui::ListView* list = static_cast<SelectFlavour*>(screens.front())->flavourListView;
  float listBottom = list->getClippingRect().getMinY();

  std::vector<uint8_t> with = frame();
  hint->setVisible(false);
  std::vector<uint8_t> without = frame();
  // The sign has to be back before the scroll check, which compares a later frame with the first
  // one.
  hint->setVisible(true);
  ASSERT_EQ(with.size(), without.size());

  const int width = driver->graphics()->width(), height = driver->graphics()->height();
  int changed = 0, outside = 0;
  float highest = 0;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      // Four bytes a pixel, rows stored one after another; only the three colour bytes are
      // compared, not alpha.
      size_t at = (static_cast<size_t>(row) * width + x) * 4;
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs |= with[at + c] != without[at + c];
      if (!differs) continue;
      // Rows count down from the top while scene y counts up from the bottom, so row 0 is y =
      // height - 1.
      float y = static_cast<float>(height - 1 - row);
      ++changed;
      highest = std::max(highest, y);
      outside += y >= listBottom;
    }
  // A sign a child can read: thousands of pixels, all of them below the list.
  EXPECT_GT(changed, 10000);
  EXPECT_EQ(outside, 0) << "highest changed pixel at y " << highest;
  EXPECT_GT(highest, listBottom - 40) << "the sign sits right under the trays";

  // Scrolling the trays leaves it where it is.
  engine::Rect view = list->getClippingRect();
  float top = list->getInnerContainerPosition().y;
  // The finger moves up 300 units, which pushes the trays up and raises the container's y.
  driver->drag({300, view.getMidY() - 150}, {300, view.getMidY() + 150}, 0.5);
  driver->advance(2.0);
  EXPECT_GT(list->getInnerContainerPosition().y, top + 100) << "the trays scrolled";
  std::vector<uint8_t> scrolled = frame();
  int moved = 0;
  // Starts just below the list, where scrolling must change nothing. With a height of 1104 and a
  // list bottom of 110.4 the first row is 994, which is y 109.
  for (int row = static_cast<int>(height - listBottom) + 1; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      size_t at = (static_cast<size_t>(row) * width + x) * 4;
      moved += scrolled[at] != with[at] || scrolled[at + 1] != with[at + 1];
    }
  EXPECT_EQ(moved, 0);
}

}  // namespace
