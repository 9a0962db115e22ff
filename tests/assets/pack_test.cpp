// Every file the game can ask for is in the built pack, under its name, with a valid header and
// the size the screens are laid out around; the pack holds nothing else.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "PictureShapeBook.h"  // the engine's own, shared with the generator
#include "engine/render/DrawingState.h"
#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"

namespace {

using assetgen::allAssets;
using assetgen::Asset;
using assetgen::AssetType;
using assetgen::findAsset;
using assetgen::formatName;

// Checks the built pack against the asset catalogue in both directions. The catalogue tests read
// no pack files: they build names from the patterns below and look them up, which guards the
// catalogue itself. The pack tests then rely on it: one walks allAssets(), reads each file by its
// path and hands the bytes to checkFile, which picks its checks by asset type. The last walks the
// folder the other way and looks for each file among the catalogue's paths.
struct Family {
  const char* pattern;
  int firstCount;
  int secondCount;  // 0 when the pattern takes one number
};

// Every numbered name the screens build, over every number they can fill in.
const Family kFamilies[] = {
    {"SF_flavour%d.png", 16, 0},
    {"G_fruits_in_jug%d.png", 16, 0},
    {"G_grinding_liquid%d-%d.png", 16, 5},
    {"SS_shape%d.png", 15, 0},
    {"SS_shape_pressed%d.png", 15, 0},
    {"SS_pour_shape%d-%d.png", 15, 16},
    {"PS_mold%d.png", 15, 0},
    {"DS_ice_effect%d.png", 15, 0},
    {"PS_machine_fill%d.png", 16, 0},
    {"PS_pour_flavour%d-%d.png", 16, 2},
    {"SST_stick%d.png", 28, 0},
    {"DS_theme_bg%d.jpg", 25, 0},
    {"DS_alfa%d.png", 36, 0},
    {"DS_funny%d.png", 36, 0},
    {"DS_sweet%d.png", 36, 0},
};

TEST(Catalogue, CoversEveryNumberedNameOverItsWholeRange) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.pattern);
    // A pattern with one number counts as one column: 16 and 0 give 16 names, while 15 and 16 give
    // 240. The exact count catches surplus or repeated entries, which the lookups below would
    // pass.
    int expected = f.firstCount * (f.secondCount ? f.secondCount : 1);
    int inFamily = 0;
    for (const Asset& a : allAssets()) inFamily += a.family == f.pattern;
    EXPECT_EQ(inFamily, expected);
    // Numbering starts at 1. With secondCount 0 the inner loop still runs once and passes 0 as the
    // second number.
    for (int a = 1; a <= f.firstCount; ++a)
      for (int b = 1; b <= std::max(1, f.secondCount); ++b)
        EXPECT_NE(findAsset(formatName(f.pattern, a, f.secondCount ? b : 0)), nullptr)
            << formatName(f.pattern, a, b);
  }
  // The digits start at 0, unlike the families above, so they have their own loop.
  for (int digit = 0; digit <= 9; ++digit)
    EXPECT_NE(findAsset("FS_count-" + std::to_string(digit) + ".png"), nullptr) << digit;
}

TEST(Catalogue, NamesTheGameLoadsWithTheirFolders) {
  // Pictures and particle files are loaded by bare name from Gfx, sounds with their folder.
  const std::pair<const char*, const char*> kPlaces[] = {
      {"Hand.png", "Gfx/Hand.png"},
      {"Star_expolosion.plist", "Gfx/Star_expolosion.plist"},
      {"balloon.plist", "Gfx/balloon.plist"},
      {"MM_bg.jpg", "Gfx/MM_bg.jpg"},
      {"FS_count-dots.png", "Gfx/FS_count-dots.png"},
      {"Sounds/MusicHm.mp3", "Sounds/MusicHm.mp3"},
      {"Sounds/itemPopOut.wav", "Sounds/itemPopOut.wav"},
      {"Sounds/itemPopOut.mp3", "Sounds/itemPopOut.mp3"},
      {"arial.ttf", "arial.ttf"},
      {"picture_shapes.txt", "picture_shapes.txt"},
      {"drawing_states.txt", "drawing_states.txt"},
  };
  for (auto [name, path] : kPlaces) {
    const Asset* a = findAsset(name);
    // Stops the test before a null result is dereferenced below.
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->path, path);
  }
  // One step outside each range: shapes end at 15 and backgrounds start at 1, so a catalogue that
  // is off by one at either end fails here.
  EXPECT_EQ(findAsset("SS_shape16.png"), nullptr);
  EXPECT_EQ(findAsset("DS_theme_bg0.jpg"), nullptr);
}

