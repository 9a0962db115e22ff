/*
 * Checks the parental gate that stands between a child and the rating or the links out of the
 * game. The first test covers the number words alone; the others run the title screen with the ad
 * overlay on top. A tap in the game raises the prompt or the gate, the overlay shows it, and the
 * answer typed on the keypad goes back to the game and into calls.gates. Overlay and game exchange
 * state through AdPlugins::presentation, so the overlay has to be updated around the game's frames
 * for a change on one side to be seen on the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdOverlay.h"
#include "ads/AdPlugins.h"
#include "ads/ParentalGate.h"
#include "backends/headless/HeadlessGraphics.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "scenes/title/PrivacyLinks.h"
#include "scenes/title/PrivacyPolicy.h"
#include "tests/support/GateWords.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

TEST(ParentalGateWords, EveryNumberReadsBackAsAGrownUpWouldSayIt) {
  // These samples fix the wording itself, such as the "and" and the hyphen, which the round trip
  // below would not notice if writer and reader shared a mistake.
  const std::map<int, std::string> said = {{100, "one hundred"},
                                           {101, "one hundred and one"},
                                           {115, "one hundred and fifteen"},
                                           {240, "two hundred and forty"},
                                           {472, "four hundred and seventy-two"},
                                           {999, "nine hundred and ninety-nine"}};
  for (const auto& [number, words] : said)
    EXPECT_EQ(ads::ParentalGate::numberInWords(number), words);
  // Covers the full range of three-digit numbers and stops at the first that does not read back.
  for (int n = 100; n <= 999; ++n)
    ASSERT_EQ(testsupport::numberFromWords(ads::ParentalGate::numberInWords(n)), n);
}

// Relative luminance as used for contrast ratios: channels are made linear, then weighted by how
// bright they look to the eye. Black gives 0, and white gives 0.2126 + 0.7152 + 0.0722 = 1.
double luminance(const std::array<int, 3>& c) {
  auto lin = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

// Adds the overlay to the title fixture and plays the part of the app's main loop. The helpers use
// fatal assertions, which end the helper but not the test that called it.
class GrownUpGate : public titletest::TitleTest {
 protected:
  void start(bool render = false, bool gateOn = true) {
    menu = gateOn ? launch(render) : launchWith({{ads::ParentalGate::kSettingKey, false}}, render);
    ASSERT_NE(menu, nullptr);
    overlay.emplace();
    // The settings buttons have come to rest by 3.5 s, so taps at 4 s find them in place.
    advanceTo(4.0);
  }
  // The first update hands input already received to the overlay before the game moves; the second
  // lets the overlay pick up what the game changed in that frame, so labels can be looked up
  // straight away.
  void frame() {
    overlay->update();
    driver->advanceFrames(1);
    overlay->update();
  }
  void press(const std::string& label) {
    // Looked up on every press because the buttons depend on what the overlay is showing.
    std::optional<Vec2> at = overlay->buttonCentre(label);
    ASSERT_TRUE(at.has_value()) << "no button " << label;
    driver->tap(at->x, at->y);
    frame();
  }
  // The rate button, then the prompt's "Rate now".
  void askToRate() {
    tap(menu->rateButton);
    frame();
    ASSERT_TRUE(ads::AdPlugins::presentation().reviewPromptShowing);
    press("Rate now");
  }
  // The digits of the number on show, read from its words.
  std::string answer() const {
    // Needs a gate on show, since the optional is dereferenced. "One hundred and fifteen" comes
    // back as "115".
    return std::to_string(testsupport::numberFromWords(ads::AdPlugins::presentation().gate->words));
  }
  void typeOnKeypad(const std::string& digits) {
    // The gate settles on the third digit, so the caller works out the whole answer before the
    // first key is pressed.
    for (char d : digits) press(std::string(1, d));
  }

  MainMenu* menu = nullptr;
  // Made after launch and gone before the next one, as the runner's is.
  std::optional<ads::AdOverlay> overlay;
};

TEST_F(GrownUpGate, RateNowFirstAsksForTheNumberInWordsOverTheGame) {
  start();
  askToRate();
  ASSERT_TRUE(overlay->isShowingGate());
  // A copy, so the question can still be examined after the presentation changes.
  std::optional<ads::GateQuestion> gate = ads::AdPlugins::presentation().gate;
  ASSERT_TRUE(gate.has_value());
  EXPECT_EQ(gate->gateFor, ads::GateFor::Rate);
  EXPECT_GE(testsupport::numberFromWords(gate->words), 100);
  EXPECT_EQ(overlay->buttonLabels(),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "Back", "0"}));
  EXPECT_TRUE(ads::AdPlugins::presentation().reviewPromptShowing) << "until the gate is answered";
  EXPECT_FALSE(driver->hasLogLine("Entered in onRate"));

  // Two digits settle nothing; the buttons under the gate hear nothing.
  typeOnKeypad(answer().substr(0, 2));
  EXPECT_TRUE(overlay->isShowingGate());
  EXPECT_EQ(ads::AdPlugins::presentation().gate->typed, answer().substr(0, 2));
  int counter = adCounter();
  // The tap lands on a game button that lies under the gate. An unchanged ad counter shows that
  // the button did not get it.
  tap(menu->removeAdsButton);
  frame();
  EXPECT_EQ(adCounter(), counter);
  EXPECT_TRUE(calls.gates.empty());
}

struct Outcome {
  const char* what;
  bool correct;  // the right digits; else a wrong number, or "Back" when `back`
  bool back;
};

// Passed, the player rates (the listener's line and the stored key); not passed, the prompt
// closes and the game goes on as if nothing was asked. Each outcome is one gate line.
TEST_F(GrownUpGate, OnlyTheRightNumberRatesAndEveryOutcomeIsHeard) {
  start();
  // The right number comes last because the log count below covers the whole run: it must still be
  // 0 after the two failures and 1 after the pass.
  const Outcome outcomes[] = {
      {"a wrong number", false, false}, {"back", false, true}, {"the right number", true, false}};
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.what);
    size_t gatesBefore = calls.gates.size();
    size_t writesBefore = driver->settingsWrites().size();
    askToRate();
    ASSERT_TRUE(overlay->isShowingGate());
    if (o.back) {
      press("Back");
    } else {
      std::string digits = answer();
      // Changes the last digit so that the answer is wrong but still has three digits and settles
      // the gate: 115 becomes 116, and 999 wraps to 990.
      if (!o.correct) digits[2] = digits[2] == '9' ? '0' : static_cast<char>(digits[2] + 1);
      typeOnKeypad(digits);
    }
    // Gives the game time to act on the outcome before the overlay is brought up to date and
    // examined.
    driver->advanceFrames(2);
    frame();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(ads::AdPlugins::presentation().reviewPromptShowing) << "the prompt closed";
    // Protects the back() calls that follow and shows that one outcome is reported once.
    ASSERT_EQ(calls.gates.size(), gatesBefore + 1);
    EXPECT_EQ(calls.gates.back().gateFor, ads::GateFor::Rate);
    EXPECT_EQ(calls.gates.back().passed, o.correct);
    EXPECT_EQ(driver->countLogLines("Entered in onRate"), o.correct ? 1u : 0u);
    bool reviewedWritten = false;
    // Looks only at writes made during this outcome.
    for (size_t i = writesBefore; i < driver->settingsWrites().size(); ++i)
      reviewedWritten =
          reviewedWritten || driver->settingsWrites()[i].first == "hasAppBeenReviewed";
    EXPECT_EQ(reviewedWritten, o.correct);
  }
  // The game takes touches again.
  int counter = adCounter();
  tap(menu->removeAdsButton);
  EXPECT_EQ(adCounter(), counter + 1);
}

TEST_F(GrownUpGate, SwitchedOffInTheSettingsRatingGoesStraightThrough) {
  // The second false turns the gate off in the stored settings before launch.
  start(false, false);
  askToRate();
  EXPECT_FALSE(overlay->isShowingGate());
  driver->advanceFrames(2);
  EXPECT_EQ(driver->countLogLines("Entered in onRate"), 1u);
  EXPECT_TRUE(calls.gates.empty()) << "no gate shown, none answered";
}

// The keys' and the prompt's white labels read at 4.5:1 or better on their blue, measured in the
// drawn frame; the digits typed show dark in their boxes.
TEST_F(GrownUpGate, TheButtonsLabelsReadOnTheirBlue) {
  // Reading pixels needs a drawn frame, so this launch asks for rendering.
  start(true);
  ASSERT_NE(driver->graphics(), nullptr) << "no headless GL context";
  auto measure = [&](const std::string& label) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(driver->graphics()->readPixels(rgba));
    const int width = driver->graphics()->width(), height = driver->graphics()->height();
    Vec2 at = *overlay->buttonCentre(label);
    // Counts the colours in an 80 by 50 pixel window around the label's centre. The most frequent
    // one is taken as the button's ground, and the brightest as the lettering, which leaves the
    // blended edge pixels out of the measurement.
    std::map<std::array<int, 3>, int> counts;
    for (int y = static_cast<int>(at.y) - 25; y < static_cast<int>(at.y) + 25; ++y)
      for (int x = static_cast<int>(at.x) - 40; x < static_cast<int>(at.x) + 40; ++x) {
        // Screen y counts up from the bottom while the pixel rows start at the top, so the row is
        // flipped: y = 0 reads the last row. A pixel takes four bytes.
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        ++counts[{p[0], p[1], p[2]}];
      }
    auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                    return a.second < b.second;
                  })->first;
    double brightest = 0;
    for (const auto& [colour, n] : counts) brightest = std::max(brightest, luminance(colour));
    EXPECT_GT(brightest, 0.9) << label << ": its white letters are drawn";
    // The contrast ratio, lighter over darker with 0.05 added to both. With pure white letters,
    // 4.5 is reached when the ground's luminance is at most about 0.183.
    return (brightest + 0.05) / (luminance(ground) + 0.05);
  };
  tap(menu->rateButton);
  frame();
  EXPECT_GE(measure("Rate now"), 4.5);
  press("Rate now");
  // One digit fills a box for the screenshot without settling the gate.
  typeOnKeypad(answer().substr(0, 1));
  driver->advanceFrames(1);
  for (const char* key : {"1", "5", "0", "Back"}) EXPECT_GE(measure(key), 4.5) << key;
  ASSERT_TRUE(driver->graphics()->saveScreenshot(data.file("gate.png")));
  // Setting this variable to a folder keeps a copy of the picture outside the test's own data.
  if (const char* keep = std::getenv("LOLLY_KEEP_SHOTS"))
    driver->graphics()->saveScreenshot(std::string(keep) + "/gate.png");
}

// The policy's mail address and web page open only past the gate; a drag that starts on one
// scrolls the policy and opens nothing.
TEST_F(GrownUpGate, APrivacyLinkLeavesTheGameOnlyPastTheGate) {
  start();
  std::vector<std::string> opened;
  // Replaces the real opener, so links are recorded and no browser starts. The lambda refers to
  // the local list, which is why the opener is cleared at the end of the test.
  setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  tap(menu->privacyButton);
  frame();
  ui::ListView* list = menu->privacyListView;
  auto* text = dynamic_cast<ui::Text*>(list->getItem(0));
  ASSERT_NE(text, nullptr);
  std::vector<PolicyLink> links = findPolicyLinks(text);
  ASSERT_EQ(links.size(), 2u) << "the mail address and the web page";
  EXPECT_EQ(links[0].url, std::string("mailto:") + publisher::kContactEmail);
  EXPECT_EQ(links[1].url, std::string("https://") + publisher::kSocialPage);

  // Scrolled to the end, where the contact section stands.
  Rect view = list->getClippingRect();
  Vec2 middle{view.getMidX(), view.getMidY()};
  // Upward drags move the policy towards its end; the pause after each lets the list coast to a
  // stop. Twelve rounds of 300 must be enough to bring both links into view, which the loop below
  // asserts.
  for (int i = 0; i < 12; ++i) {
    driver->drag(middle, {middle.x, middle.y + 300}, 0.4);
    driver->advance(1.5);
  }
  // Worked out from the text's current position, so it has to be called again after the list has
  // scrolled.
  auto centre = [&](const PolicyLink& link) {
    return text->convertToWorldSpace({link.area.getMidX(), link.area.getMidY()});
  };
  for (const PolicyLink& link : links) ASSERT_TRUE(view.containsPoint(centre(link))) << link.url;

  size_t effects = audioMark();
  Vec2 mail = centre(links[0]);
  driver->tap(mail.x, mail.y);
  frame();
  ASSERT_TRUE(overlay->isShowingGate());
  EXPECT_EQ(ads::AdPlugins::presentation().gate->gateFor, ads::GateFor::Link);
  EXPECT_EQ(effectsSince(effects), std::vector<std::string>{"Sounds/click.mp3"});
  EXPECT_TRUE(opened.empty());
  typeOnKeypad(answer());
  // The link opens as part of the last key press, with no further frames needed.
  EXPECT_EQ(opened, std::vector<std::string>{links[0].url});
  ASSERT_EQ(calls.gates.size(), 1u);
  EXPECT_TRUE(calls.gates[0].passed);
  EXPECT_EQ(calls.gates[0].gateFor, ads::GateFor::Link);

  Vec2 page = centre(links[1]);
  driver->tap(page.x, page.y);
  frame();
  press("Back");
  // Still the one address from the first link.
  EXPECT_EQ(opened.size(), 1u) << "turned back: nothing opens";
  ASSERT_EQ(calls.gates.size(), 2u);
  EXPECT_FALSE(calls.gates[1].passed);

  Vec2 top = list->getInnerContainerPosition();
  page = centre(links[1]);
  // The list stands at its end, so the drag goes down, the one way it can still scroll. It starts
  // on the link itself to show that a moved finger does not count as a tap.
  driver->drag(page, {page.x, page.y - 200}, 0.4);
  driver->advance(1.5);
  frame();
  EXPECT_NE(list->getInnerContainerPosition(), top) << "the policy scrolled";
  EXPECT_FALSE(overlay->isShowing());
  EXPECT_EQ(calls.gates.size(), 2u);
  setUrlOpener(nullptr);
}

}  // namespace
