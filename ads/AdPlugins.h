// The plug-in layer as a whole, for the runner, the back ends and the tests: observers of the
// game's calls, what is on screen now, the player's answers to a shown ad or prompt.
#pragma once

#include <thread>
#include <vector>

#include "ads/AdTypes.h"
#include "ads/PluginObserver.h"

namespace ads {

class AdRuntime;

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
  // The player's answer to the rating prompt; false when it was not up. Rating takes the player
  // to the store, so it first puts up the grown-up gate: the prompt stays up until the gate is
  // answered and closes then, rated only when the gate was passed.
  static bool answerReviewPrompt(ReviewAnswer answer);
  // The player follows the full-screen ad: behind the grown-up gate, the ad's network hears the
  // click (the ad stays up until closed). False when no full-screen ad is up.
  static bool clickFullScreenAd();
  // The grown-up gate's keys: a digit (0 to 9), or turning back. False when it is not up.
  static bool typeGateDigit(int digit);
  static bool cancelGate();

  // Every request as the networks received it, oldest first.
  static std::vector<NetworkRequest> receivedRequests();
  // The thread the networks run on and raise their events on.
  static std::thread::id workerThreadId();

  // Tests only: runs in one process launch the app many times, so each starts by forgetting the
  // networks' state, the listeners, pending events and the settings read. Observers stay.
  static void resetForTests();

 private:
  // Closes the prompt with the answer and tells the rating listener.
  static void deliverReviewAnswer(AdRuntime& runtime, ReviewAnswer answer);
};

}  // namespace ads
