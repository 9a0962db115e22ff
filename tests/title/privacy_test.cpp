#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/PrivacyPolicy.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text of section `n` (its heading "n. ..." up to the next heading), or "" when missing.
std::string section(const std::vector<std::string>& lines, int n) {
  const std::string heading = std::to_string(n) + ". ";
  const std::string next = std::to_string(n + 1) + ". ";
  std::string body;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.rfind(heading, 0) == 0)
      inside = true;
    else if (line.rfind(next, 0) == 0)
      inside = false;
    if (inside) body += line + "\n";
  }
  return body;
}

bool mentions(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

TEST(PrivacyPolicy, TitleDateAndSevenSectionsInOrderWithWhatEachMustSay) {
  const std::string text = privacyPolicyText();
  EXPECT_GE(text.size(), 2700u);
  EXPECT_LE(text.size(), 3300u);
  std::vector<std::string> lines = linesOf(text);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(mentions(lines[0], publisher::kName));
  EXPECT_TRUE(mentions(lines[0], "Privacy Policy"));
  EXPECT_EQ(lines[1], std::string("Last updated: ") + publisher::kPolicyLastUpdated);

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

class PrivacyPanel : public titletest::TitleTest {
 protected:
  void SetUp() override {
    menu = launch();
    ASSERT_NE(menu, nullptr);
    advanceTo(6.0);
  }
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
  for (Node* child : menu->getChildren())
    if (child != panel) highest = std::max(highest, child->getLocalZOrder());
  EXPECT_LT(highest, 100) << "the panel lies above everything else";

  EXPECT_EQ(menu->privacyCloseMenu->getParent(), panel);
  EXPECT_EQ(menu->privacyCloseMenu->getLocalZOrder(), 5);
  EXPECT_EQ(menu->privacyCloseMenu->getPosition(), Vec2(0.9f * ps.width, 0.93f * ps.height));
  EXPECT_EQ(menu->privacyCloseButton->getPosition(), Vec2(0, 0));
  EXPECT_EQ(menu->privacyCloseButton->getTag(), MainMenu::kPrivacyCloseTag);

  ui::ListView* list = menu->privacyListView;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getParent(), panel);
  EXPECT_EQ(list->getContentSize(), Size(0.9f * ps.width, 0.9f * ps.height));
  EXPECT_EQ(list->getBoundingBox().origin, Vec2(0.05f * ps.width, 0.05f * ps.height));
  EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
  EXPECT_TRUE(list->isBounceEnabled());
  EXPECT_EQ(list->getGravity(), ui::ListView::Gravity::CENTER_VERTICAL);
  EXPECT_EQ(list->getBackGroundColorType(), ui::ScrollView::BackGroundColorType::SOLID);
  EXPECT_EQ(list->getBackGroundColor(), Color3B::BLACK);

  ASSERT_EQ(list->getItemCount(), 1u);
  auto* text = dynamic_cast<ui::Text*>(list->getItem(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), privacyPolicyText());
  EXPECT_EQ(text->getFontName(), "arial.ttf");
  EXPECT_EQ(text->getFontSize(), 20.0f);
  Size area = text->getTextAreaSize();
  EXPECT_EQ(area, Size(list->getContentSize().width, 2 * list->getContentSize().height));
  ASSERT_NE(text->getFont(), nullptr) << "the pack has the font";

  // Every line fits across the list and the last one still lies inside the text's box.
  const ui::TextLayout& layout = text->getLayout();
  ASSERT_GT(layout.getLines().size(), 40u);
  for (const ui::TextLine& line : layout.getLines()) EXPECT_LE(line.width, area.width) << line.text;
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
  int counter = adCounter();
  Vec2 stars = menu->starBurst->getPosition();
  float top = list->getInnerContainerPosition().y;

  driver->drag(middle, {middle.x, middle.y + 300}, 0.5);
  driver->advance(2.0);
  EXPECT_GT(list->getInnerContainerPosition().y, top + 200) << "the text moved up";

  driver->drag(middle, {middle.x, middle.y - 600}, 0.5);
  driver->advance(2.0);
  EXPECT_NEAR(list->getInnerContainerPosition().y, top, 1e-2) << "back at the top, no further";

  EXPECT_EQ(adCounter(), counter) << "scrolling presses no button under the panel";
  EXPECT_EQ(menu->starBurst->getPosition(), stars) << "and makes no stars";
  EXPECT_TRUE(menu->privacyPanel->isVisible());
}

}  // namespace
