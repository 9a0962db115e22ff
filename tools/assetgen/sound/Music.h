// The title and menu tune: eight bouncy bars in C major at 120 beats a minute, in stereo, made to
// loop without a seam.
#pragma once

#include "tools/assetgen/sound/Sound.h"

namespace assetgen {

Sound composeTheme();

}  // namespace assetgen
