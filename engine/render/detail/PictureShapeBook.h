// The shapes of a pack's pictures (what of each hides what is behind it), measured by the asset
// generator when it makes the pack and shipped beside it, so that the game never measures a
// picture while it plays.
//
// The file, "picture_shapes.txt", is text: the line "lolly-picture-shapes 2"; one line per
// picture, sorted by name,
//   NAME WIDTH HEIGHT OPAQUE_CORNERS u v u v ... CONTENT_CORNERS u v u v ...
//        COVER_PIECES (CORNERS u v u v ...) ...
// (texture coordinates written so that they read back exactly); and last "end COUNT HASH": the
// number of pictures and the 64-bit FNV-1a hash of every byte before that line, in hexadecimal.
// A file headed "lolly-picture-shapes 1" has no covers (the lines end after the content).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "PictureShape.h"

namespace engine {

class PictureShapeBook {
 public:
  static constexpr const char* kFileName = "picture_shapes.txt";

  // Reads a whole file; false, with the book empty and `error` saying what is wrong, when it is
  // damaged.
  bool parse(std::string_view text, std::string& error);
  // The file's text. False when a name cannot be written (empty, or with a space in it).
  bool write(std::string& text, std::string& error) const;

  void clear() { entries_.clear(); }
  void add(const std::string& name, int width, int height, PictureShape shape);
  // The shape of the picture of that name, if it has that size; null otherwise.
  std::shared_ptr<const PictureShape> find(const std::string& name, int width, int height) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int width = 0;
    int height = 0;
    std::shared_ptr<const PictureShape> shape;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
