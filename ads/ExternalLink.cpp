/*
 * Hands the gate a job that opens the link, with its own copy of the address because the answer
 * may come later.
 */
#include "ads/ExternalLink.h"

#include "ads/AdRuntime.h"
#include "engine/platform/OpenUrl.h"

namespace ads {

void ExternalLink::open(const std::string& url) {
  AdRuntime::get().gate().ask(GateFor::Link, [url] { engine::openUrl(url); });
}

}  // namespace ads
