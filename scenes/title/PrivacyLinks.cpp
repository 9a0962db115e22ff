/*
 * Finds the publisher's mail address and web page in the laid-out policy, underlines them and
 * opens the one that is tapped. The boxes are measured once in the text's own space, so they stay
 * right while the list scrolls but would be stale after a new layout. Three touch callbacks share
 * one small state: the start notes the link, finger and scroll position, and the end compares them
 * before opening anything.
 */
#include "scenes/title/PrivacyLinks.h"

#include <memory>

#include "ads/ExternalLink.h"
#include "core/Music.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/PrivacyPolicy.h"

namespace {

// Links in the game's blue, underlined under the ink of their words.
const engine::Color4F kLinkBlue{21 / 255.0f, 101 / 255.0f, 192 / 255.0f, 1};
constexpr float kUnderlineDrop = 4;
// A link's box reaches this far under its baseline, in line heights.
constexpr float kBoxDescent = 0.3f;
constexpr float kUnderlineThickness = 2;
// A finger that moves further than this, or a list that scrolls, is not tapping a link.
constexpr float kTapSlop = 12;

// Counts the characters in the first bytes of a UTF-8 string by skipping continuation bytes. The
// search yields byte offsets while glyphs are counted per character: an "é" before a link takes
// two bytes but one glyph.
size_t codepointsBefore(const std::string& utf8, size_t bytes) {
  size_t n = 0;
  for (size_t i = 0; i < bytes && i < utf8.size(); ++i)
    n += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  return n;
}

// What the current touch began on; a link of -1 means none.
struct LinkTouch {
  int link = -1;
  engine::Vec2 start;
  engine::Vec2 listAt;
};

}  // namespace

std::vector<PolicyLink> findPolicyLinks(const engine::ui::Text* text) {
  const std::pair<std::string, std::string> targets[] = {
      {publisher::kContactEmail, std::string("mailto:") + publisher::kContactEmail},
      {publisher::kSocialPage, std::string("https://") + publisher::kSocialPage}};
  std::vector<PolicyLink> links;
  const engine::ui::TextLayout& layout = text->getLayout();
  float lineHeight = layout.getLineHeight();
  // Each target yields at most one link, at the first line that holds it whole.
  for (const auto& [words, url] : targets) {
    for (const engine::ui::TextLine& line : layout.getLines()) {
      size_t at = line.text.find(words);
      if (at == std::string::npos) continue;
      size_t first = codepointsBefore(line.text, at);
      size_t end = codepointsBefore(line.text, at + words.size());
      // Skips a line whose glyphs do not cover the match, which keeps the lookups below in range.
      if (end > line.glyphs.size() || first >= end) continue;
      float left = line.glyphs[first].pen.x;
      // The right edge is where the next glyph starts, or the end of the line when the link closes
      // it.
      float right = end < line.glyphs.size() ? line.glyphs[end].pen.x : line.left + line.width;
      float bottom = line.baseline - kBoxDescent * lineHeight;
      links.push_back({url, {left, bottom, right - left, lineHeight}});
      break;
    }
  }
  return links;
}

void addPolicyLinks(engine::ui::Text* text, engine::ui::ListView* list) {
  std::vector<PolicyLink> links = findPolicyLinks(text);
  engine::DrawNode* underlines = engine::DrawNode::create();
  for (const PolicyLink& link : links) {
    // Undoes the box offset to recover the baseline. With a line height of 30 and a baseline of
    // 100, the box starts at 91 and the underline fills 94 to 96.
    float baseline = link.area.getMinY() + kBoxDescent * text->getLayout().getLineHeight();
    float y = baseline - kUnderlineDrop;
    underlines->drawSolidRect({link.area.getMinX(), y - kUnderlineThickness},
                              {link.area.getMaxX(), y}, kLinkBlue);
  }
  // As a child of the text, the underline scrolls with it.
  text->addChild(underlines);

  // Beside the list's own listener, not in its way: the list still scrolls from a link.
  auto touch = std::make_shared<LinkTouch>();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [text, list, links, touch](engine::Touch* t, engine::Event*) {
    touch->link = -1;
    // A link scrolled out of the list's window still has a box, so touches outside the window are
    // refused first.
    if (!list->getClippingRect().containsPoint(t->getLocation())) return false;
    engine::Vec2 local = text->convertToNodeSpace(t->getLocation());
    for (size_t i = 0; i < links.size(); ++i)
      if (links[i].area.containsPoint(local)) touch->link = static_cast<int>(i);
    touch->start = t->getLocation();
    touch->listAt = list->getInnerContainerPosition();
    return touch->link >= 0;
  };
  listener->onTouchEnded = [list, links, touch](engine::Touch* t, engine::Event*) {
    int link = touch->link;
    touch->link = -1;
    engine::Vec2 moved = t->getLocation() - touch->start;
    engine::Vec2 scrolled = list->getInnerContainerPosition() - touch->listAt;
    // The list is checked as well as the finger, because a finger can return to its start after
    // scrolling.
    if (link < 0 || moved.length() > kTapSlop || scrolled.length() > 1) return;
    Music::playClickSound();
    ads::ExternalLink::open(links[static_cast<size_t>(link)].url);
  };
  listener->onTouchCancelled = [touch](engine::Touch*, engine::Event*) { touch->link = -1; };
  engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, text);
}
