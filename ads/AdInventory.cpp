/*
 * Picks the next simulated ad for a network by walking a fixed stock in a circle from that
 * network's own cursor until one fits the audience flags.
 */
#include "ads/AdInventory.h"

#include <array>
#include <string>

namespace ads {
namespace {

struct Creative {
  const char* title;
  ContentRating rating;
  bool childSafe;
};

constexpr std::array<Creative, 8> kStock{{
    {"Fruit Puzzle Party", ContentRating::G, true},
    {"Monster Truck Mayhem", ContentRating::T, false},
    {"Puppy Bath Time", ContentRating::G, true},
    {"Night Terrors", ContentRating::MA, false},
    {"Sticker Garden", ContentRating::G, true},
    {"Pirate Cove Slots", ContentRating::PG, false},
    {"Alphabet Train", ContentRating::G, true},
    {"Space Racers", ContentRating::PG, true},
}};

// An ad for everyone suits every request, so serve() always finds one.
static_assert(kStock[0].rating == ContentRating::G && kStock[0].childSafe);

// The comparison needs ContentRating's values to be ordered from mildest to strongest.
bool suits(const Creative& c, const AudienceFlags& flags) {
  return c.rating <= flags.maxContentRating && (c.childSafe || !flags.childDirected);
}

}  // namespace

ShownAd AdInventory::serve(Network network, const std::string& placement,
                           const AudienceFlags& flags) {
  // A network seen for the first time starts at 0. The cursor moves on before the test, so the
  // next call starts after the creative served: with child-directed flags and a G limit the
  // indices served are 0, 2, 4, 6, then 0 again.
  size_t& cursor = cursors_[network];
  for (;;) {
    const Creative& c = kStock[cursor];
    cursor = (cursor + 1) % kStock.size();
    if (suits(c, flags)) {
      return {network, placement, std::string(networkName(network)) + ": " + c.title, c.rating,
              c.childSafe};
    }
  }
}

}  // namespace ads
