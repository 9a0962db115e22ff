// Leaving the game for a web page or a mail address: the back end installs how the system opens
// one (its browser, its mail program); with none installed, as in a headless run, nothing opens.
#pragma once

#include <functional>
#include <string>

namespace engine {

using UrlOpener = std::function<bool(const std::string& url)>;

// False when nothing could open it.
bool openUrl(const std::string& url);
void setUrlOpener(UrlOpener opener);

}  // namespace engine
