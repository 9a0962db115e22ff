/*
 * Puts plain decimal numbers, without padding, between fixed pieces of text, so bodyPicture(3, 12)
 * gives "SS_pour_shape3-12.png".
 */
#include "core/CandyPictures.h"

namespace candy {

std::string stickPicture(int stick) { return "SST_stick" + std::to_string(stick) + ".png"; }

std::string bodyPicture(int shape, int flavour) {
  return "SS_pour_shape" + std::to_string(shape) + "-" + std::to_string(flavour) + ".png";
}

std::string mouldPicture(int shape) { return "PS_mold" + std::to_string(shape) + ".png"; }

std::string frostPicture(int shape) { return "DS_ice_effect" + std::to_string(shape) + ".png"; }

}  // namespace candy
