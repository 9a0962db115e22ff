// The name a mistyped one was probably meant to be: the same letters in another case, else the
// nearest by a few typing slips, else one it starts.
#pragma once

#include <string>
#include <vector>

namespace runner {

// Empty when no name is near enough to be a likely meaning.
std::string closestName(const std::string& typed, const std::vector<std::string>& names);
// "a, b and c".
std::string listNames(const std::vector<std::string>& names);

}  // namespace runner