// A failed ASSERT returns from this function only, so the caller's loop still goes on to the next
// asset.
void checkFile(const Asset& a, const std::string& bytes) {
  switch (a.type) {
    case AssetType::Png: {
      packtest::PngHeader h = packtest::readPngHeader(bytes);
      ASSERT_TRUE(h.ok);
      EXPECT_EQ(h.width, a.size.width);
      EXPECT_EQ(h.height, a.size.height);
      EXPECT_TRUE(h.hasAlpha);
      break;
    }
    case AssetType::Jpeg: {
      packtest::JpegHeader h = packtest::readJpegHeader(bytes);
      ASSERT_TRUE(h.ok);
      EXPECT_EQ(h.width, a.size.width);
      EXPECT_EQ(h.height, a.size.height);
      // Greyscale JPEGs have one component and CMYK ones four, so 3 admits colour pictures only.
      EXPECT_EQ(h.components, 3);
      break;
    }
    case AssetType::Mp3: {
      packtest::Mp3Info m = packtest::scanMp3(bytes);
      ASSERT_TRUE(m.ok);
      EXPECT_EQ(m.sampleRate, 44100);
      // At 44100 Hz this is 2205 samples per channel, so a file with a good header but next to no
      // sound fails.
      EXPECT_GT(m.seconds, 0.05);
      break;
    }
    case AssetType::Wav: {
      packtest::WavInfo w = packtest::readWav(bytes);
      ASSERT_TRUE(w.ok);
      EXPECT_EQ(w.sampleRate, 44100);
      EXPECT_GT(w.seconds, 0.05);
      break;
    }
    case AssetType::Plist: {
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
      // In pugixml a child of a missing node is itself an empty node, so a file without a plist
      // root fails the check instead of crashing.
      EXPECT_TRUE(doc.child("plist").child("dict"));
      break;
    }
    case AssetType::Font:
      // A TrueType font: its sfnt version is 1.0.
      ASSERT_GE(bytes.size(), 4u);
      // The length is given because the literal starts with a zero byte; without it the string
      // would end up empty.
      EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
      break;
    case AssetType::DrawingStates: {
      std::vector<engine::DrawingState> states;
      std::string error;
      ASSERT_TRUE(engine::readDrawingStates(bytes, states, error)) << error;
      EXPECT_FALSE(states.empty());
      break;
    }
    case AssetType::Shapes: {
      // Every picture has its shape, for its size.
      engine::PictureShapeBook book;
      std::string error;
      ASSERT_TRUE(book.parse(bytes, error)) << error;
      size_t pictures = 0;
      for (const Asset& p : allAssets()) {
        if (p.type != AssetType::Png && p.type != AssetType::Jpeg) continue;
        ++pictures;
        // The lookup takes the size as well as the name, so a shape made for other dimensions does
        // not count.
        EXPECT_NE(book.find(p.name, p.size.width, p.size.height), nullptr) << p.name;
      }
      // Each picture was looked up above, so an equal count also rules out shapes left over for
      // pictures that are not in the catalogue.
      EXPECT_EQ(book.size(), pictures);
      break;
    }
  }
}

TEST(Pack, HoldsEveryNameWithAValidHeaderAndItsSize) {
  ASSERT_TRUE(std::filesystem::is_directory(packtest::packDir())) << packtest::packDir();
  for (const Asset& a : allAssets()) {
    SCOPED_TRACE(a.name);
    std::string bytes = packtest::readFile(packtest::packDir() / a.path);
    // Unlike a failure inside checkFile, this one ends the whole test at the first empty file.
    ASSERT_FALSE(bytes.empty());
    checkFile(a, bytes);
  }
}

TEST(Pack, HoldsNothingTheGameDoesNotAskFor) {
  std::set<std::string> expected;
  for (const Asset& a : allAssets()) expected.insert(a.path);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(packtest::packDir())) {
    // The recursive walk also yields the folders themselves, which have no entry in the catalogue.
    if (!entry.is_regular_file()) continue;
    // Catalogue paths start at the pack's root and use forward slashes, so the full path is cut
    // down to the same form before the lookup.
    std::string relative = std::filesystem::relative(entry.path(), packtest::packDir()).string();
    EXPECT_TRUE(expected.count(relative)) << relative;
  }
}

}  // namespace
