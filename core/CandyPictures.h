// The file names of the candy's pictures, from the player's choices: every screen that shows the
// candy (pouring on) names its stick, body, mould and frost this way.
#pragma once

#include <string>

namespace candy {

// "SST_stick%d.png"
std::string stickPicture(int stick);
// "SS_pour_shape%d-%d.png": the shape number first, the flavour number second.
std::string bodyPicture(int shape, int flavour);
// "PS_mold%d.png"
std::string mouldPicture(int shape);
// "DS_ice_effect%d.png"
std::string frostPicture(int shape);

}  // namespace candy
