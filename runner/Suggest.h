// The name a mistyped one was probably meant to be: the same letters in another case, else the
// nearest by a few typing slips, else one it starts.
#pragma once

#include <string>
#include <vector>

namespace runner {

// Empty when no name is near enough to be a likely meaning. With `maxSlips`, only a name that many
// typing slips away (or the same in another case) counts.
std::string closestName(const std::string& typed, const std::vector<std::string>& names,
                        size_t maxSlips = 0);
// "a, b and c".
std::string listNames(const std::vector<std::string>& names);

}  // namespace runner
