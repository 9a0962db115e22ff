// MPEG-1 Layer III encoding of a synthesised sound through LAME.
#pragma once

#include <string>

#include "tools/assetgen/sound/Sound.h"

namespace assetgen {

// Constant bit rate in kbit/s; empty when LAME refuses the parameters.
std::string encodeMp3(const Sound& sound, int kbps);

}  // namespace assetgen
