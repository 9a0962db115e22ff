// The star burst and balloon burst emitters, written as our XML plist subset (see README.md).
#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// The plist text of a particle definition ("Star_expolosion.plist", "balloon.plist"); empty for
// any other name.
std::string particleDefinition(std::string_view name);

}  // namespace assetgen
