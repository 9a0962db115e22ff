/*
 * Checks the privacy policy first as a string and then as the panel the title menu shows. The text
 * test cuts the policy into lines and numbered sections and looks for required words. The panel
 * tests share a fixture that launches the game and hands them the menu; they read the layout, drag
 * the list with a simulated finger, compare boxes in world space, and finally measure colours in a
 * drawn frame. The tests that scroll or draw must tap the privacy button first, and they let time
 * pass after a gesture so the list comes to rest before it is read.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGraphics.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/PrivacyPolicy.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

// Blank lines are kept as empty strings, and a newline at the very end adds no extra line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text of section `n` (its heading "n. ..." up to the next heading), or "" when missing.
std::string section(const std::vector<std::string>& lines, int n) {
  // The dot and space belong to the heading, so a line starting "11. " is not taken for section 1.
  const std::string heading = std::to_string(n) + ". ";
  const std::string next = std::to_string(n + 1) + ". ";
  std::string body;
  bool inside = false;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match at the start of the line and nowhere else, so
    // a number inside a sentence opens or closes nothing.
    if (line.rfind(heading, 0) == 0)
      inside = true;
    else if (line.rfind(next, 0) == 0)
      inside = false;
    // The flag is set before this test, so the heading line itself is part of the body and the
    // section titles can be looked for there. With no following number, as for section 7, the body
    // runs to the end of the text.
    if (inside) body += line + "\n";
  }
  return body;
}

bool mentions(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

TEST(PrivacyPolicy, TitleDateAndSevenSectionsInOrderWithWhatEachMustSay) {
  const std::string text = privacyPolicyText();
  // size() counts bytes, so a character that takes several bytes in UTF-8 counts several times.
  EXPECT_GE(text.size(), 2700u);
  EXPECT_LE(text.size(), 3300u);
  std::vector<std::string> lines = linesOf(text);
  // A fatal check, because lines[0] and lines[1] are read next.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(mentions(lines[0], publisher::kName));
  EXPECT_TRUE(mentions(lines[0], "Privacy Policy"));
  EXPECT_EQ(lines[1], std::string("Last updated: ") + publisher::kPolicyLastUpdated);

  // Numbers up to 9 are tried on each line, so a missing, repeated or swapped section changes this
  // list, and so does an eighth or ninth one.
  std::vector<size_t> headings;
  for (size_t i = 0; i < lines.size(); ++i)
    for (int n = 1; n <= 9; ++n)
      if (lines[i].rfind(std::to_string(n) + ". ", 0) == 0) headings.push_back(n);
  EXPECT_EQ(headings, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7}));

  EXPECT_TRUE(mentions(section(lines, 1), "Overview"));
  EXPECT_TRUE(mentions(section(lines, 2), "Information collected"));
  EXPECT_TRUE(mentions(section(lines, 3), "COPPA"));
  EXPECT_TRUE(mentions(section(lines, 3), "Children's Online Privacy Protection Act"));
  EXPECT_TRUE(mentions(section(lines, 4), "Use of information"));
  for (const char* partner : {"AdMob", "Chartboost", "Unity Ads"})
    EXPECT_TRUE(mentions(section(lines, 5), partner)) << partner;
  EXPECT_TRUE(mentions(section(lines, 6), "Amendments"));
  EXPECT_TRUE(mentions(section(lines, 7), publisher::kContactEmail));
  EXPECT_TRUE(mentions(section(lines, 7), publisher::kSocialPage));
  EXPECT_TRUE(mentions(publisher::kContactEmail, "@"));
}

// The cream of the panel picture's paper.
constexpr Color3B kPaper{255, 246, 227};

// Fixture for the panel tests: a launched menu with the clock moved on to six seconds. A fatal
// failure in SetUp keeps GoogleTest from running the test body, so the tests can use the menu
// without checking it again.
class PrivacyPanel : public titletest::TitleTest {
 protected:
  void SetUp() override {
    menu = launch();
    ASSERT_NE(menu, nullptr);
    advanceTo(6.0);
  }
  // Set by SetUp; the colour test replaces it with the menu of its own second launch.
  MainMenu* menu = nullptr;
};

TEST_F(PrivacyPanel, TheListFillsThePanelAndHoldsTheWholePolicy) {
  Sprite* panel = menu->privacyPanel;
  ASSERT_NE(panel, nullptr);
  Size ps = panel->getContentSize();
  EXPECT_EQ(panel->getParent(), menu);
  EXPECT_EQ(panel->getLocalZOrder(), 100);
  EXPECT_EQ(panel->getPosition(), Vec2(0.5f * 621, 0.5f * 1104));
  int highest = 0;
  // The panel is left out because its own order of 100 would fail the check. Starting from 0
  // ignores negative orders, which could not reach the panel anyway.
  for (Node* child : menu->getChildren())
    if (child != panel) highest = std::max(highest, child->getLocalZOrder());
  EXPECT_LT(highest, 100) << "the panel lies above everything else";

  EXPECT_EQ(menu->privacyCloseMenu->getParent(), panel);
  EXPECT_EQ(menu->privacyCloseMenu->getLocalZOrder(), 5);
  // Places inside the panel are fractions of its size: on a panel of 560 by 900 the close menu
  // would stand at (504, 837).
  EXPECT_EQ(menu->privacyCloseMenu->getPosition(), Vec2(0.9f * ps.width, 0.93f * ps.height));
  EXPECT_EQ(menu->privacyCloseButton->getPosition(), Vec2(0, 0));
  EXPECT_EQ(menu->privacyCloseButton->getTag(), MainMenu::kPrivacyCloseTag);

  ui::ListView* list = menu->privacyListView;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getParent(), panel);
  // Nine tenths of the panel with a twentieth left on either side, so the list is centred: 504 by
  // 810 at (28, 45) on a panel of 560 by 900.
  EXPECT_EQ(list->getContentSize(), Size(0.9f * ps.width, 0.9f * ps.height));
  EXPECT_EQ(list->getBoundingBox().origin, Vec2(0.05f * ps.width, 0.05f * ps.height));
  EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
  EXPECT_TRUE(list->isBounceEnabled());
  EXPECT_EQ(list->getGravity(), ui::ListView::Gravity::CENTER_VERTICAL);
  EXPECT_EQ(list->getBackGroundColorType(), ui::ScrollView::BackGroundColorType::SOLID);
  EXPECT_EQ(list->getBackGroundColor(), kPaper);

  ASSERT_EQ(list->getItemCount(), 1u);
  // The cast gives null when the item is not a text, which the next check catches.
  auto* text = dynamic_cast<ui::Text*>(list->getItem(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), privacyPolicyText());
  EXPECT_EQ(text->getFontName(), "arial.ttf");
  EXPECT_EQ(text->getFontSize(), 20.0f);
  // The lines wrap short of the close button's column and the box holds them all.
  Size area = text->getTextAreaSize();
  EXPECT_LT(area.width, list->getContentSize().width);
  // Together with the check above, this keeps the wrap width between 75 and 100 percent of the
  // list's: above 378 and below 504 for a list 504 wide.
  EXPECT_GT(area.width, 0.75f * list->getContentSize().width);
  // Text at least twice as tall as the list leaves a full list height to scroll, which the
  // scrolling tests rely on.
  EXPECT_GE(area.height, 2 * list->getContentSize().height);
  ASSERT_NE(text->getFont(), nullptr) << "the pack has the font";

  // Every line fits across the list and the last one still lies inside the text's box.
  const ui::TextLayout& layout = text->getLayout();
  ASSERT_GT(layout.getLines().size(), 40u);
  for (const ui::TextLine& line : layout.getLines()) EXPECT_LE(line.width, area.width) << line.text;
  // Baselines are measured upwards from the bottom of the text's box, so a last baseline above
  // zero has not run out below it.
  EXPECT_GT(layout.getLines().back().baseline, 0.0f)
      << layout.getLines().size() << " lines of " << layout.getLineHeight();
  EXPECT_EQ(list->getInnerContainerSize().height, area.height);
}

TEST_F(PrivacyPanel, ThePolicyScrollsUnderTheFingerAndSpringsBackAtTheTop) {
  tap(menu->privacyButton);
  ASSERT_TRUE(menu->privacyPanel->isVisible());
  ui::ListView* list = menu->privacyListView;
  Rect view = list->getClippingRect();
  Vec2 middle{view.getMidX(), view.getMidY()};
  // Counter, stars and scroll position are noted after the panel has opened, so the opening tap
  // cannot disturb the comparisons at the end.
  int counter = adCounter();
  Vec2 stars = menu->starBurst->getPosition();
  float top = list->getInnerContainerPosition().y;

  // Dragging up raises the container's y. The two seconds let the movement die out, and 200 of the
  // 300 units dragged are enough to pass.
  driver->drag(middle, {middle.x, middle.y + 300}, 0.5);
  driver->advance(2.0);
  EXPECT_GT(list->getInnerContainerPosition().y, top + 200) << "the text moved up";

  // Twice the length of the first drag, so the finger pulls past the top and the bounce has to
  // bring the text back within the two seconds.
  driver->drag(middle, {middle.x, middle.y - 600}, 0.5);
  driver->advance(2.0);
  EXPECT_NEAR(list->getInnerContainerPosition().y, top, 1e-2) << "back at the top, no further";

  EXPECT_EQ(adCounter(), counter) << "scrolling presses no button under the panel";
  // The star burst jumps to a touch that reaches the menu, so an unchanged position shows the
  // panel kept the drags to itself.
  EXPECT_EQ(menu->starBurst->getPosition(), stars) << "and makes no stars";
  EXPECT_TRUE(menu->privacyPanel->isVisible());
}

// A line's box in world space, from a little under its baseline to the top of its capitals.
Rect lineBox(const ui::Text* text, const ui::TextLine& line) {
  float lineHeight = text->getLayout().getLineHeight();
  // The box is 1.1 line heights tall: with a line height of 24 and a baseline at 100 it spans 92.8
  // to 119.2 before conversion.
  Vec2 low = text->convertToWorldSpace({line.left, line.baseline - 0.3f * lineHeight});
  Vec2 high =
      text->convertToWorldSpace({line.left + line.width, line.baseline + 0.8f * lineHeight});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Converting two opposite corners takes in the position and scale of the node's parents. The
// result is the node's true box as long as nothing is rotated.
Rect worldBox(const Node* node) {
  Size size = node->getContentSize();
  Vec2 low = node->convertToWorldSpace({0, 0});
  Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10 and
// 10 to 20 are apart.
bool overlaps(const Rect& a, const Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

// Walks the policy from top to end in swipes of 120 units and, at each resting place, compares the
// box of each visible line with the button's.
TEST_F(PrivacyPanel, TheCloseButtonNeverCoversAWordAsThePolicyScrollsToItsEnd) {
  tap(menu->privacyButton);
  ui::ListView* list = menu->privacyListView;
  auto* text = dynamic_cast<ui::Text*>(list->getItem(0));
  ASSERT_NE(text, nullptr);
  Rect view = list->getClippingRect();
  Rect button = worldBox(menu->privacyCloseButton);
  // If the button stood clear of the list, the loop below would pass without proving anything.
  ASSERT_TRUE(overlaps(button, view)) << "the close button stands on the list's corner";
  Vec2 middle{view.getMidX(), view.getMidY()};

  int restingPlaces = 0;
  // One unit off the real position, so the first pass is not mistaken for the end of the text.
  float lastTop = list->getInnerContainerPosition().y - 1;
  for (int swipe = 0; swipe < 30; ++swipe) {
    for (const ui::TextLine& line : text->getLayout().getLines()) {
      if (line.text.empty()) continue;
      Rect box = lineBox(text, line);
      // Lines scrolled out of the clipping rectangle are not drawn, so the button cannot hide
      // them.
      if (!overlaps(box, view)) continue;
      EXPECT_FALSE(overlaps(box, button)) << "\"" << line.text << "\" after " << swipe << " swipes";
    }
    float top = list->getInnerContainerPosition().y;
    // A swipe that leaves the container where it was means the end is reached. The limit of 30
    // swipes stops a list that never settles.
    if (top == lastTop) break;
    lastTop = top;
    // The starting position counts too, so more than 4 resting places means at least four swipes
    // moved the text.
    ++restingPlaces;
    driver->drag(middle, {middle.x, middle.y + 120}, 0.5);
    driver->advance(2.0);
  }
  EXPECT_GT(restingPlaces, 4) << "the policy scrolled a long way";
  const ui::TextLine& last = text->getLayout().getLines().back();
  Rect end = lineBox(text, last);
  EXPECT_GE(end.getMinY(), view.getMinY()) << "the last line, \"" << last.text << "\", shows";
  EXPECT_LE(end.getMaxY(), view.getMaxY());
}

// The policy in dark ink on the paper, measured in the drawn frame; the list's ground is the
// paper's own cream, so no edge shows where the list lies on it.
TEST_F(PrivacyPanel, ThePolicyReadsDarkOnTheCreamPaper) {
  // The menu from SetUp is replaced by one launched with drawing on, since the test needs a
  // graphics context to read pixels from.
  menu = launch(true);
  ASSERT_NE(menu, nullptr);
  engine::HeadlessGraphics* graphics = driver->graphics();
  ASSERT_NE(graphics, nullptr) << "no headless GL context";
  advanceTo(3.0);
  tap(menu->privacyButton);
  driver->advance(0.2);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(graphics->readPixels(rgba));
  const int width = graphics->width(), height = graphics->height();
  auto pixel = [&](int x, int y) {
    // World y grows upwards while the buffer starts with the top row, so y = 0 reads the last row.
    // World units serve directly as pixel positions, which needs a frame of one pixel per unit.
    // The fourth byte, alpha, is dropped.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto luminance = [](const std::array<int, 3>& c) {
    // Undoes the sRGB curve, because the luminance weights apply to linear light and not to the
    // stored values.
    auto lin = [](int v) {
      double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
  };

  Rect view = menu->privacyListView->getClippingRect();
  std::map<std::array<int, 3>, int> counts;
  // Two pixels are left out on each side so blended edge pixels do not enter the count.
  for (int y = static_cast<int>(view.getMinY()) + 2; y < static_cast<int>(view.getMaxY()) - 2; ++y)
    for (int x = static_cast<int>(view.getMinX()) + 2; x < static_cast<int>(view.getMaxX()) - 2;
         ++x)
      ++counts[pixel(x, y)];
  // The ground covers more of the list than the letters do, so the commonest colour is the paper.
  auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                  return a.second < b.second;
                })->first;
  EXPECT_EQ(ground, (std::array<int, 3>{kPaper.r, kPaper.g, kPaper.b}));
  // The letters' own colour: the commonest of the colours far from the paper.
  std::map<std::array<int, 3>, int> ink;
  // Half the paper's luminance as the limit drops the paler blends at the letters' edges.
  for (const auto& [colour, n] : counts)
    if (luminance(colour) < luminance(ground) * 0.5) ink[colour] += n;
  // Must be fatal: the largest element of an empty map is its end, which cannot be dereferenced.
  ASSERT_FALSE(ink.empty()) << "no letters drawn";
  auto letters = std::max_element(ink.begin(), ink.end(), [](auto& a, auto& b) {
                   return a.second < b.second;
                 })->first;
  // The WCAG contrast ratio. The cream's luminance is about 0.927, so a ratio of 7 needs letters
  // of about 0.090 or darker.
  double contrast = (luminance(ground) + 0.05) / (luminance(letters) + 0.05);
  EXPECT_GE(contrast, 7.0);

  // Just outside the list, on the paper, the colour is the list's own.
  for (float y : {view.getMinY() + 40, view.getMidY(), view.getMaxY() - 40}) {
    // Six pixels left of the list lies on the panel's picture. A difference of 3 per channel is
    // allowed, since a picture need not hold the exact cream.
    auto beside = pixel(static_cast<int>(view.getMinX()) - 6, static_cast<int>(y));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(beside[c], ground[c], 3) << "at y " << y;
  }
}

}  // namespace
