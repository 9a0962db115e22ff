/*
 * Hands the URL to the installed opener; its refusal is logged, while having no opener fails
 * without a log line.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
UrlOpener& opener() {
  static UrlOpener o;
  return o;
}
}  // namespace

bool openUrl(const std::string& url) {
  if (!opener()) return false;
  if (opener()(url)) return true;
  warn("cannot open %s", url.c_str());
  return false;
}

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

}  // namespace engine
