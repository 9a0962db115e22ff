// What the simulated plug-ins put over the game in a window: a shown interstitial or video as a
// panel with a button to follow it and two to close it, the rating prompt as a dialog with its
// three answers, and over both the grown-up gate with its number in words and a keypad. While any
// of them is up, touches go to it and never reach the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

namespace engine {
class Node;
}

namespace ads {

class AdOverlay {
 public:
  // Installs itself over the director's scenes.
  AdOverlay();
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Brings the overlay in line with what the plug-ins show now; call once a frame.
  void update();
  bool isShowing() const { return showing_ != Showing::Nothing; }
  bool isShowingGate() const { return showing_ == Showing::Gate; }
  // The labels of the buttons on show, in the order they were laid out.
  std::vector<std::string> buttonLabels() const;
  // The middle of the button with this label, in design units; empty when none is on show.
  std::optional<engine::Vec2> buttonCentre(const std::string& label) const;

 private:
  enum class Showing { Nothing, FullScreenAd, ReviewPrompt, Gate };
  struct Button {
    engine::Rect area;
    std::string label;
    std::function<void()> pressed;
  };

  void show(Showing what, const std::string& title, const std::string& text);
  void showGate(const GateQuestion& gate);
  void addButton(engine::Rect area, const std::string& label, std::function<void()> pressed);
  bool touch(engine::TouchPhase phase, engine::Vec2 location);

  Showing showing_ = Showing::Nothing;
  std::optional<GateQuestion> drawnGate_;
  engine::RefPtr<engine::Node> root_;
  std::vector<Button> buttons_;
  int pressedButton_ = -1;
};

}  // namespace ads
