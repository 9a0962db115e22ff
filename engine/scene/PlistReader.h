// Reads our own small plist dialect: an Apple-style XML property list whose root is one <dict> of
// <key> elements, each followed by a <real>, <integer>, <string>, <true/> or <false/>. The asset
// generator writes particle definitions in it. Anything else (arrays, nested dictionaries, data)
// is refused, so a damaged or foreign file is reported instead of half read.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PlistValue = std::variant<double, std::string, bool>;
using PlistDictionary = std::map<std::string, PlistValue, std::less<>>;

class PlistReader {
 public:
  // Fills `out` from the text of a plist; false with a one-line reason in `error` otherwise.
  static bool parse(std::string_view text, PlistDictionary& out, std::string& error);
};

}  // namespace engine
