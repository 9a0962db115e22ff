/*
 * Keeps picture shapes by name and turns them into a line-based text and back. write() puts down
 * the header, one line for each entry in the map's name order, and a last line with the count and
 * a hash of the text before it. parse() empties the book, reads line by line and succeeds only at
 * a last line whose count and hash agree with what was read. A failure on the way empties the book
 * again, so a caller never gets half of one. find() then answers from the same map that parse()
 * and add() fill.
 */
#include "PictureShapeBook.h"

#include <charconv>
#include <type_traits>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// write() puts down this header alone, while parse() takes either one and remembers which, as it
// decides whether a cover is read from each line.
constexpr std::string_view kHeader = "lolly-picture-shapes 2";
// A pack made before pictures had covers: its shapes are read without them.
constexpr std::string_view kHeaderWithoutCovers = "lolly-picture-shapes 1";
// Pieces a picture's cover can have.
constexpr size_t kMostPieces = 64;

uint64_t fnv1a(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : bytes) {
    // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended and
    // change the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Splits a line at single spaces.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  // `<=` lets a trailing space give an empty last field, so "a " has two fields and an empty line
  // has one. The extra field then makes a picture line fail its length check.
  while (at <= line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

template <class T>
bool number(std::string_view text, T& out, int base = 10) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(text.data(), end, out);
  else
    r = std::from_chars(text.data(), end, out, base);
  // The whole field has to be used up: "12x" stops before the x and is refused, as is a number too
  // large for its type.
  return r.ec == std::errc() && r.ptr == end;
}

// Reads "N u v u v ..." from fields[at...]; advances `at`.
bool polygon(const std::vector<std::string_view>& f, size_t& at, ConvexPolygon& out) {
  size_t corners = 0;
  // The count is checked before the loop, so a damaged one cannot make it read thousands of
  // corners. Zero is allowed and gives an empty polygon; one or two corners enclose nothing and
  // are refused.
  if (at >= f.size() || !number(f[at++], corners) || corners > kMostPolygonCorners) return false;
  if (corners != 0 && corners < 3) return false;
  out.clear();
  for (size_t i = 0; i < corners; ++i) {
    Vec2 p;
    if (at + 1 >= f.size() || !number(f[at], p.x) || !number(f[at + 1], p.y)) return false;
    at += 2;
    out.push_back(p);
  }
  return true;
}

// Reads "N polygon polygon ..." (pieces of a cover: none, or each of at least three corners, all
// on the picture: the renderer draws the picture over them).
bool pieces(const std::vector<std::string_view>& f, size_t& at, std::vector<ConvexPolygon>& out) {
  size_t count = 0;
  if (at >= f.size() || !number(f[at++], count) || count > kMostPieces) return false;
  out.assign(count, {});
  for (ConvexPolygon& piece : out) {
    if (!polygon(f, at, piece) || piece.empty()) return false;
    // The test is negated so that a NaN, which from_chars accepts as text, fails it as well.
    for (Vec2 p : piece)
      if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1)) return false;
  }
  return true;
}

void appendFloat(std::string& text, float v) {
  char buffer[32];
  // to_chars without a precision writes the shortest text that reads back as the same float, which
  // fits well within 32 characters.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  text.append(buffer, r.ptr);
}

void appendPolygon(std::string& text, const ConvexPolygon& polygon) {
  text += ' ';
  text += std::to_string(polygon.size());
  for (Vec2 p : polygon) {
    text += ' ';
    appendFloat(text, p.x);
    text += ' ';
    appendFloat(text, p.y);
  }
}

}  // namespace

