#include "app/PlatformEntry.h"

#include <memory>

#include "app/AppDelegate.h"
#include "engine/base/Heap.h"
#include "engine/base/Log.h"

namespace {
std::unique_ptr<AppDelegate>& holder() {
  static std::unique_ptr<AppDelegate> app;
  return app;
}
}  // namespace

void lollyLabMain(void*) {
  engine::logTagged(engine::LogLevel::Debug, "main", "lollyLabMain: creating the application");
  // The software rasteriser frees and takes back big blocks on every draw call.
  engine::raiseHeapTrimThreshold();
  holder().reset();
  holder() = std::make_unique<AppDelegate>();
}

AppDelegate* applicationHolder() { return holder().get(); }

void releaseApplication() { holder().reset(); }
