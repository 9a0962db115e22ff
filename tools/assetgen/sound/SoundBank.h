// Every sound of the pack, synthesised from a recipe per file and encoded as the file's name
// asks: MP3 through LAME or 16-bit PCM WAV.
#pragma once

#include <string>
#include <string_view>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/sound/Sound.h"

namespace assetgen {

// The synthesised sound behind a name such as "Sounds/mixer.wav"; no samples for an unknown name.
Sound synthesise(std::string_view name);
// The encoded file; empty for an unknown name.
std::string renderSound(const Asset& asset);

}  // namespace assetgen