bool PictureShapeBook::parse(std::string_view text, std::string& error) {
  entries_.clear();
  auto fail = [&](size_t line, const std::string& why) {
    // Lines before the bad one may already have added entries; they go too.
    entries_.clear();
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  size_t lineNumber = 0;
  size_t at = 0;
  bool withCovers = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return fail(lineNumber + 1, "the file ends mid-line");
    std::string_view line = text.substr(at, end - at);
    ++lineNumber;
    if (lineNumber == 1) {
      withCovers = line == kHeader;
      if (!withCovers && line != kHeaderWithoutCovers)
        return fail(1, "not a picture shapes file");
    } else if (line.starts_with("end ")) {
      std::vector<std::string_view> f = fields(line);
      size_t count = 0;
      uint64_t hash = 0;
      if (f.size() != 3 || !number(f[1], count) || !number(f[2], hash, 16))
        return fail(lineNumber, "a broken last line");
      if (count != entries_.size()) return fail(lineNumber, "pictures are missing");
      // `at` is still the start of this line, so the hash takes in the header and the picture
      // lines with their newlines, the same bytes write() had in `text` when it hashed them.
      if (hash != fnv1a(text.substr(0, at))) return fail(lineNumber, "the contents do not match");
      if (end + 1 != text.size()) return fail(lineNumber + 1, "lines after the end");
      return true;
    } else {
      std::vector<std::string_view> f = fields(line);
      Entry entry;
      ConvexPolygon opaque, content;
      std::vector<ConvexPolygon> cover;
      // Fields 0 to 2 are the name, width and height; each reader moves `next` past what it used,
      // and it must end exactly at the field count. "a 10 20 0 0 0" has six fields: the two empty
      // polygons take it from 3 to 5, the empty cover to 6. Without covers the shortest line has
      // five.
      size_t next = 3;
      if (f.size() < 5 || f[0].empty() || !number(f[1], entry.width) ||
          !number(f[2], entry.height) || entry.width <= 0 || entry.height <= 0 ||
          !polygon(f, next, opaque) || !polygon(f, next, content) ||
          (withCovers && !pieces(f, next, cover)) || next != f.size())
        return fail(lineNumber, "a broken picture line");
      // Noted now because `cover` is moved from in the next statement and its state cannot be
      // relied on afterwards.
      bool covered = !cover.empty();
      entry.shape = std::make_shared<const PictureShape>(
          PictureShape::fromPolygons(std::move(opaque), std::move(content), std::move(cover)));
      // A piece that cannot be cut into triangles (of no area) would leave a hole.
      if (covered && entry.shape->cover().empty())
        return fail(lineNumber, "a broken picture line");
      // emplace leaves the first entry alone when the name is known, and `second` is then false.
      if (!entries_.emplace(std::string(f[0]), std::move(entry)).second)
        return fail(lineNumber, "a picture listed twice");
    }
    at = end + 1;
  }
  return fail(lineNumber, lineNumber == 0 ? "the file is empty" : "no last line");
}

// On failure `text` holds the part written so far, so use it only when this returns true.
bool PictureShapeBook::write(std::string& text, std::string& error) const {
  text = std::string(kHeader) + "\n";
  for (const auto& [name, entry] : entries_) {
    // A space would split the name into two fields and a newline would split the line, so parse()
    // could not read either back.
    if (name.empty() || name.find_first_of(" \n") != std::string::npos) {
      error = "a picture name the shapes file cannot hold: \"" + name + "\"";
      return false;
    }
    text += name + ' ' + std::to_string(entry.width) + ' ' + std::to_string(entry.height);
    appendPolygon(text, entry.shape->opaque());
    appendPolygon(text, entry.shape->content());
    const std::vector<ConvexPolygon>& cover = entry.shape->cover();
    if (cover.size() > kMostPieces) {
      error = "a picture's cover has more pieces than the shapes file can hold: \"" + name + "\"";
      return false;
    }
    text += ' ' + std::to_string(cover.size());
    for (const ConvexPolygon& piece : cover) appendPolygon(text, piece);
    text += '\n';
  }
  // The hash is taken before this line is appended. At its longest the line is 42 characters, with
  // 20 digits of count and 16 of hash, so 64 bytes hold it.
  char last[64];
  std::snprintf(last, sizeof last, "end %zu %016llx\n", entries_.size(),
                static_cast<unsigned long long>(fnv1a(text)));
  text += last;
  return true;
}

void PictureShapeBook::add(const std::string& name, int width, int height, PictureShape shape) {
  // A name already in the book gets the new size and shape in place of the old, unlike in parse(),
  // where a repeat is an error.
  entries_[name] = {width, height, std::make_shared<const PictureShape>(std::move(shape))};
}

std::shared_ptr<const PictureShape> PictureShapeBook::find(const std::string& name, int width,
                                                           int height) const {
  // The size must agree too, so a shape measured on a picture of other dimensions is not used. The
  // result shares ownership and outlives a later clear() or parse().
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.width != width || it->second.height != height)
    return nullptr;
  return it->second.shape;
}

}  // namespace engine
