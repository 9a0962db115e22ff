// Links out of the game (the privacy policy's mail address and web page): the grown-up gate comes
// first, and only when it is passed does the system open the link.
#pragma once

#include <string>

namespace ads {

class ExternalLink {
 public:
  // "mailto:..." or "https://...".
  static void open(const std::string& url);
};

}  // namespace ads
