/*
 * Builds the list of the pack's files once and answers questions about it. Hand-written tables
 * give the files with fixed names, and numbered patterns are expanded into the rest. The public
 * functions all reach the same catalogue, which is built on the first call and not changed
 * afterwards, so the references and pointers they hand out stay good until the program ends. The
 * order of the list is the order in which the constructor adds the files.
 */
#include "tools/assetgen/AssetList.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace assetgen {
namespace {

// Size of the full-screen backgrounds and of the decorating themes.
constexpr PictureSize kScreen{621, 1104};

// Shapes whose picture has a dip at the top or a short body get a shorter pouring stream in the
// game; their heights here keep the stream's end inside the upturned mould.
constexpr std::array<PictureSize, kShapes> kShapeSizes{{
    {260, 390},  // 1 classic lolly
    {390, 380},  // 2 star
    {260, 420},  // 3 rocket
    {380, 350},  // 4 teddy bear
    {420, 330},  // 5 fish
    {380, 380},  // 6 flower
    {300, 420},  // 7 snowman
    {400, 400},  // 8 sun
    {370, 360},  // 9 cat
    {390, 370},  // 10 mushroom
    {300, 420},  // 11 ice-cream cone
    {390, 350},  // 12 heart
    {340, 420},  // 13 fir tree
    {360, 370},  // 14 cupcake
    {380, 360},  // 15 gem
}};

// One row of the table below. The name points at a string literal and is copied into the asset
// when the catalogue is built.
struct Fixed {
  const char* name;
  PictureSize size;
};

// Pictures with one fixed name, grouped by the screen that shows them.
constexpr Fixed kFixedPictures[] = {
    // Shared by several screens.
    {"BackBtn.png", {100, 100}},
    {"NextBtn.png", {100, 100}},
    {"Hand.png", {96, 120}},
    {"PrivacyBtn.png", {200, 64}},
    {"PrivacyBg.png", {560, 900}},
    {"CrossBtn.png", {72, 72}},
    {"Star_particle.png", {48, 48}},
    {"Balloon_particle.png", {40, 52}},
    // Title screen.
    {"MM_bg.jpg", kScreen},
    {"MM_fan.png", {720, 720}},
    {"MM_shade.png", {621, 160}},
    {"MM_candy_back.png", {300, 420}},
    {"MM_logo_ribn.png", {570, 210}},
    {"MM_candy1.png", {180, 300}},
    {"MM_candy2.png", {180, 300}},
    {"MM_play_back.png", {224, 224}},
    {"MM_play_btn.png", {170, 170}},
    {"MM_sound_on.png", {104, 104}},
    {"MM_sound_off.png", {104, 104}},
    {"MM_music_on.png", {104, 104}},
    {"MM_music_off.png", {104, 104}},
    {"MM_rate_btn.png", {110, 110}},
    {"MM_ads_btn.png", {110, 110}},
    // Flavour choice.
    {"SF_bg.jpg", kScreen},
    {"SF_shade.png", {621, 200}},
    {"SF_select_flavour.png", {540, 120}},
    {"SF_more_text.png", {340, 848}},
    {"SF_multi-flavours_tray.png", {600, 250}},
    // Mixing.
    {"G_bg.jpg", kScreen},
    {"G_jug.png", {300, 400}},
    {"G_jug_upper.png", {230, 50}},
    {"G_jug_cap.png", {240, 80}},
    {"G_jug_power_btn.png", {72, 72}},
    {"G_jug_power_btn_pressed.png", {72, 72}},
    {"G_ice_cube.png", {72, 72}},
    {"G_sugar_cube.png", {64, 64}},
    {"G_ice_cubes_bowl.png", {124, 110}},
    {"G_sugar_bowl.png", {124, 110}},
    {"G_ProgressBarTray.png", {90, 300}},
    {"G_ProgressBarFill.png", {50, 260}},
    // Shape choice.
    {"SS_bg.jpg", kScreen},
    {"SS_text.png", {540, 110}},
    {"SS_next.png", {110, 130}},
    // Pouring.
    {"PS_bg.jpg", kScreen},
    {"PS_pouring_machine.png", {420, 360}},
    {"PS_bubbles_in_machine.png", {300, 120}},
    {"PS_bubbles_in_machine_one.png", {28, 28}},
    {"PS_push.png", {120, 84}},
    {"PS_push_pressed.png", {120, 84}},
    // Stick choice.
    {"SST_bg.jpg", kScreen},
    {"SST_more_text.png", {560, 300}},
    {"SST_multi-sticks_tray.png", {150, 950}},
    // Freezing.
    {"FS_bg.jpg", kScreen},
    {"FS_fridge.png", {420, 720}},
    {"FS_fridge_door.png", {392, 660}},
    {"FS_door_fog.png", {300, 400}},
    {"FS_on_off_light_tray.png", {52, 90}},
    {"FS_fridge_red_light.png", {34, 34}},
    {"FS_fridge_green_light.png", {34, 34}},
    {"FS_counter_tray.png", {170, 70}},
    {"FS_count-dots.png", {12, 42}},
    {"FS_power_btn.png", {64, 64}},
    {"FS_drag_candy_text.png", {600, 150}},
    {"FS_door_close_text.png", {600, 150}},
    {"FS_power_btn_text.png", {600, 150}},
    {"FS_open_door_text.png", {600, 150}},
    // Decorating.
    {"DS_buttons_tray.png", {600, 128}},
    {"DS_alfa_btn.png", {110, 110}},
    {"DS_funny_btn.png", {110, 110}},
    {"DS_sweet_btn.png", {110, 110}},
    {"DS_theme_btn.png", {110, 110}},
    {"DS_eat_btn.png", {170, 96}},
    {"DS_eat_btn_pressed.png", {170, 96}},
    {"DS_reset_btn.png", {170, 96}},
    {"DS_reset_btn_pressed.png", {170, 96}},
    {"DS_items_bar.png", {600, 150}},
    {"DS_tools_tray.png", {84, 380}},
    {"DS_plus_btn.png", {50, 50}},
    {"DS_plus_btn_pressed.png", {50, 50}},
    {"DS_min_btn.png", {50, 50}},
    {"DS_min_btn_pressed.png", {50, 50}},
    {"DS_rotate_left_btn.png", {50, 50}},
    {"DS_rotate_left_btn_pressed.png", {50, 50}},
    {"DS_rotate_right_btn.png", {50, 50}},
    {"DS_rotate_right_btn_pressed.png", {50, 50}},
    {"DS_flip_btn.png", {50, 50}},
    {"DS_flip_btn_pressed.png", {50, 50}},
    {"DS_delete_btn.png", {50, 50}},
    {"DS_delete_btn_pressed.png", {50, 50}},
    // Eating.
    {"E_rate_us_btn.png", {110, 110}},
    {"E_rate_us_btn_pressed.png", {110, 110}},
    {"E_home_btn.png", {110, 110}},
    {"E_home_btn_pressed.png", {110, 110}},
    {"E_camera_btn.png", {110, 110}},
    {"E_camera_btn_pressed.png", {110, 110}},
};

constexpr const char* kParticleDefinitions[] = {"Star_expolosion.plist", "balloon.plist"};

// The folder and the extension are part of the name: "Sounds/itemPopOut.mp3" and
// "Sounds/itemPopOut.wav" are two separate files.
constexpr const char* kSounds[] = {
    "Sounds/MusicHm.mp3",
    "Sounds/click.mp3",
    "Sounds/play_button.mp3",
    "Sounds/cubeDrop.mp3",
    "Sounds/sugar.mp3",
    "Sounds/itemPopOut.mp3",
    "Sounds/pouringLiquid.mp3",
    "Sounds/bgChange.mp3",
    "Sounds/deleteItem.mp3",
    "Sounds/itemPopOut.wav",
    "Sounds/loadCandy.wav",
    "Sounds/click2.wav",
    "Sounds/mixer.wav",
    "Sounds/decorItemSelect.wav",
    "Sounds/dragShape.wav",
    "Sounds/freezing.wav",
    "Sounds/fridge_close.wav",
    "Sounds/fridge_end.wav",
    "Sounds/time_count.wav",
    "Sounds/CandyOut.wav",
    "Sounds/decoScreenGreeting.wav",
    "Sounds/menuMove.wav",
    "Sounds/ahaa.wav",
    "Sounds/bite.wav",
    "Sounds/camera.wav",
};

// The length is compared first because the subtraction would wrap around for a name shorter than
// the tail.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Tells the type from the name alone, in lower case only. A name that matches no rule counts as a
// PNG picture, so a new kind of file needs its own line here, or it would be filed under "Gfx/".
AssetType typeOf(std::string_view name) {
  if (endsWith(name, ".jpg")) return AssetType::Jpeg;
  if (endsWith(name, ".plist")) return AssetType::Plist;
  if (endsWith(name, ".mp3")) return AssetType::Mp3;
  if (endsWith(name, ".wav")) return AssetType::Wav;
  if (endsWith(name, ".ttf")) return AssetType::Font;
  // Must come before the general ".txt" rule, which would otherwise class this file as Shapes.
  if (name == "drawing_states.txt") return AssetType::DrawingStates;
  if (endsWith(name, ".txt")) return AssetType::Shapes;
  return AssetType::Png;
}

// Holds the assets in list order with an index by name. Everything is filled in the constructor
// and the public methods are const, so after construction several threads can read it at once.
class Catalogue {
 public:
  Catalogue() {
    for (const Fixed& f : kFixedPictures) add(f.name, 0, 0, f.size);
    // Files that are not pictures get an empty size, 0 by 0.
    for (const char* name : kParticleDefinitions) add(name, 0, 0, {});
    for (const char* name : kSounds) add(name, 0, 0, {});
    add("arial.ttf", 0, 0, {});
    add("picture_shapes.txt", 0, 0, {});
    add("drawing_states.txt", 0, 0, {});

    each("SF_flavour%d.png", kFlavours, [](int) { return PictureSize{220, 220}; });
    each("G_fruits_in_jug%d.png", kFlavours, [](int) { return PictureSize{190, 250}; });
    // 16 flavours with 5 frames each make 80 pictures.
    pairs("G_grinding_liquid%d-%d.png", kFlavours, kGrindingFrames, [](int, int) {
      return PictureSize{190, 250};
    });
    each("SS_shape%d.png", kShapes, [](int) { return PictureSize{380, 420}; });
    each("SS_shape_pressed%d.png", kShapes, [](int) { return PictureSize{380, 420}; });
    // 15 shapes in 16 flavours make 240 pictures. The shape alone sets the size:
    // "SS_pour_shape2-7.png" is 390 by 380, like every other fill of shape 2.
    pairs("SS_pour_shape%d-%d.png", kShapes, kFlavours, [](int s, int) { return shapeSize(s); });
    each("PS_mold%d.png", kShapes, shapeSize);
    each("DS_ice_effect%d.png", kShapes, shapeSize);
    each("PS_machine_fill%d.png", kFlavours, [](int) { return PictureSize{300, 120}; });
    pairs("PS_pour_flavour%d-%d.png", kFlavours, kStreamFrames, [](int, int) {
      return PictureSize{40, 434};
    });
    each("SST_stick%d.png", kSticks, [](int) { return PictureSize{48, 320}; });
    // Digits start at 0 while each() counts from 1, hence a loop of its own. The pattern has to be
    // passed by hand, or each digit would become a family of its own. For "FS_count-0.png" the
    // first number 0 is a real value, and the family shows that it is in use.
    for (int digit = 0; digit <= 9; ++digit)
      add(formatName("FS_count-%d.png", digit), digit, 0, {26, 42}, "FS_count-%d.png");
    each("DS_theme_bg%d.jpg", kThemes, [](int) { return kScreen; });
    each("DS_alfa%d.png", kItemsPerCategory, [](int) { return PictureSize{90, 100}; });
    each("DS_funny%d.png", kItemsPerCategory, [](int) { return PictureSize{280, 170}; });
    each("DS_sweet%d.png", kItemsPerCategory, [](int) { return PictureSize{100, 100}; });

    // Runs after the last add, so the index covers the whole list; a file added below this line
    // could not be found by name. If a name were added twice, emplace would keep the first
    // position.
    for (size_t i = 0; i < assets_.size(); ++i) index_.emplace(assets_[i].name, i);
  }

