// The sixteen flavours: the name on the flavour button and the one colour that carries from the
// button to the fruit in the jug, the grinding liquid, the machine, the stream and the candy.
#pragma once

#include "tools/assetgen/paint/Color.h"

namespace assetgen {

struct Flavour {
  const char* name;
  Color color;
};

// Flavour 1 to 16; numbers outside the range give the nearest flavour.
const Flavour& flavour(int number);

}  // namespace assetgen
