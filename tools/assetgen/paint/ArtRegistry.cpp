/*
 * Fills a map from family name to painter once, then serves lookups from it.
 */
#include "tools/assetgen/paint/ArtRegistry.h"

#include "tools/assetgen/paint/Art.h"

namespace assetgen {

void ArtRegistry::add(std::string_view family, Painter painter) {
  // A family added twice keeps the later painter, so the order of the calls in packArt() can
  // matter.
  painters_.insert_or_assign(std::string(family), std::move(painter));
}

const Painter* ArtRegistry::find(std::string_view family) const {
  auto it = painters_.find(family);
  return it == painters_.end() ? nullptr : &it->second;
}

const ArtRegistry& packArt() {
  // Initialisation of a local static is thread-safe, so painting threads may make the first call
  // together.
  static const ArtRegistry registry = [] {
    ArtRegistry r;
    addCommonArt(r);
    addTitleArt(r);
    addFlavourArt(r);
    addMixingArt(r);
    addShapeArt(r);
    addPouringArt(r);
    addStickArt(r);
    addFreezingArt(r);
    addDecorationArt(r);
    addLetterArt(r);
    addFunnyArt(r);
    addSweetArt(r);
    addThemeArt(r);
    addEatingArt(r);
    return r;
  }();
  return registry;
}

}  // namespace assetgen
