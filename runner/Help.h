// What `lollylab --help` and `lollylab --version` print.
#pragma once

#include <string>

namespace runner {

// Every option and script command in a few words, the screens the game has, where the data
// folder is. `assetDir` is the built-in pack's folder.
std::string helpText(const std::string& assetDir);
std::string versionText();

}  // namespace runner
