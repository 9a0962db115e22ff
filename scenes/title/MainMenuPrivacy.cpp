// The privacy button and its panel: the policy in a scrolling list over a black ground, with a
// close button in the panel's top-right corner.
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/MainMenu.h"
#include "scenes/title/PrivacyPolicy.h"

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
  privacyListView->setBackGroundColor(engine::Color3B::BLACK);
  privacyListView->setContentSize(list);
  privacyListView->setPosition(0.05f * panel.width, 0.05f * panel.height);
  privacyPanel->addChild(privacyListView);

  engine::ui::Text* text = engine::ui::Text::create(privacyPolicyText(), "arial.ttf", 20);
  text->setTextAreaSize({list.width, 2 * list.height});
  privacyListView->pushBackCustomItem(text);
  privacyListView->refreshView();

  privacyPanel->setVisible(false);
}
