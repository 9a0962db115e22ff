/*
 * Keeps a fixed table of names and colours and hands out references into it by flavour number. The
 * table lasts as long as the program, so a returned reference stays valid.
 */
#include "tools/assetgen/paint/Flavours.h"

#include <algorithm>
#include <array>

#include "tools/assetgen/AssetList.h"

namespace assetgen {
namespace {

// The order is the numbering, and drawFruit picks its drawing by the same number.
constexpr std::array<Flavour, kFlavours> kFlavourTable{{
    {"Strawberry", Color::hex(0xEC3445)},
    {"Orange", Color::hex(0xFF8A1F)},
    {"Lemon", Color::hex(0xFFDA2E)},
    {"Lime", Color::hex(0x43C353)},
    {"Blueberry", Color::hex(0x4C63E0)},
    {"Grape", Color::hex(0x9A4BD1)},
    {"Watermelon", Color::hex(0xFF6B8B)},
    {"Mint", Color::hex(0x3ED8C3)},
    {"Cherry", Color::hex(0xA8123A)},
    {"Peach", Color::hex(0xFFB48C)},
    {"Cotton Candy", Color::hex(0x86D4FF)},
    {"Chocolate", Color::hex(0x7A4A2A)},
    {"Coconut", Color::hex(0xF4EEE2)},
    {"Blackberry", Color::hex(0x4B2657)},
    {"Raspberry", Color::hex(0xE0338A)},
    {"Kiwi", Color::hex(0xB2D33A)},
}};

}  // namespace

const Flavour& flavour(int number) {
  // Numbers count from 1 and entries from 0, so 16 reads entry 15, and 20 is first held to 16.
  return kFlavourTable[static_cast<size_t>(std::clamp(number, 1, kFlavours) - 1)];
}

}  // namespace assetgen
