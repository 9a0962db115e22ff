// The plug-in layer as a whole, for the runner, the back ends and the tests: observers of the
// game's calls, what is on screen now, the player's answers to a shown ad or prompt.
#pragma once

#include <thread>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/PluginObserver.h"

namespace ads {

class AdPlugins {
 public:
  // The observer must stay alive until removed.
  static void addObserver(PluginObserver* observer);
  static void removeObserver(PluginObserver* observer);

  // Banners, the full-screen ad and the rating prompt on screen now.
  static Presentation presentation();
  // The player closes the full-screen ad; its network tells its listener.
  static void closeFullScreenAd();
  // Off for a back end whose player closes full-screen ads; headless runs leave it on, and a
  // shown ad then closes itself after a short while.
  static void setFullScreenAutoClose(bool autoClose);
  // The player's answer to the rating prompt; false when it was not up.
  static bool answerReviewPrompt(ReviewAnswer answer);

  // Every request as the networks received it, oldest first.
  static std::vector<NetworkRequest> receivedRequests();
  // The thread the networks run on and raise their events on.
  static std::thread::id workerThreadId();

  // Tests only: runs in one process launch the app many times, so each starts by forgetting the
  // networks' state, the listeners, pending events and the settings read. Observers stay.
  static void resetForTests();
};

}  // namespace ads
