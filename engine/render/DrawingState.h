// A way the GL renderer draws, told apart as finely as a software rasteriser builds machine code
// for it: which shader, blended or not and how, sampled nearest or filtered, whether the picture's
// sides are powers of two, how the stencil is used, and whether it goes into the frame or into an
// offscreen picture; or a clear through the scissor box (which the rasteriser draws like a
// quad), by what it clears. Building that code takes 10-30 ms the first time a way is used, so
// the renderer can be told at launch every way a game is known to draw (prepareDrawingStates),
// and can say which ways a run drew (getDrawingStatesUsed). In text, one way a line:
//   draw frame|offscreen plain|tinted|alpha-tested opaque|S/D nearest|linear pot|npot pot|npot
//        stencil=off|write:BITS|test:BITS [bgra]
//   clear frame|offscreen colour|no-colour stencil=BITS
// with S/D the blend factors as GL numbers and BITS the stencil mask in hex, and "bgra" for a
// picture that keeps its bytes in that order (a copy of the frame); # starts a comment.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DrawingState {
  enum class Kind : uint8_t { Draw, Clear };
  enum class Target : uint8_t { Frame, Offscreen };
  enum class Shader : uint8_t { Plain, Tinted, AlphaTested };
  enum class Stencil : uint8_t { Off, Write, Test };

  Kind kind = Kind::Draw;
  Target target = Target::Frame;
  Shader shader = Shader::Plain;
  bool blending = true;
  uint32_t blendSrc = 1;
  uint32_t blendDst = 0x0303;
  bool nearest = false;
  bool potWidth = false;
  bool potHeight = false;
  // The picture's bytes are in BGRA order, not RGBA.
  bool bgra = false;
  Stencil stencil = Stencil::Off;
  uint8_t stencilBits = 0;
  // A clear: whether it clears the colour as well as the stencil bits.
  bool clearsColour = false;

  auto operator<=>(const DrawingState&) const = default;

  std::string toText() const;
  // False, with why, for a line that is not a drawing state.
  static bool parse(std::string_view line, DrawingState& state, std::string& error);
};

// The file of the asset pack that lists the ways the game draws.
inline constexpr const char* kDrawingStatesFile = "drawing_states.txt";
// The pack's list through the file search paths; empty, with a log line saying why, when there
// is none or it is damaged.
std::vector<DrawingState> loadDrawingStates();

// Every state of a list as text, one a line (sorted, each once).
std::string writeDrawingStates(std::vector<DrawingState> states);
// The states of a list's text; false, with the line and why, when a line is not one.
bool readDrawingStates(std::string_view text, std::vector<DrawingState>& states,
                       std::string& error);

}  // namespace engine
