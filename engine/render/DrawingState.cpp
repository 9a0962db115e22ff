/*
 * Turns ways of drawing into lines of text and back. Reading goes from loadDrawingStates, which
 * fetches the file, through readDrawingStates, which cuts it into lines, to parse, which checks
 * each word of a line in its fixed place. Writing sorts the states, drops repeats and calls toText
 * for each. The words toText writes and those parse takes must stay the same, or a written list
 * would no longer load.
 */
#include "engine/render/DrawingState.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* targetWord(DrawingState::Target target) {
  return target == DrawingState::Target::Frame ? "frame" : "offscreen";
}

const char* shaderWord(DrawingState::Shader shader) {
  switch (shader) {
    case DrawingState::Shader::Plain:
      return "plain";
    case DrawingState::Shader::Tinted:
      return "tinted";
    case DrawingState::Shader::AlphaTested:
      return "alpha-tested";
  }
  return "plain";
}

// The views point into the characters of line, so they hold only while that text does. A run of
// blanks is one gap and gives no empty words; a line of blanks gives an empty list.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The number must be the whole text: from_chars stops at the first character that does not fit, so
// "12a" fails the end check, as does "0x1f" in base 16, which stops after the 0. More than 32 bits
// fails through ec. A false answer may still have changed value.
bool parseNumber(std::string_view text, uint32_t& value, int base) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseTarget(std::string_view word, DrawingState& state, std::string& error) {
  if (word == "frame")
    state.target = DrawingState::Target::Frame;
  else if (word == "offscreen")
    state.target = DrawingState::Target::Offscreen;
  else {
    error = "no target \"" + std::string(word) + "\" (frame or offscreen)";
    return false;
  }
  return true;
}

// Leaves the error text to parse. A clear has bare bits after the equals sign, a draw a mode
// before them, and the mode may already be set when the bits turn out wrong.
bool parseStencil(std::string_view word, DrawingState& state, bool clear) {
  constexpr std::string_view prefix = "stencil=";
  if (word.substr(0, prefix.size()) != prefix) return false;
  word.remove_prefix(prefix.size());
  if (!clear && word == "off") {
    state.stencil = DrawingState::Stencil::Off;
    return true;
  }
  if (!clear) {
    size_t colon = word.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view mode = word.substr(0, colon);
    if (mode == "write")
      state.stencil = DrawingState::Stencil::Write;
    else if (mode == "test")
      state.stencil = DrawingState::Stencil::Test;
    else
      return false;
    word.remove_prefix(colon + 1);
  }
  uint32_t bits = 0;
  // Bits are hex from 1 to ff: "80" gives 128, while "100" is 256 and would not fit stencilBits.
  if (!parseNumber(word, bits, 16) || bits == 0 || bits > 0xFF) return false;
  state.stencilBits = static_cast<uint8_t>(bits);
  return true;
}

// GL's blend factors: ZERO, ONE and SRC_COLOR to SRC_ALPHA_SATURATE (a source's only).
bool isBlendFactor(uint32_t factor, bool source) {
  return factor == 0 || factor == 1 || (factor >= 0x0300 && factor <= (source ? 0x0308u : 0x0307u));
}

bool parseSide(std::string_view word, bool& pot) {
  if (word != "pot" && word != "npot") return false;
  pot = word == "pot";
  return true;
}

}  // namespace

std::string DrawingState::toText() const {
  char line[128];
  // Writes only what a clear uses. parse leaves the other fields at their defaults, so a clear
  // with one of those changed would not come back equal.
  if (kind == Kind::Clear) {
    std::snprintf(line, sizeof line, "clear %s %s stencil=%02x", targetWord(target),
                  clearsColour ? "colour" : "no-colour", stencilBits);
    return line;
  }
  char blend[24] = "opaque";
  // Two 32-bit numbers of at most 10 digits, the slash and the closing zero take 22 of the 24
  // bytes.
  if (blending) std::snprintf(blend, sizeof blend, "%u/%u", blendSrc, blendDst);
  char stencilText[24] = "off";
  if (stencil != Stencil::Off)
    std::snprintf(stencilText, sizeof stencilText, "%s:%02x",
                  stencil == Stencil::Write ? "write" : "test", stencilBits);
  std::snprintf(line, sizeof line, "draw %s %s %s %s %s %s stencil=%s%s", targetWord(target),
                shaderWord(shader), blend, nearest ? "nearest" : "linear",
                potWidth ? "pot" : "npot", potHeight ? "pot" : "npot", stencilText,
                bgra ? " bgra" : "");
  return line;
}

