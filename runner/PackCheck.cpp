/*
 * Compares a folder on disk with the generator's asset list by looking for each listed path as a
 * regular file, and words the outcome for a message.
 */
#include "runner/PackCheck.h"

#include <filesystem>

#include "tools/assetgen/AssetList.h"

namespace runner {
namespace fs = std::filesystem;

PackCheck checkPack(const std::string& folder) {
  PackCheck check;
  std::error_code ec;
  check.folderExists = fs::is_directory(folder, ec);
  const std::vector<assetgen::Asset>& assets = assetgen::allAssets();
  check.expected = assets.size();
  // Leaves `missing` empty although nothing was looked for, which is why ok() and
  // describePackProblem() test folderExists first.
  if (!check.folderExists) return check;
  for (const assetgen::Asset& a : assets)
    if (!fs::is_regular_file(fs::path(folder) / a.path, ec)) check.missing.push_back(a.path);
  return check;
}

std::string describePackProblem(const PackCheck& check, size_t shown) {
  if (!check.folderExists) return "no such folder";
  if (check.missing.empty()) return "";
  std::string text = "lacks " + std::to_string(check.missing.size()) + " of the pack's " +
                     std::to_string(check.expected) + " files: ";
  // With 7 files missing and `shown` at 5, five names are listed and ", ..." stands for the rest.
  for (size_t i = 0; i < check.missing.size() && i < shown; ++i)
    text += (i ? ", " : "") + check.missing[i];
  if (check.missing.size() > shown) text += ", ...";
  return text;
}

}  // namespace runner
