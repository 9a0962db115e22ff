// 16-bit PCM RIFF/WAVE encoding of a synthesised sound.
#pragma once

#include <string>

#include "tools/assetgen/sound/Sound.h"

namespace assetgen {

std::string encodeWav(const Sound& sound);

}  // namespace assetgen
