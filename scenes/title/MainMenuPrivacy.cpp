// The privacy button and its panel: the policy in dark ink on the panel's cream paper, in a
// scrolling list, with a close button in the panel's top-right corner. The text keeps clear of
// the column the close button stands in, so the button never hides a word as the text scrolls.
// Its mail address and web page are links, behind the grown-up gate.
#include <algorithm>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/MainMenu.h"
#include "scenes/title/PrivacyLinks.h"
#include "scenes/title/PrivacyPolicy.h"

namespace {

// The colours of the panel picture: its paper, which the list's ground matches so that the
// list's square corners vanish into the paper's rounded ones, and the game's dark plum ink.
constexpr engine::Color3B kPaper{255, 246, 227};
constexpr engine::Color4B kInk{59, 42, 77, 255};
// Room kept between the last letters of a line and the close button.
constexpr float kCloseGap = 10;

}  // namespace

void MainMenu::loadPrivacyPolicyListView() {
  auto clicked = [this](engine::Ref* sender) { MainMenuButtonClick(sender); };
  privacyButton = engine::MenuItemImage::create("PrivacyBtn.png", "PrivacyBtn.png", clicked);
  privacyButton->setTag(kPrivacyTag);
  privacyMenu = engine::Menu::create(privacyButton);
  privacyMenu->setPosition(at(0.5f, 0.85f));
  addChild(privacyMenu, 5);

  privacyPanel = engine::Sprite::create("PrivacyBg.png");
  privacyPanel->setPosition(at(0.5f, 0.5f));
  addChild(privacyPanel, 100);
  engine::Size panel = privacyPanel->getContentSize();

  privacyCloseButton = engine::MenuItemImage::create("CrossBtn.png", "CrossBtn.png", clicked);
  privacyCloseButton->setTag(kPrivacyCloseTag);
  privacyCloseMenu = engine::Menu::create(privacyCloseButton);
  privacyCloseMenu->setPosition(0.9f * panel.width, 0.93f * panel.height);
  privacyPanel->addChild(privacyCloseMenu, 5);

  engine::Size list{0.9f * panel.width, 0.9f * panel.height};
  privacyListView = engine::ui::ListView::create();
  privacyListView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  privacyListView->setBounceEnabled(true);
  privacyListView->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
  privacyListView->setBackGroundColorType(engine::ui::ScrollView::BackGroundColorType::SOLID);
  privacyListView->setBackGroundColor(kPaper);
  privacyListView->setContentSize(list);
  privacyListView->setPosition(0.05f * panel.width, 0.05f * panel.height);
  privacyPanel->addChild(privacyListView);

  // Lines wrap before the close button's column (the list lays its item against its left side).
  float closeLeft =
      privacyCloseMenu->getPositionX() - privacyCloseButton->getContentSize().width / 2;
  float column = closeLeft - kCloseGap - privacyListView->getPositionX();
  engine::ui::Text* text = engine::ui::Text::create(privacyPolicyText(), "arial.ttf", 20);
  text->setTextColor(kInk);
  // Twice the list's height holds the policy, unless the narrower lines need more; then the box
  // grows to every line and a blank one after the last.
  text->setTextAreaSize({column, 0});
  float lines = text->getContentSize().height + text->getLayout().getLineHeight();
  text->setTextAreaSize({column, std::max(2 * list.height, lines)});
  privacyListView->pushBackCustomItem(text);
  privacyListView->refreshView();
  addPolicyLinks(text, privacyListView);

  privacyPanel->setVisible(false);
}