bool DrawingState::parse(std::string_view line, DrawingState& state, std::string& error) {
  std::vector<std::string_view> w = words(line);
  // Nothing of the caller's earlier state may survive: "stencil=off", for one, sets no bits and
  // relies on their being 0 from here. After a failure, state holds what was read up to then.
  state = DrawingState();
  if (!w.empty() && w[0] == "clear") {
    state.kind = Kind::Clear;
    if (w.size() != 4) {
      error = "a clear is \"clear TARGET colour|no-colour stencil=BITS\"";
      return false;
    }
    if (!parseTarget(w[1], state, error)) return false;
    if (w[2] != "colour" && w[2] != "no-colour") {
      error = "a clear clears \"colour\" or \"no-colour\", not \"" + std::string(w[2]) + "\"";
      return false;
    }
    state.clearsColour = w[2] == "colour";
    if (!parseStencil(w[3], state, true)) {
      error = "no stencil mask \"" + std::string(w[3]) + "\" (stencil=01 to stencil=ff)";
      return false;
    }
    return true;
  }
  if (w.size() < 8 || w.size() > 9 || w[0] != "draw") {
    error =
        "a line is \"draw TARGET SHADER BLEND SAMPLING SIDE SIDE stencil=MODE [bgra]\" or "
        "\"clear ...\"";
    return false;
  }
  if (w.size() == 9) {
    if (w[8] != "bgra") {
      error = "a picture's byte order is \"bgra\" or left out, not \"" + std::string(w[8]) + "\"";
      return false;
    }
    state.bgra = true;
  }
  if (!parseTarget(w[1], state, error)) return false;
  if (w[2] == "plain")
    state.shader = Shader::Plain;
  else if (w[2] == "tinted")
    state.shader = Shader::Tinted;
  else if (w[2] == "alpha-tested")
    state.shader = Shader::AlphaTested;
  else {
    error = "no shader \"" + std::string(w[2]) + "\" (plain, tinted or alpha-tested)";
    return false;
  }
  if (w[3] == "opaque") {
    // The default is blending with factors, so an opaque draw has to zero them. The renderer notes
    // its opaque draws with zeros too, and states are compared by these fields even when blending
    // is off.
    state.blending = false;
    state.blendSrc = 0;
    state.blendDst = 0;
  } else {
    // "1/771" splits at index 1 into source 1 and destination 771 (0x0303). A second slash ends up
    // in the destination, where parseNumber refuses it.
    size_t slash = w[3].find('/');
    if (slash == std::string_view::npos ||
        !parseNumber(w[3].substr(0, slash), state.blendSrc, 10) ||
        !parseNumber(w[3].substr(slash + 1), state.blendDst, 10) ||
        !isBlendFactor(state.blendSrc, true) || !isBlendFactor(state.blendDst, false)) {
      error = "no blending \"" + std::string(w[3]) + "\" (opaque or SOURCE/DESTINATION)";
      return false;
    }
  }
  if (w[4] != "nearest" && w[4] != "linear") {
    error = "no sampling \"" + std::string(w[4]) + "\" (nearest or linear)";
    return false;
  }
  state.nearest = w[4] == "nearest";
  if (!parseSide(w[5], state.potWidth) || !parseSide(w[6], state.potHeight)) {
    error = "a picture's sides are \"pot\" or \"npot\"";
    return false;
  }
  if (!parseStencil(w[7], state, false)) {
    error = "no stencil use \"" + std::string(w[7]) + "\" (stencil=off, write:BITS or test:BITS)";
    return false;
  }
  return true;
}

std::string writeDrawingStates(std::vector<DrawingState> states) {
  // unique drops only equal neighbours, so sorting comes first. The order follows the struct's
  // fields as declared, draws before clears and then frame before offscreen, so moving a field
  // reorders the lines.
  std::sort(states.begin(), states.end());
  states.erase(std::unique(states.begin(), states.end()), states.end());
  std::string text;
  for (const DrawingState& state : states) text += state.toText() + "\n";
  return text;
}

bool readDrawingStates(std::string_view text, std::vector<DrawingState>& states,
                       std::string& error) {
  states.clear();
  size_t lineNumber = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so an error names the line as an editor numbers it.
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // words splits at spaces and tabs only: a carriage return left here would stick to the last
    // word and spoil "test:01".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (words(line).empty()) continue;
    DrawingState state;
    std::string why;
    if (!DrawingState::parse(line, state, why)) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      // One bad line empties the list, so loadDrawingStates never returns part of a damaged file.
      states.clear();
      return false;
    }
    states.push_back(state);
  }
  return true;
}

std::vector<DrawingState> loadDrawingStates() {
  std::string text;
  std::vector<DrawingState> states;
  std::string error;
  if (!FileUtils::getInstance().getContents(kDrawingStatesFile, text))
    log("drawing states: no %s; each way of drawing is prepared when first drawn",
        kDrawingStatesFile);
  else if (!readDrawingStates(text, states, error))
    warn("drawing states: %s is damaged (%s); each way of drawing is prepared when first drawn",
         kDrawingStatesFile, error.c_str());
  return states;
}

}  // namespace engine
