// Whether a folder holds the asset pack this build of the game loads its files from: every
// picture, particle definition, sound and the font of the generator's catalogue.
#pragma once

#include <string>
#include <vector>

namespace runner {

struct PackCheck {
  bool folderExists = false;
  size_t expected = 0;
  // Paths inside the pack, in the catalogue's order.
  std::vector<std::string> missing;
  bool ok() const { return folderExists && missing.empty(); }
};

PackCheck checkPack(const std::string& folder);
// What is wrong with the pack in a few words ("has no folder ...", "lacks 3 of its 1200 files:
// ..."), naming at most `shown` of the missing files; empty when it is whole.
std::string describePackProblem(const PackCheck& check, size_t shown = 5);

}  // namespace runner
