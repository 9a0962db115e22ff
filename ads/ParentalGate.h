// The grown-up gate. Before anything takes the player out of the game (the rating prompt's rate
// answer, an ad's click-through, a link in the privacy policy) the gate asks for the digits of a
// number from 100 to 999 written in words, as the app stores ask of children's apps: a child who
// cannot read yet does not get through by tapping about (one try in a thousand). One try: a wrong
// number or "back" keeps the player in the game. The settings store's "parentalGate" false
// switches it off. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/AdTypes.h"

namespace ads {

class ParentalGate {
 public:
  static constexpr const char* kSettingKey = "parentalGate";
  static constexpr int kDigits = 3;

  // `answered` hears every outcome, before the way out or back runs.
  explicit ParentalGate(std::function<void(const GateCall&)> answered)
      : answered_(std::move(answered)) {}

  // Puts the gate up before `leave` runs; `stay` runs when it is not passed. Switched off, `leave`
  // runs at once. While a gate is up a second request is refused (false).
  bool ask(GateFor what, std::function<void()> leave, std::function<void()> stay = nullptr);
  bool isOpen() const { return question_.has_value(); }
  const std::optional<GateQuestion>& question() const { return question_; }
  // A digit typed (0 to 9); the last one settles the gate. False when no gate is up.
  bool type(int digit);
  // The player turns back; false when no gate is up.
  bool cancel();
  // A fresh launch: no gate up, the same numbers as the first launch.
  void reset();

  // "four hundred and seventy-two".
  static std::string numberInWords(int number);

 private:
  void settle(bool passed);
  int nextNumber();

  std::function<void(const GateCall&)> answered_;
  std::optional<GateQuestion> question_;
  int number_ = 0;
  std::function<void()> leave_;
  std::function<void()> stay_;
  uint32_t seed_ = kSeed;
  static constexpr uint32_t kSeed = 20261222u;
};

}  // namespace ads
