// Review sheets: every picture of the pack, scaled into a labelled cell over a checkerboard that
// shows its transparency, grouped by screen prefix, several sheets when they do not fit on one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/PackGenerator.h"

namespace assetgen {

class ContactSheet {
 public:
  ContactSheet(const PackGenerator& generator, const FontLibrary& fonts);

  // Writes FILE.png when every picture fits on one sheet, otherwise FILE-1.png, FILE-2.png, ...
  // Only pictures whose names start with `prefix`, or of the group it names ("Shared"), are drawn
  // (all when it is empty). `written`
  // receives the sheet file names.
  bool write(const std::string& file, std::string_view prefix, engine::WorkerPool& pool,
             std::vector<std::string>& written, std::string& error) const;

 private:
  struct Sheet {
    std::string title;
    std::vector<const Asset*> pictures;
  };
  std::vector<Sheet> layOut(std::string_view prefix) const;
  bool drawSheet(const Sheet& sheet, const std::string& file, std::string& error) const;

  const PackGenerator& generator_;
  const FontLibrary& fonts_;
};

}  // namespace assetgen
