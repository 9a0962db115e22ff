/*
 * Puts up a question and keeps two callbacks until it is answered. Typing the last digit and
 * cancelling both end in settle, which clears the state, reports the outcome and then runs the
 * callback that fits.
 */
#include "ads/ParentalGate.h"

#include "engine/platform/UserDefault.h"

namespace ads {
namespace {

const char* const kOnes[] = {"",        "one",     "two",       "three",    "four",
                             "five",    "six",     "seven",     "eight",    "nine",
                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

// 472 gives "four hundred and ", then "seventy" and "-two"; 300 returns before the "and"; 0 gives
// an empty string.
std::string ParentalGate::numberInWords(int number) {
  std::string words;
  if (number >= 100) {
    words = std::string(kOnes[number / 100]) + " hundred";
    number %= 100;
    if (number == 0) return words;
    words += " and ";
  }
  if (number < 20) return words + kOnes[number];
  words += kTens[number / 10];
  if (number % 10) words += std::string("-") + kOnes[number % 10];
  return words;
}

int ParentalGate::nextNumber() {
  // The numbers follow one another the same way in every run, so replays stay the same.
  seed_ = seed_ * 1664525u + 1013904223u;
  // The low eight bits are dropped because they repeat quickly in a generator of this kind. The
  // remainder, 0 to 899, becomes 100 to 999.
  return 100 + static_cast<int>((seed_ >> 8) % 900);
}

bool ParentalGate::ask(GateFor what, std::function<void()> leave, std::function<void()> stay) {
  if (question_) return false;
  // Switched off, no number is drawn, so the sequence does not move on.
  if (!engine::UserDefault::getInstance().getBoolForKey(kSettingKey, true)) {
    if (leave) leave();
    return true;
  }
  number_ = nextNumber();
  question_ = GateQuestion{what, numberInWords(number_), "", kDigits};
  leave_ = std::move(leave);
  stay_ = std::move(stay);
  return true;
}

bool ParentalGate::type(int digit) {
  if (!question_ || digit < 0 || digit > 9) return false;
  question_->typed += static_cast<char>('0' + digit);
  // Compared as text once the third digit is in: 4, 7, 2 makes "472". Earlier digits cannot be
  // taken back.
  if (static_cast<int>(question_->typed.size()) >= kDigits)
    settle(question_->typed == std::to_string(number_));
  return true;
}

bool ParentalGate::cancel() {
  if (!question_) return false;
  settle(false);
  return true;
}

void ParentalGate::settle(bool passed) {
  GateCall call{question_->gateFor, passed};
  question_.reset();
  // The question and both callbacks are cleared before anything is called, so a callback can put
  // up a new gate without having it wiped here.
  std::function<void()> next = passed ? std::move(leave_) : std::move(stay_);
  leave_ = nullptr;
  stay_ = nullptr;
  if (answered_) answered_(call);
  if (next) next();
}

void ParentalGate::reset() {
  question_.reset();
  leave_ = nullptr;
  stay_ = nullptr;
  seed_ = kSeed;
}

}  // namespace ads
