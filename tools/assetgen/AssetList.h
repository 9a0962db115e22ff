// The catalogue of every data file the game can ask for: each picture, particle definition, sound,
// the font and the pictures' shapes, with the picture sizes the screens are laid out around. The generator draws exactly
// this list and the pack tests check the built pack against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

inline constexpr int kFlavours = 16;
inline constexpr int kShapes = 15;
inline constexpr int kSticks = 28;
inline constexpr int kThemes = 25;
inline constexpr int kItemsPerCategory = 36;
inline constexpr int kGrindingFrames = 5;
inline constexpr int kStreamFrames = 2;

// Shapes: what of each picture hides what is behind it, measured from the pictures themselves
// (the engine's "picture_shapes.txt").
enum class AssetType { Png, Jpeg, Plist, Mp3, Wav, Font, Shapes, DrawingStates };

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

struct Asset {
  // The name the game loads: a bare picture or particle name ("Hand.png"), a sound with its folder
  // ("Sounds/click.mp3") or the font ("arial.ttf").
  std::string name;
  // Where the file lies inside the pack folder: pictures and particle definitions in "Gfx/".
  std::string path;
  // The name pattern the file belongs to ("SS_pour_shape%d-%d.png"); a fixed name is its own
  // family.
  std::string family;
  // The numbers filled into the family's pattern, 0 when unused.
  int first = 0;
  int second = 0;
  AssetType type = AssetType::Png;
  // Pixel size of a picture (1 pixel = 1 design unit at content scale 1.0); zero for other files.
  PictureSize size;
};

// Every file of the pack, in a fixed order.
const std::vector<Asset>& allAssets();
// Every name the game can ask for, in the same order as allAssets().
std::vector<std::string> allAssetNames();
// The asset the game loads under this name, or null.
const Asset* findAsset(std::string_view name);
// Fills each "%d" of a family pattern with the numbers in turn.
std::string formatName(std::string_view pattern, int first, int second = 0);
// The mould, its fill and its frost overlay share this size for each shape (1 to 15).
PictureSize shapeSize(int shape);

}  // namespace assetgen