  const std::vector<Asset>& assets() const { return assets_; }

  // Looks for the exact name the game loads, not the path: "Hand.png" is found and "Gfx/Hand.png"
  // gives null. The view is copied into a string because the index is keyed by std::string.
  const Asset* find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &assets_[it->second];
  }

 private:
  // Appends one asset and works out its type, path and family from the name. Callers with a
  // numbered pattern pass it as the family; without one the name stands in.
  void add(const std::string& name, int first, int second, PictureSize size,
           const std::string& family = {}) {
    Asset a;
    a.name = name;
    a.type = typeOf(name);
    // Pictures and particle definitions go below "Gfx/", so "Hand.png" lies at "Gfx/Hand.png".
    // Other names are already paths: "Sounds/click.mp3" stays as it is.
    bool inGfx =
        a.type == AssetType::Png || a.type == AssetType::Jpeg || a.type == AssetType::Plist;
    a.path = inGfx ? "Gfx/" + name : name;
    a.family = family.empty() ? name : family;
    a.first = first;
    a.second = second;
    a.size = size;
    assets_.push_back(std::move(a));
  }

  // Adds one file for each number from 1 to count and asks sizeOf for the size of each, so a
  // family can have one size or a size per number.
  template <typename SizeOf>
  void each(const char* pattern, int count, SizeOf sizeOf) {
    for (int n = 1; n <= count; ++n) add(formatName(pattern, n), n, 0, sizeOf(n), pattern);
  }

