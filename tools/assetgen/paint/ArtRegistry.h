// Which painter draws each picture family ("SS_shape%d.png" or a fixed name such as "Hand.png").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/paint/Canvas.h"

namespace assetgen {

// Paints one picture of a family onto a canvas of the picture's size; the asset carries the
// numbers filled into the family's name.
using Painter = std::function<void(Canvas&, const Asset&)>;

class ArtRegistry {
 public:
  void add(std::string_view family, Painter painter);
  // Null when no painter draws this family.
  const Painter* find(std::string_view family) const;

 private:
  std::map<std::string, Painter, std::less<>> painters_;
};

// Every painter of the pack, built on first use.
const ArtRegistry& packArt();

}  // namespace assetgen
