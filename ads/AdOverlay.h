// What the simulated plug-ins put over the game in a window: a shown interstitial or video as a
// panel with a close button, and the rating prompt as a dialog with its three answers. While
// either is up, touches go to it and never reach the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
  // The labels of the buttons on show, top to bottom.
  std::vector<std::string> buttonLabels() const;

 private:
  enum class Showing { Nothing, FullScreenAd, ReviewPrompt };
  struct Button {
    engine::Rect area;
    std::string label;
    std::function<void()> pressed;
  };

  void show(Showing what, const std::string& title, const std::string& text);
  void addButton(engine::Rect area, const std::string& label, std::function<void()> pressed);
  bool touch(engine::TouchPhase phase, engine::Vec2 location);

  Showing showing_ = Showing::Nothing;
  engine::RefPtr<engine::Node> root_;
  std::vector<Button> buttons_;
  int pressedButton_ = -1;
};

}  // namespace ads