  // Adds a file for each pair of numbers. The second number runs fastest: 1-1, 1-2 and so on, then
  // 2-1.
  template <typename SizeOf>
  void pairs(const char* pattern, int firstCount, int secondCount, SizeOf sizeOf) {
    for (int a = 1; a <= firstCount; ++a)
      for (int b = 1; b <= secondCount; ++b)
        add(formatName(pattern, a, b), a, b, sizeOf(a, b), pattern);
  }

  std::vector<Asset> assets_;
  // Holds positions in assets_ and not pointers, since a growing vector may move its elements.
  std::unordered_map<std::string, size_t> index_;
};

// A local static is built on the first call, exactly once even if several threads arrive together,
// and it does not depend on the order in which globals are set up.
const Catalogue& catalogue() {
  static const Catalogue instance;
  return instance;
}

}  // namespace

const std::vector<Asset>& allAssets() { return catalogue().assets(); }

// Makes a new vector of copies on each call; a caller that needs the names repeatedly should keep
// the result.
std::vector<std::string> allAssetNames() {
  std::vector<std::string> names;
  names.reserve(allAssets().size());
  for (const Asset& a : allAssets()) names.push_back(a.name);
  return names;
}

// The pointer leads into the catalogue itself, so the caller must not free it.
const Asset* findAsset(std::string_view name) { return catalogue().find(name); }

// Replaces the first two "%d" and copies everything else, further "%d" included. Numbers get no
// leading zeros. A pattern with two places but one number given gets 0 for the second:
// "PS_pour_flavour%d-%d.png" with 3 gives "PS_pour_flavour3-0.png".
std::string formatName(std::string_view pattern, int first, int second) {
  std::string out;
  const int numbers[2] = {first, second};
  int used = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The length check comes before the look ahead, so a percent sign at the very end is copied as
    // plain text.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && used < 2) {
      out += std::to_string(numbers[used++]);
      // Steps over the "d"; the loop's own increment has already accounted for the percent sign.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

PictureSize shapeSize(int shape) {
  // Shapes count from 1 and the table from 0, so shape 2 reads entry 1, 390 by 380. Numbers out of
  // range take the nearest end: 0 gives shape 1 and 99 gives shape 15. When kShapes grows, the
  // table needs a row as well, because a missing row compiles and yields 0 by 0.
  return kShapeSizes[static_cast<size_t>(std::clamp(shape, 1, kShapes) - 1)];
}

}  // namespace assetgen
