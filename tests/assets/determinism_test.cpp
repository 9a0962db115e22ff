// The pack comes out byte for byte the same whenever and however it is made: one file of every
// family, drawn again here on one thread, equals the file the parallel build wrote.
#include <gtest/gtest.h>

#include <string>

#include "tests/assets/PackReader.h"
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/PackGenerator.h"
#include "tools/assetgen/paint/FontLibrary.h"

namespace {

TEST(Determinism, RedrawingGivesTheSameBytesAsThePack) {
  assetgen::FontLibrary fonts(ASSETGEN_FONT_REGULAR, ASSETGEN_FONT_BOLD);
  ASSERT_TRUE(fonts.ok());
  assetgen::PackGenerator generator(fonts, ASSETGEN_FONT_REGULAR);
  int compared = 0;
  const assetgen::Asset* last = nullptr;
  auto compare = [&](const assetgen::Asset& a) {
    std::string error;
    std::string fresh = generator.render(a, error);
    ASSERT_FALSE(fresh.empty()) << a.name << ": " << error;
    EXPECT_EQ(fresh, packtest::readFile(packtest::packDir() / a.path)) << a.name;
    ++compared;
  };
  // The last file of every family, so the numbers filled in are the highest ones.
  for (const assetgen::Asset& a : assetgen::allAssets()) {
    if (last && a.family != last->family) compare(*last);
    last = &a;
  }
  if (last) compare(*last);
  EXPECT_GT(compared, 100);
}

}  // namespace
