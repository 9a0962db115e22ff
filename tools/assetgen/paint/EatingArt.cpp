/*
 * Registers three round buttons, each in a normal and a pressed picture, as functions that draw
 * the shared button with their own colour and icon.
 */
#include "tools/assetgen/paint/Art.h"
#include "tools/assetgen/paint/Widgets.h"

namespace assetgen {

void addEatingArt(ArtRegistry& r) {
  for (bool pressed : {false, true}) {
    std::string suffix = pressed ? "_pressed.png" : ".png";
    // Each function keeps its own copy of pressed.
    r.add("E_rate_us_btn" + suffix, [pressed](Canvas& c, const Asset&) {
      widgets::roundButton(c, palette::kSun, widgets::starIcon, pressed);
    });
    r.add("E_home_btn" + suffix, [pressed](Canvas& c, const Asset&) {
      widgets::roundButton(c, palette::kSky, widgets::homeIcon, pressed);
    });
    r.add("E_camera_btn" + suffix, [pressed](Canvas& c, const Asset&) {
      widgets::roundButton(c, palette::kPurple, widgets::cameraIcon, pressed);
    });
  }
}

}  // namespace assetgen
