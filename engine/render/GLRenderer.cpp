#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "FrameRedraw.h"
#include "GLProgram.h"
#include "OcclusionCuller.h"
#include "PictureCover.h"
#include "PictureLoad.h"
#include "PictureShape.h"
#include "ShaderSources.h"
#include "engine/base/Cpus.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/DrawingState.h"
#include "engine/render/GLExtensions.h"
#include "engine/render/Image.h"
#include "engine/render/TargetBuffers.h"

namespace engine {
namespace {

// Indexed triangles: what 16-bit indices reach.
constexpr size_t kMaxVertices = 65536;
// Quads go to GL in parts of at most this many, all sharing one index buffer.
constexpr size_t kPartQuads = 1024;
constexpr size_t kPartVertices = kPartQuads * 4;
constexpr size_t kMaxClipDepth = 8;
// Batches of up to this many quads are drawn only over where their pictures have content.
constexpr size_t kMostQuadsToNarrow = 16;
// A picture with a cover is drawn over its pieces instead of its quad from this many pixels on:
// below it, the triangles cost more than the pixels they leave out.
constexpr double kLeastCoveredPixels = 128.0 * 128.0;
// The side of the offscreen picture ways of drawing are prepared in.
constexpr int kPreparedSide = 4;

// a·x + b·y <= c.
struct HalfPlane {
  float a, b, c;
};

// Whether the quad (bl, br, tl, tr) is a parallelogram showing an upright part of its texture, so
// that a point of the texture maps onto it affinely.
bool showsUprightPart(const Vertex* quad) {
  const Vertex& bl = quad[0];
  const Vertex& br = quad[1];
  const Vertex& tl = quad[2];
  const Vertex& tr = quad[3];
  Vec2 fourth = br.position + tl.position - bl.position;
  return std::fabs(br.uv.x - bl.uv.x) > 1e-6f && std::fabs(tl.uv.y - bl.uv.y) > 1e-6f &&
         br.uv.y == bl.uv.y && tl.uv.x == bl.uv.x && tr.uv.x == br.uv.x && tr.uv.y == tl.uv.y &&
         std::fabs(fourth.x - tr.position.x) < 0.01f &&
         std::fabs(fourth.y - tr.position.y) < 0.01f;
}

// Whether every vertex is opaque white, so the colour changes nothing.
bool allWhite(const Vertex* vertices, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Color4B& c = vertices[i].color;
    if ((c.r & c.g & c.b & c.a) != 255) return false;
  }
  return true;
}

// Whether every vertex is fully opaque.
bool allOpaque(const Vertex* vertices, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (vertices[i].color.a != 255) return false;
  return true;
}

// An opaque pixel drawn so replaces what is behind it.
bool replacesBehind(BlendFunc blend) {
  return (blend.src == BlendFunc::ONE || blend.src == BlendFunc::SRC_ALPHA) &&
         (blend.dst == BlendFunc::ONE_MINUS_SRC_ALPHA || blend.dst == BlendFunc::ZERO);
}

// A transparent pixel drawn so leaves what is behind it as it was.
bool leavesClear(BlendFunc blend) {
  return blend.dst == BlendFunc::ONE_MINUS_SRC_ALPHA || blend.dst == BlendFunc::ONE;
}

bool nearWhole(double v, double tolerance) { return std::fabs(v - std::round(v)) < tolerance; }

// Pixels are this close to whole (in pixels or texels) or they do not count as lined up.
constexpr double kAlignment = 1e-4;

// Texture coordinates of a picture turned into those of the atlas page holding it.
void toPage(Vertex* vertices, size_t count, const QuadPicture& picture) {
  for (size_t i = 0; i < count; ++i) {
    Vec2& uv = vertices[i].uv;
    uv = {picture.uvOrigin.x + uv.x * picture.uvScale.x,
          picture.uvOrigin.y + uv.y * picture.uvScale.y};
  }
}

// A copy of the frame holds its bottom row first, where every other picture holds its top row.
void turnOver(Vertex* vertices, size_t count) {
  for (size_t i = 0; i < count; ++i) vertices[i].uv.y = 1 - vertices[i].uv.y;
}

// Threads that help cull big batches, besides the one drawing.
size_t cullingWorkers() {
  size_t cores = usableCpuCount();
  return cores > 1 ? std::min<size_t>(cores, 8) - 1 : 0;
}

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

GLuint newTexture(int width, int height, const void* pixels) {
  return newTexture2D(width, height, GL_RGBA, pixels);
}

void readRows(int width, int height, bool flip, std::vector<uint8_t>& rgba, int left = 0,
              int bottom = 0) {
  size_t stride = static_cast<size_t>(width) * 4;
  rgba.resize(stride * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (!flip) return;
  std::vector<uint8_t> row(stride);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + stride * static_cast<size_t>(y);
    uint8_t* b = rgba.data() + stride * static_cast<size_t>(height - 1 - y);
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

}  // namespace

class GLRenderer::Impl {
 public:
  Impl(TextureGpuOwner& owner, uint32_t framebuffer, uint32_t clipFramebuffer, int frameWidth,
       int frameHeight);
  ~Impl();

  bool isReady() const { return ready_; }
  void setFrameSize(int width, int height);
  void setFrameArea(int x, int y, int width, int height);
  void setDesignSize(Size size) { designSize_ = size; }
  Size getDesignSize() const {
    if (designSize_.width > 0 && designSize_.height > 0) return designSize_;
    return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
  }
  void setClearColor(Color4F color) { clearColor_ = color; }
  Color4F getClearColor() const { return clearColor_; }
  bool readFramePixels(std::vector<uint8_t>& rgba);
  double getLastFrameCpuMs() const { return lastFrameMs_; }

  void beginFrame();
  void endFrame();
  void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend);
  void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount, BlendFunc blend);
  void pushClip(bool inverted, float alphaThreshold);
  void beginClipContent();
  void popClip();
  void beginOffscreen(Texture2D* target, const Rect& worldRect, const Color4F* clearColor);
  void endOffscreen();
  bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba);
  // Whether the frame can be copied into `picture` at all (its kind and size, the frame's
  // format); copyFrame also refuses while drawing goes offscreen.
  bool canCopyFrame(const Texture2D* picture);
  bool copyFrame(Texture2D* picture);
  void setFrameCopies(bool on) {
    if (on)
      frameCopyFormat_.reset();
    else
      frameCopyFormat_ = 0;
  }
  void uploadTexture(Texture2D* texture) { textureName(texture); }
  Size getFramePixelSize() const;
  unsigned getDrawCalls() const { return drawCalls_; }
  size_t getCulledQuads() const { return culledQuads_; }
  size_t getCutQuads() const { return cutQuads_; }
  size_t getCoveredQuads() const { return coveredQuads_; }
  size_t getDrawnTriangles() const { return drawnTriangles_; }
  void setOcclusionCulling(bool on) { cullingEnabled_ = on; }
  void releaseTexture(Texture2D* texture);
  // The next frames are cleared and drawn only inside this box of the design area (nullptr: the
  // whole frame; a box of negative size: none of it); pieces wholly outside it need not be sent.
  void setFrameLimit(const Rect* world);
  // Clears one pixel of the frame through the scissor box, as limited frames clear, so that the
  // software rasteriser builds its code for that now rather than in the middle of play.
  void prepareLimitedClears();
  // Between pushClip and beginClipContent: what is drawn is the clip's shape, whose coverage
  // counts whatever its colour.
  bool drawingClipShape() const {
    const std::vector<ClipLevel>& clips = target().clips;
    return !clips.empty() && clips.back().drawingStencil;
  }
  // The box of the design area pieces must reach to change a pixel: the limit of a limited
  // frame, else all that the target shows (an offscreen picture is never limited).
  const Rect& getReachWorld() const {
    return frameLimit_.on && targets_.size() == 1 ? limitWorld_ : target().world;
  }
  void prepareDrawingStates(const std::vector<DrawingState>& states);
  std::vector<DrawingState> getDrawingStatesUsed() const { return {used_.begin(), used_.end()}; }

 private:
  enum class Mode { Quads, Triangles };
  // Pixels of the target drawn into, from its lower left.
  struct ScissorBox {
    bool on = false;
    int box[4] = {0, 0, 0, 0};
    bool operator==(const ScissorBox& o) const {
      return on == o.on && (!on || std::equal(std::begin(box), std::end(box), std::begin(o.box)));
    }
  };
  struct ClipLevel {
    bool inverted = false;
    float alphaThreshold = 1;
    bool drawingStencil = true;
    // The stencil shape goes to GL only once it is known not to be a plain rectangle.
    bool stencilStarted = false;
    // A rectangle lined up with the pixels clips with the scissor box instead (target pixels).
    bool scissor = false;
    int box[4] = {0, 0, 0, 0};
  };
  struct Target {
    uint32_t framebuffer = 0;
    // The same colour with a stencil buffer, drawn into while a stencil clip is in use.
    uint32_t clipFramebuffer = 0;
    int width = 0;
    int height = 0;
    Rect world;
    bool topRowFirst = false;
    std::vector<ClipLevel> clips;
    // Where the target's area starts inside its framebuffer, in pixels from the lower left.
    int x = 0;
    int y = 0;
  };

  bool buildShaders(bool flat);
  // A texture of the given size, remembered with which of its sides are powers of two.
  uint32_t makeTexture(int width, int height, const void* pixels);
  void noteSides(uint32_t name, int width, int height);
  // The way the batch about to be sent is drawn, or a clear through the scissor box.
  void noteDrawingState(DrawingState::Shader shader, bool blend);
  void noteClear(bool colour, uint8_t stencilBits);
  void prepare(const DrawingState& state, const TargetBuffers& offscreen, const uint32_t sides[8]);
  uint32_t textureName(Texture2D* texture);
  uint32_t upload(Texture2D* texture);
  // Puts an atlas picture into its page (making the page's texture first); the page's name, or
  // 0 when the picture cannot be decoded.
  uint32_t uploadToAtlas(Texture2D* picture);
  bool ensureRenderTarget(Texture2D* texture);
  // The format a copy of the frame keeps its bytes in, the frame's own; 0 when the frame cannot
  // be copied byte for byte (found out at the first copy).
  uint32_t frameCopyFormat();
  // Where a texture's picture lies in what the renderer binds for it.
  QuadPicture pictureOf(Texture2D* texture) const;
  void adopt(Texture2D* texture);
  void deleteGpuObjects(Texture2D* texture);
  void startBatch(Mode mode, uint32_t texture, BlendFunc blend, Size texels);
  // Whether the batch being collected or one held draws from this texture.
  bool drawsFrom(uint32_t texture) const;
  // Whether every quad of the batch maps one texel onto one pixel, texel centres on pixel
  // centres: sampled nearest, it looks exactly as filtered, for less work.
  bool batchLinesUpWithPixels() const;
  void setNearestSampling(bool nearest);
  void useScissor(const ScissorBox& box);
  // Where the batch's pictures draw anything at all, in window pixels: false when that is most
  // of what its quads cover anyway.
  bool batchContentBox(ScissorBox& box) const;
  // Turns the batch's big, mostly empty pictures into triangles over their covers' pieces.
  bool coverBatch();
  bool worthCovering(const Vertex* quad, const QuadPicture& picture) const;
  void appendCover(const Vertex* quad, const QuadPicture& picture, const Rect& inner,
                   std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;
  // The top clip's stencil shape, if it is a single flat rectangle lined up with the pixels: the
  // scissor box that lets through exactly the pixels it would.
  bool scissorForStencil(int box[4]) const;
  // Finds which pixels whose centres lie on a flat rectangle's edges the rasteriser takes.
  void findEdgeRule();
  // Sends the top clip's stencil shape drawn so far to GL.
  void startStencil();
  void drawBatch(size_t firstVertex, size_t vertexCount, size_t indexCount);
  // Closes the batch being collected. It is held while nothing but later batches can change what
  // it shows (no clip, culling on), and sent at once otherwise.
  void flush();
  // Closes it and sends every batch held, first leaving out what later ones hide.
  void flushAll();
  void sendHeld();
  // Draws the batch being collected.
  void send();
  void bindTarget();
  // How many clip levels, from the bottom, have their shape in the stencil buffer.
  static size_t stencilLevels(const Target& t);
  // The framebuffer the target is drawn into now.
  static uint32_t drawFramebuffer(const Target& t);
  void applyClipState();
  void clearTarget(const Color4F& color) { clearTarget(color, ScissorBox()); }
  void clearTarget(const Color4F& color, const ScissorBox& within);
  Target& target() { return targets_.back(); }
  const Target& target() const { return targets_.back(); }

  struct Shader {
    GLProgram program;
    int projection = -1;
    unsigned serial = 0;  // the projection it was last given
  };
  enum ShaderKind { kTinted, kPlain, kAlphaTested, kShaderKinds };
  static ShaderKind shaderKind(DrawingState::Shader shader) {
    switch (shader) {
      case DrawingState::Shader::Tinted:
        return kTinted;
      case DrawingState::Shader::AlphaTested:
        return kAlphaTested;
      case DrawingState::Shader::Plain:
        break;
    }
    return kPlain;
  }

  // Textures hear of the renderer as their owner, not of its insides.
  TextureGpuOwner& owner_;
  bool ready_ = false;
  Shader shaders_[kShaderKinds];
  int alphaThresholdUniform_ = -1;
  uint32_t whiteTexture_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t quadIndexBuffer_ = 0;
  uint32_t triangleIndexBuffer_ = 0;

  uint32_t frameBuffer_ = 0;
  uint32_t clipFrameBuffer_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int frameX_ = 0;
  int frameY_ = 0;
  Size designSize_;
  Color4F clearColor_{0, 0, 0, 1};
  std::vector<Target> targets_;
  float projection_[4] = {1, 1, 0, 0};
  unsigned projectionSerial_ = 1;
  float boundThreshold_ = -1;

  // A batch of drawing that shares texture, shader and blending.
  struct Batch {
    Mode mode = Mode::Quads;
    uint32_t texture = 0;
    BlendFunc blend;
    // The size of the bound texture, and the picture each quad of the batch shows.
    Size texels;
    std::vector<QuadPicture> pictures;
    // Some vertex of the batch is not opaque white; some is not opaque at all.
    bool tinted = false;
    bool seeThrough = false;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
  };
  // The batch being collected, and those closed and not yet sent, in order (their storage kept
  // from frame to frame).
  Batch batch_;
  std::vector<Batch> held_;
  size_t heldCount_ = 0;
  std::vector<CullBatch> cullRun_;

  // What GL has bound now, to skip redundant calls.
  uint32_t boundProgram_ = 0;
  uint32_t boundTexture_ = 0;
  uint32_t boundIndexBuffer_ = 0;
  BlendFunc boundBlend_;
  bool blending_ = true;
  // The scissor box as GL has it, and the one the clips call for.
  ScissorBox scissor_;
  ScissorBox clipScissor_;
  // The part of the frame this frame is drawn in (frame pixels), when not all of it.
  ScissorBox frameLimit_;
  Rect limitWorld_;
  // Textures sampled nearest just now (all others are filtered).
  std::set<uint32_t> nearest_;
  // Which sides of each texture are powers of two (bit 0 its width, bit 1 its height).
  std::unordered_map<uint32_t, uint8_t> sides_;
  // Textures that keep their bytes in BGRA order (frame copies of a BGRA frame).
  std::set<uint32_t> bgra_;
  // What frameCopyFormat() found, once it has looked.
  std::optional<uint32_t> frameCopyFormat_;
  // How the stencil is used now, as applyClipState set it.
  DrawingState::Stencil stencilUse_ = DrawingState::Stencil::Off;
  uint8_t stencilBits_ = 0;
  std::set<DrawingState> used_;

  std::set<Texture2D*> owned_;
  PictureShape whiteShape_;
  WorkerPool pool_;
  OcclusionCuller culler_{&pool_};
  bool cullingEnabled_ = true;
  size_t culledQuads_ = 0;
  size_t cutQuads_ = 0;
  size_t coveredQuads_ = 0;
  size_t drawnTriangles_ = 0;
  unsigned drawCalls_ = 0;
  double frameStart_ = 0;
  double lastFrameMs_ = 0;
  // Whether a pixel whose centre lies exactly on the left, right, bottom or top edge of a flat
  // rectangle drawn into the frame is drawn (the rasteriser's rule; unknown until found).
  struct EdgeRule {
    bool left = false, right = false, bottom = false, top = false;
  };
  std::optional<EdgeRule> edgeRule_;
  bool warnedClipDepth_ = false;
  bool warnedTarget_ = false;
};

GLRenderer::Impl::Impl(TextureGpuOwner& owner, uint32_t framebuffer, uint32_t clipFramebuffer,
                       int frameWidth, int frameHeight)
    : owner_(owner),
      frameBuffer_(framebuffer),
      clipFrameBuffer_(clipFramebuffer),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      pool_(cullingWorkers()) {
  // The 3.00 shaders where the driver offers them, else (or should they not build) the 1.00 ones.
  ready_ = (glHasExtension(shaders::kNoPerspective) && buildShaders(true)) || buildShaders(false);
  if (ready_) {
    for (Shader& shader : shaders_) {
      shader.projection = shader.program.uniform("u_projection");
      glUseProgram(shader.program.id());
      glUniform1i(shader.program.uniform("u_texture"), 0);
    }
    alphaThresholdUniform_ = shaders_[kAlphaTested].program.uniform("u_alphaThreshold");
    glUseProgram(0);
  }

  const uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = makeTexture(1, 1, white);
  whiteShape_ = PictureShape::analyse(1, 1, white);

  std::vector<uint16_t> quadIndices(kPartQuads * 6);
  for (size_t q = 0; q < kPartQuads; ++q) {
    auto base = static_cast<uint16_t>(q * 4);
    uint16_t* i = &quadIndices[q * 6];
    i[0] = base;
    i[1] = static_cast<uint16_t>(base + 1);
    i[2] = static_cast<uint16_t>(base + 2);
    i[3] = static_cast<uint16_t>(base + 2);
    i[4] = static_cast<uint16_t>(base + 1);
    i[5] = static_cast<uint16_t>(base + 3);
  }
  glGenBuffers(1, &quadIndexBuffer_);
  glGenBuffers(1, &triangleIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * 2),
               quadIndices.data(), GL_STATIC_DRAW);
  boundIndexBuffer_ = quadIndexBuffer_;

  // One vertex buffer for everything, so the attribute layout is set once.
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(GLProgram::kPosition);
  glEnableVertexAttribArray(GLProgram::kUv);
  glEnableVertexAttribArray(GLProgram::kColor);
  glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glVertexAttribPointer(GLProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(boundBlend_.src, boundBlend_.dst);
  glActiveTexture(GL_TEXTURE0);
  batch_.vertices.reserve(kMaxVertices);
  batch_.indices.reserve(kMaxVertices);
  targets_.push_back({frameBuffer_,
                      clipFrameBuffer_,
                      frameWidth_,
                      frameHeight_,
                      {{0, 0}, getDesignSize()},
                      false,
                      {},
                      frameX_,
                      frameY_});
  if (ready_) findEdgeRule();
}

// A quad from one pixel's centre to another's two pixels up and along, drawn into the corner of
// the frame's own framebuffer (the rule follows how that framebuffer is laid out), shows which of
// the pixels on its edges the rasteriser takes.
void GLRenderer::Impl::findEdgeRule() {
  constexpr int kSide = 4;
  if (frameWidth_ < kSide || frameHeight_ < kSide) return;
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glViewport(0, 0, kSide, kSide);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, kSide, kSide);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  Shader& shader = shaders_[kPlain];
  glUseProgram(shader.program.id());
  // Window pixels of the probe's viewport.
  glUniform4f(shader.projection, 2.0f / kSide, 2.0f / kSide, -1, -1);
  shader.serial = 0;
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  const Color4B white{255, 255, 255, 255};
  const Vertex quad[4] = {{{0.5f, 0.5f}, {0.5f, 0.5f}, white},
                          {{2.5f, 0.5f}, {0.5f, 0.5f}, white},
                          {{0.5f, 2.5f}, {0.5f, 0.5f}, white},
                          {{2.5f, 2.5f}, {0.5f, 0.5f}, white}};
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  uint8_t pixels[kSide * kSide * 4] = {};
  glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Nothing of the probe is left to show before the first frame.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  boundProgram_ = 0;
  boundTexture_ = 0;
  boundIndexBuffer_ = quadIndexBuffer_;
  auto lit = [&](int x, int y) { return pixels[(y * kSide + x) * 4] > 127; };
  // The middle pixel is inside and the far row and column outside, else the probe says nothing.
  if (!lit(1, 1) || lit(3, 1) || lit(1, 3)) return;
  edgeRule_ = EdgeRule{lit(0, 1), lit(2, 1), lit(1, 0), lit(1, 2)};
}

GLRenderer::Impl::~Impl() {
  for (Texture2D* texture : owned_) {
    deleteGpuObjects(texture);
    texture->setGpuOwner(nullptr);
  }
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &quadIndexBuffer_);
  glDeleteBuffers(1, &triangleIndexBuffer_);
}

bool GLRenderer::Impl::buildShaders(bool flat) {
  const std::pair<const char*, const char*> sources[kShaderKinds] = {
      {shaders::kVertexShader, shaders::kTexturedShader},
      {shaders::kPlainVertexShader, shaders::kPlainShader},
      {shaders::kVertexShader, shaders::kAlphaTestedShader}};
  for (int kind = 0; kind < kShaderKinds; ++kind) {
    std::string vs = std::string(flat ? shaders::kFlatVertexHeader : shaders::kVertexHeader) +
                     sources[kind].first;
    std::string fs = std::string(flat ? shaders::kFlatFragmentHeader : shaders::kFragmentHeader) +
                     sources[kind].second;
    if (!shaders_[kind].program.build(vs.c_str(), fs.c_str())) return false;
  }
  return true;
}

void GLRenderer::Impl::setFrameSize(int width, int height) { setFrameArea(0, 0, width, height); }

void GLRenderer::Impl::setFrameArea(int x, int y, int width, int height) {
  frameX_ = x;
  frameY_ = y;
  frameWidth_ = width;
  frameHeight_ = height;
}

Size GLRenderer::Impl::getFramePixelSize() const {
  return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
}

// --- frames ------------------------------------------------------------------------------

void GLRenderer::Impl::beginFrame() {
  frameStart_ = nowMs();
  drawCalls_ = 0;
  culledQuads_ = 0;
  cutQuads_ = 0;
  coveredQuads_ = 0;
  drawnTriangles_ = 0;
  heldCount_ = 0;
  batch_.vertices.clear();
  batch_.pictures.clear();
  batch_.indices.clear();
  targets_.clear();
  targets_.push_back({frameBuffer_,
                      clipFrameBuffer_,
                      frameWidth_,
                      frameHeight_,
                      {{0, 0}, getDesignSize()},
                      false,
                      {},
                      frameX_,
                      frameY_});
  bindTarget();
  clearTarget(clearColor_, frameLimit_);
  applyClipState();
}

void GLRenderer::Impl::prepareLimitedClears() {
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(frameX_, frameY_, 1, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  scissor_ = {};
  glFinish();
}

uint32_t GLRenderer::Impl::makeTexture(int width, int height, const void* pixels) {
  GLuint name = newTexture(width, height, pixels);
  noteSides(name, width, height);
  return name;
}

void GLRenderer::Impl::noteSides(uint32_t name, int width, int height) {
  auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  sides_[name] = static_cast<uint8_t>((pot(width) ? 1 : 0) | (pot(height) ? 2 : 0));
}

void GLRenderer::Impl::noteDrawingState(DrawingState::Shader shader, bool blend) {
  DrawingState state;
  state.target =
      targets_.size() > 1 ? DrawingState::Target::Offscreen : DrawingState::Target::Frame;
  state.shader = shader;
  state.blending = blend;
  state.blendSrc = blend ? batch_.blend.src : 0;
  state.blendDst = blend ? batch_.blend.dst : 0;
  state.nearest = nearest_.count(batch_.texture) != 0;
  auto sides = sides_.find(batch_.texture);
  uint8_t pot = sides == sides_.end() ? 0 : sides->second;
  state.potWidth = (pot & 1) != 0;
  state.potHeight = (pot & 2) != 0;
  state.bgra = bgra_.count(batch_.texture) != 0;
  state.stencil = stencilUse_;
  state.stencilBits = stencilBits_;
  used_.insert(state);
}

void GLRenderer::Impl::noteClear(bool colour, uint8_t stencilBits) {
  // Without the scissor box the whole target is cleared at once, with no code built for it;
  // not so when only some stencil bits are: that clear is drawn, as through the scissor box.
  bool someBits = stencilBits != 0 && stencilBits != 0xFF;
  if (!scissor_.on && !someBits) return;
  DrawingState state;
  state.kind = DrawingState::Kind::Clear;
  state.target =
      targets_.size() > 1 ? DrawingState::Target::Offscreen : DrawingState::Target::Frame;
  state.clearsColour = colour;
  state.stencilBits = stencilBits;
  used_.insert(state);
}

void GLRenderer::Impl::prepareDrawingStates(const std::vector<DrawingState>& states) {
  if (!ready_ || states.empty()) return;
  flushAll();
  // A small offscreen picture made the way offscreen pictures are, and a picture of each shape
  // of sides: 2 texels for a power of two, 3 for none; each also in BGRA order, as a copy of
  // such a frame is.
  TargetBuffers offscreen = TargetBuffers::create(kPreparedSide, kPreparedSide, true);
  const uint8_t texels[3 * 3 * 4] = {};
  bool bgra = glHasExtension("GL_EXT_texture_format_BGRA8888");
  uint32_t sides[8] = {};
  for (int shape = 0; shape < 8; ++shape) {
    if (shape >= 4 && !bgra) break;
    sides[shape] = newTexture2D((shape & 1) ? 2 : 3, (shape & 2) ? 2 : 3,
                                shape >= 4 ? GL_BGRA_EXT : GL_RGBA, texels);
  }
  glEnable(GL_SCISSOR_TEST);
  for (const DrawingState& state : states)
    if (!state.bgra || bgra) prepare(state, offscreen, sides);
  glFinish();
  glDeleteTextures(bgra ? 8 : 4, sides);
  offscreen.destroy(true);

  // Back to what the renderer believes GL has bound.
  glDisable(GL_SCISSOR_TEST);
  scissor_ = {};
  glUseProgram(0);
  boundProgram_ = 0;
  for (Shader& shader : shaders_) shader.serial = 0;
  boundThreshold_ = -1;
  glBindTexture(GL_TEXTURE_2D, 0);
  boundTexture_ = 0;
  glEnable(GL_BLEND);
  blending_ = true;
  glBlendFunc(boundBlend_.src, boundBlend_.dst);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  boundIndexBuffer_ = quadIndexBuffer_;
  glStencilMask(0xFF);
  bindTarget();
  applyClipState();
  // Nothing of preparing may be taken for a fault of the frames after it.
  while (glGetError() != GL_NO_ERROR) {
  }
}

void GLRenderer::Impl::prepare(const DrawingState& state, const TargetBuffers& offscreen,
                               const uint32_t sides[8]) {
  // The software rasteriser builds its code for the framebuffer as well: a way of drawing is
  // prepared where it will be used, with the stencil buffer only while a clip uses it (colour
  // is cleared only as a target starts, before any clip).
  bool clipping = state.kind == DrawingState::Kind::Clear
                      ? !state.clearsColour
                      : state.stencil != DrawingState::Stencil::Off;
  if (state.target == DrawingState::Target::Frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, clipping ? clipFrameBuffer_ : frameBuffer_);
    glViewport(frameX_, frameY_, std::max(frameWidth_, 1), std::max(frameHeight_, 1));
    glScissor(frameX_, frameY_, 1, 1);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, clipping ? offscreen.clipFramebuffer : offscreen.framebuffer);
    glViewport(0, 0, kPreparedSide, kPreparedSide);
    glScissor(0, 0, 1, 1);
  }
  if (state.kind == DrawingState::Kind::Clear) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(state.stencilBits);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT | (state.clearsColour ? GL_COLOR_BUFFER_BIT : 0));
    return;
  }
  int kind = shaderKind(state.shader);
  glUseProgram(shaders_[kind].program.id());
  const float wholeTarget[4] = {1, 1, 0, 0};
  glUniform4fv(shaders_[kind].projection, 1, wholeTarget);
  if (kind == kAlphaTested) glUniform1f(alphaThresholdUniform_, 0.5f);
  if (state.blending) {
    glEnable(GL_BLEND);
    glBlendFunc(state.blendSrc, state.blendDst);
  } else {
    glDisable(GL_BLEND);
  }
  glBindTexture(GL_TEXTURE_2D,
                sides[(state.potWidth ? 1 : 0) | (state.potHeight ? 2 : 0) | (state.bgra ? 4 : 0)]);
  GLint filter = state.nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  switch (state.stencil) {
    case DrawingState::Stencil::Off:
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
    case DrawingState::Stencil::Write:
      glEnable(GL_STENCIL_TEST);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilMask(state.stencilBits);
      glStencilFunc(GL_ALWAYS, state.stencilBits, state.stencilBits);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
    case DrawingState::Stencil::Test:
      glEnable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilMask(0);
      glStencilFunc(GL_EQUAL, state.stencilBits, state.stencilBits);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      break;
  }
  Vertex quad[4];
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = corners[i];
    quad[i].uv = {(corners[i].x + 1) / 2, (corners[i].y + 1) / 2};
    quad[i].color = {255, 255, 255, 255};
  }
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

void GLRenderer::Impl::setFrameLimit(const Rect* world) {
  frameLimit_ = {};
  if (!world) return;
  Size design = getDesignSize();
  double sx = frameWidth_ / static_cast<double>(design.width);
  double sy = frameHeight_ / static_cast<double>(design.height);
  // A pixel whose centre a piece covers lies within a pixel of the piece's box; one more on each
  // side leaves rounding no say.
  int x0 = static_cast<int>(std::floor(world->getMinX() * sx)) - 2;
  int y0 = static_cast<int>(std::floor(world->getMinY() * sy)) - 2;
  int x1 = static_cast<int>(std::ceil(world->getMaxX() * sx)) + 2;
  int y1 = static_cast<int>(std::ceil(world->getMaxY() * sy)) + 2;
  x0 = std::clamp(x0, 0, frameWidth_);
  y0 = std::clamp(y0, 0, frameHeight_);
  x1 = std::clamp(x1, x0, frameWidth_);
  y1 = std::clamp(y1, y0, frameHeight_);
  if (world->size.width < 0 || world->size.height < 0) x1 = x0;
  frameLimit_.on = true;
  frameLimit_.box[0] = x0;
  frameLimit_.box[1] = y0;
  frameLimit_.box[2] = x1 - x0;
  frameLimit_.box[3] = y1 - y0;
  limitWorld_ = Rect(static_cast<float>(x0 / sx), static_cast<float>(y0 / sy),
                     static_cast<float>((x1 - x0) / sx), static_cast<float>((y1 - y0) / sy));
}

void GLRenderer::Impl::endFrame() {
  flushAll();
  while (targets_.size() > 1) endOffscreen();
  glFlush();
  lastFrameMs_ = nowMs() - frameStart_;
}

bool GLRenderer::Impl::readFramePixels(std::vector<uint8_t>& rgba) {
  flushAll();
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  readRows(frameWidth_, frameHeight_, true, rgba, frameX_, frameY_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  return glGetError() == GL_NO_ERROR;
}

// --- textures ----------------------------------------------------------------------------

uint32_t GLRenderer::Impl::textureName(Texture2D* texture) {
  if (!texture) return whiteTexture_;
  if (Texture2D* page = texture->getAtlasPage())
    return texture->isUploaded() ? page->getGLName() : uploadToAtlas(texture);
  uint32_t name = texture->getGLName();
  if (name && !texture->hasPendingPixels()) return name;
  return upload(texture);
}

uint32_t GLRenderer::Impl::upload(Texture2D* texture) {
  switch (texture->getKind()) {
    case Texture2D::Kind::File: {
      if (texture->hasLoadFailed()) return 0;
      // A texture made without the cache, or drawn again by a new renderer, decodes now.
      std::shared_ptr<PictureLoad> load = texture->takePendingLoad();
      if (!load) load = PictureLoad::later(texture->getPath(), nullptr, false);
      if (!load->finish()) {
        texture->setLoadFailed();
        warn("cannot decode picture: %s", texture->getName().c_str());
        return 0;
      }
      const Image& image = load->image();
      texture->setGLName(makeTexture(image.width(), image.height(), image.pixels().data()));
      texture->setShape(load->shape());
      boundTexture_ = texture->getGLName();
      adopt(texture);
      return texture->getGLName();
    }
    case Texture2D::Kind::Pixels: {
      if (texture->getGLName() && drawsFrom(texture->getGLName())) flushAll();
      std::vector<uint8_t> pixels = texture->takePendingPixels();
      int w = texture->getPixelsWide();
      int h = texture->getPixelsHigh();
      if (w <= 0 || h <= 0) return 0;
      if (texture->getGLName()) {
        glBindTexture(GL_TEXTURE_2D, texture->getGLName());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        noteSides(texture->getGLName(), w, h);
      } else {
        texture->setGLName(makeTexture(w, h, pixels.data()));
        adopt(texture);
      }
      boundTexture_ = texture->getGLName();
      return texture->getGLName();
    }
    case Texture2D::Kind::RenderTarget:
      return ensureRenderTarget(texture) ? texture->getGLName() : 0;
    case Texture2D::Kind::FrameCopy:
      // Nothing to show until the frame is copied into it.
      return 0;
    case Texture2D::Kind::AtlasPage:
      texture->setGLName(makeTexture(texture->getPixelsWide(), texture->getPixelsHigh(), nullptr));
      boundTexture_ = texture->getGLName();
      adopt(texture);
      return texture->getGLName();
  }
  return 0;
}

uint32_t GLRenderer::Impl::uploadToAtlas(Texture2D* picture) {
  if (picture->hasLoadFailed()) return 0;
  Texture2D* page = picture->getAtlasPage();
  uint32_t name = page->getGLName() ? page->getGLName() : upload(page);
  if (!name) return 0;
  // A picture drawn again by a new renderer decodes now.
  std::shared_ptr<PictureLoad> load = picture->takePendingLoad();
  if (!load) load = PictureLoad::later(picture->getPath(), nullptr, true);
  if (!load->finish()) {
    picture->setLoadFailed();
    log("cannot decode picture: %s", picture->getName().c_str());
    return 0;
  }
  // Its own place in the page: nothing drawn so far this frame reads it.
  const Image& image = load->image();
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture_ = name;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, picture->getAtlasX() - 1, picture->getAtlasY() - 1,
                  image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  picture->setShape(load->shape());
  picture->setUploadedToAtlas();
  return name;
}

QuadPicture GLRenderer::Impl::pictureOf(Texture2D* texture) const {
  if (!texture) return {&whiteShape_, {0, 0}, {1, 1}};
  Texture2D* page = texture->getAtlasPage();
  if (!page) return {texture->getShape(), {0, 0}, {1, 1}};
  auto pw = static_cast<float>(page->getPixelsWide());
  auto ph = static_cast<float>(page->getPixelsHigh());
  return {texture->getShape(),
          {static_cast<float>(texture->getAtlasX()) / pw,
           static_cast<float>(texture->getAtlasY()) / ph},
          {static_cast<float>(texture->getPixelsWide()) / pw,
           static_cast<float>(texture->getPixelsHigh()) / ph}};
}

bool GLRenderer::Impl::ensureRenderTarget(Texture2D* texture) {
  if (texture->getFramebuffer()) return true;
  int w = texture->getPixelsWide();
  int h = texture->getPixelsHigh();
  if (w <= 0 || h <= 0) return false;
  flushAll();
  TargetBuffers buffers = TargetBuffers::create(w, h, true);
  boundTexture_ = 0;
  if (!buffers.valid()) {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
    if (!warnedTarget_) warn("render target %s is not usable", texture->getName().c_str());
    warnedTarget_ = true;
    return false;
  }
  noteSides(buffers.color, w, h);
  texture->setGLName(buffers.color);
  texture->setRenderTargetBuffers(buffers.framebuffer, buffers.clipFramebuffer, buffers.stencil);
  adopt(texture);
  // A target read before anything was drawn into it is transparent.
  useScissor({});
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  applyClipState();
  return true;
}

void GLRenderer::Impl::adopt(Texture2D* texture) {
  texture->setGpuOwner(&owner_);
  owned_.insert(texture);
}

void GLRenderer::Impl::deleteGpuObjects(Texture2D* texture) {
  uint32_t name = texture->getGLName();
  if (name) glDeleteTextures(1, &name);
  nearest_.erase(name);
  sides_.erase(name);
  bgra_.erase(name);
  TargetBuffers buffers{name, texture->getFramebuffer(), texture->getClipFramebuffer(),
                        texture->getStencilBuffer()};
  buffers.destroy(false);
  if (boundTexture_ == name) boundTexture_ = 0;
  texture->setGLName(0);
  texture->setRenderTargetBuffers(0, 0, 0);
  if (texture->getKind() == Texture2D::Kind::RenderTarget ||
      texture->getKind() == Texture2D::Kind::FrameCopy ||
      texture->getKind() == Texture2D::Kind::AtlasPage)
    texture->loseContent();
}

void GLRenderer::Impl::releaseTexture(Texture2D* texture) {
  if (texture->getGLName() && drawsFrom(texture->getGLName())) flushAll();
  deleteGpuObjects(texture);
  texture->setGpuOwner(nullptr);
  owned_.erase(texture);
}

// --- batching ----------------------------------------------------------------------------

void GLRenderer::Impl::startBatch(Mode mode, uint32_t texture, BlendFunc blend, Size texels) {
  if (!batch_.vertices.empty() &&
      (mode != batch_.mode || texture != batch_.texture || !(blend == batch_.blend)))
    flush();
  batch_.mode = mode;
  batch_.texture = texture;
  batch_.blend = blend;
  batch_.texels = texels;
}

void GLRenderer::Impl::drawQuads(Texture2D* texture, const Quad* quads, size_t count,
                                 BlendFunc blend) {
  if (count == 0) return;
  uint32_t name = textureName(texture);
  if (!name) return;
  Texture2D* page = texture ? texture->getAtlasPage() : nullptr;
  startBatch(Mode::Quads, name, blend,
             page ? page->getContentSize() : texture ? texture->getContentSize() : Size{1, 1});
  // A batch of quads grows without limit, so that the whole of it can be culled; it is sent in
  // parts that 16-bit indices can reach.
  size_t first = batch_.vertices.size();
  batch_.vertices.resize(first + count * 4);
  Vertex* added = &batch_.vertices[first];
  std::memcpy(static_cast<void*>(added), quads, count * sizeof(Quad));
  QuadPicture picture = pictureOf(texture);
  if (page) toPage(added, count * 4, picture);
  if (texture && texture->getKind() == Texture2D::Kind::FrameCopy) turnOver(added, count * 4);
  batch_.pictures.insert(batch_.pictures.end(), count, picture);
  if (!batch_.tinted) batch_.tinted = !allWhite(added, count * 4);
  if (!batch_.seeThrough) batch_.seeThrough = !allOpaque(added, count * 4);
}

void GLRenderer::Impl::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                     const uint16_t* indices, size_t indexCount, BlendFunc blend) {
  if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxVertices) return;
  uint32_t name = textureName(texture);
  if (!name) return;
  startBatch(Mode::Triangles, name, blend, {});
  if (batch_.vertices.size() + vertexCount > kMaxVertices) {
    flush();
    startBatch(Mode::Triangles, name, blend, {});
  }
  auto base = static_cast<uint16_t>(batch_.vertices.size());
  batch_.vertices.insert(batch_.vertices.end(), vertices, vertices + vertexCount);
  if (texture && texture->getAtlasPage())
    toPage(&batch_.vertices[base], vertexCount, pictureOf(texture));
  if (texture && texture->getKind() == Texture2D::Kind::FrameCopy)
    turnOver(&batch_.vertices[base], vertexCount);
  if (!batch_.tinted) batch_.tinted = !allWhite(vertices, vertexCount);
  batch_.seeThrough = true;
  for (size_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= vertexCount) continue;
    batch_.indices.push_back(static_cast<uint16_t>(base + indices[i]));
  }
  if (batch_.indices.size() % 3)
    batch_.indices.resize(batch_.indices.size() - batch_.indices.size() % 3);
}

bool GLRenderer::Impl::drawsFrom(uint32_t texture) const {
  if (!batch_.vertices.empty() && batch_.texture == texture) return true;
  for (size_t i = 0; i < heldCount_; ++i)
    if (held_[i].texture == texture) return true;
  return false;
}

void GLRenderer::Impl::flush() {
  if (batch_.vertices.empty()) return;
  if (heldCount_ == held_.size()) held_.emplace_back();
  // The batch being collected takes over the storage of one sent before.
  std::swap(held_[heldCount_++], batch_);
  batch_.vertices.clear();
  batch_.pictures.clear();
  batch_.indices.clear();
  batch_.tinted = false;
  batch_.seeThrough = false;
  // Under a clip the stencil decides what shows, so nothing there hides anything.
  if (!(ready_ && cullingEnabled_ && target().clips.empty())) sendHeld();
}

void GLRenderer::Impl::flushAll() {
  flush();
  sendHeld();
}

void GLRenderer::Impl::sendHeld() {
  if (heldCount_ == 0) return;
  if (ready_ && cullingEnabled_ && target().clips.empty()) {
    cullRun_.clear();
    for (size_t i = 0; i < heldCount_; ++i) {
      Batch& batch = held_[i];
      if (batch.mode != Mode::Quads) continue;
      cullRun_.push_back({&batch.vertices, &batch.pictures, replacesBehind(batch.blend),
                          leavesClear(batch.blend)});
    }
    const Target& t = target();
    culler_.begin(t.world, {static_cast<float>(t.width), static_cast<float>(t.height)});
    OcclusionCuller::Outcome outcome = culler_.cull(cullRun_.data(), cullRun_.size());
    culledQuads_ += outcome.culled;
    cutQuads_ += outcome.cut;
  }
  // Each is sent as the batch being collected, which waits its turn.
  for (size_t i = 0; i < heldCount_; ++i) {
    std::swap(batch_, held_[i]);
    send();
    std::swap(batch_, held_[i]);
  }
  heldCount_ = 0;
}

void GLRenderer::Impl::send() {
  if (batch_.vertices.empty()) return;
  // A stencil shape sent in more than one batch is no plain rectangle.
  if (!target().clips.empty() && target().clips.back().drawingStencil &&
      !target().clips.back().stencilStarted)
    startStencil();
  bool tinted = batch_.tinted;
  bool seeThrough = batch_.seeThrough;
  batch_.tinted = false;
  batch_.seeThrough = false;
  if (!ready_ || batch_.vertices.empty() ||
      (batch_.mode == Mode::Triangles && batch_.indices.empty())) {
    batch_.vertices.clear();
    batch_.pictures.clear();
    batch_.indices.clear();
    return;
  }
  const ClipLevel* clip = target().clips.empty() ? nullptr : &target().clips.back();
  bool alphaTest = clip && clip->drawingStencil && clip->alphaThreshold < 1;
  // An opaque picture drawn "over" replaces what is behind it: the result is the same without
  // reading it back.
  bool replaces = replacesBehind(batch_.blend);
  bool opaquePictures = batch_.mode == Mode::Quads;
  for (size_t q = 0; q < batch_.pictures.size() && opaquePictures; ++q)
    opaquePictures = batch_.pictures[q].shape && batch_.pictures[q].shape->isOpaque();
  bool blend = !(cullingEnabled_ && opaquePictures && !seeThrough && replaces);
  if (blend != blending_) {
    if (blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    blending_ = blend;
  }
  DrawingState::Shader use = alphaTest ? DrawingState::Shader::AlphaTested
                             : tinted  ? DrawingState::Shader::Tinted
                                       : DrawingState::Shader::Plain;
  Shader& shader = shaders_[shaderKind(use)];
  if (boundProgram_ != shader.program.id()) {
    glUseProgram(shader.program.id());
    boundProgram_ = shader.program.id();
  }
  if (shader.serial != projectionSerial_) {
    glUniform4fv(shader.projection, 1, projection_);
    shader.serial = projectionSerial_;
  }
  if (alphaTest && boundThreshold_ != clip->alphaThreshold) {
    glUniform1f(alphaThresholdUniform_, clip->alphaThreshold);
    boundThreshold_ = clip->alphaThreshold;
  }
  if (boundTexture_ != batch_.texture) {
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    boundTexture_ = batch_.texture;
  }
  setNearestSampling(cullingEnabled_ && batch_.mode == Mode::Quads && batchLinesUpWithPixels());
  if (!(boundBlend_ == batch_.blend)) {
    glBlendFunc(batch_.blend.src, batch_.blend.dst);
    boundBlend_ = batch_.blend;
  }
  ScissorBox content;
  bool narrowed = cullingEnabled_ && !(clip && clip->drawingStencil) && batchContentBox(content);
  if (narrowed) useScissor(content);
  noteDrawingState(use, blend);
  if (cullingEnabled_ && !(clip && clip->drawingStencil) && coverBatch())
    batch_.mode = Mode::Triangles;
  uint32_t indexBuffer = batch_.mode == Mode::Quads ? quadIndexBuffer_ : triangleIndexBuffer_;
  if (boundIndexBuffer_ != indexBuffer) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    boundIndexBuffer_ = indexBuffer;
  }
  if (batch_.mode == Mode::Triangles) {
    // A cover may leave nothing: every piece beyond the frame.
    if (!batch_.indices.empty()) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices.size() * 2),
                   batch_.indices.data(), GL_STREAM_DRAW);
      drawBatch(0, batch_.vertices.size(), batch_.indices.size());
    }
  } else {
    for (size_t first = 0; first < batch_.vertices.size(); first += kPartVertices) {
      size_t count = std::min(kPartVertices, batch_.vertices.size() - first);
      drawBatch(first, count, count / 4 * 6);
    }
  }
  if (narrowed) useScissor(clipScissor_);
  batch_.vertices.clear();
  batch_.pictures.clear();
  batch_.indices.clear();
}

void GLRenderer::Impl::useScissor(const ScissorBox& local) {
  // Boxes are in the target's pixels; GL wants the framebuffer's, and a letterboxed frame starts
  // past the bars.
  ScissorBox box = local;
  if (box.on) {
    box.box[0] += target().x;
    box.box[1] += target().y;
  }
  if (box == scissor_) return;
  if (box.on != scissor_.on) {
    if (box.on)
      glEnable(GL_SCISSOR_TEST);
    else
      glDisable(GL_SCISSOR_TEST);
  }
  if (box.on) glScissor(box.box[0], box.box[1], box.box[2], box.box[3]);
  scissor_ = box;
}

bool GLRenderer::Impl::batchContentBox(ScissorBox& box) const {
  // Only where a transparent pixel leaves what is behind it as it was. Worth it for a few big
  // pictures; a crowd of sprites covers its box anyway.
  if (batch_.mode != Mode::Quads || !leavesClear(batch_.blend) ||
      batch_.vertices.size() > kMostQuadsToNarrow * 4)
    return false;
  const Target& t = target();
  auto windowX = [&](float x) {
    return (static_cast<double>(x) * projection_[0] + projection_[2] + 1) / 2 * t.width;
  };
  auto windowY = [&](float y) {
    return (static_cast<double>(y) * projection_[1] + projection_[3] + 1) / 2 * t.height;
  };
  double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
  double quadsArea = 0;
  bool anyEmptyPart = false;
  auto take = [&](Vec2 p, double* minimum, double* maximum) {
    double w[2] = {windowX(p.x), windowY(p.y)};
    for (int k = 0; k < 2; ++k) {
      minimum[k] = std::min(minimum[k], w[k]);
      maximum[k] = std::max(maximum[k], w[k]);
    }
  };
  for (size_t q = 0; q + 3 < batch_.vertices.size(); q += 4) {
    const Vertex* quad = &batch_.vertices[q];
    const QuadPicture& picture = batch_.pictures[q / 4];
    double qlo[2] = {1e30, 1e30}, qhi[2] = {-1e30, -1e30};
    for (int i = 0; i < 4; ++i) take(quad[i].position, qlo, qhi);
    quadsArea += (qhi[0] - qlo[0]) * (qhi[1] - qlo[1]);
    // The picture's content polygon carried onto the quad, where the quad is a parallelogram
    // showing an upright part of the picture; else the whole quad.
    const Vertex& bl = quad[0];
    const Vertex& br = quad[1];
    const Vertex& tl = quad[2];
    float du = br.uv.x - bl.uv.x;
    float dv = tl.uv.y - bl.uv.y;
    bool mapped = picture.shape && !picture.shape->isOpaque() && showsUprightPart(quad);
    if (!mapped) {
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], qlo[k]), hi[k] = std::max(hi[k], qhi[k]);
      continue;
    }
    anyEmptyPart = true;
    // The polygon in the bound texture's coordinates, cut to what the quad shows of it.
    ConvexPolygon content;
    for (Vec2 p : picture.shape->content())
      content.push_back({picture.uvOrigin.x + p.x * picture.uvScale.x,
                         picture.uvOrigin.y + p.y * picture.uvScale.y});
    Vec2 alongU = (br.position - bl.position) * (1 / du);
    Vec2 alongV = (tl.position - bl.position) * (1 / dv);
    ConvexPolygon part =
        clipToRect(content, std::min(bl.uv.x, br.uv.x), std::min(bl.uv.y, tl.uv.y),
                   std::max(bl.uv.x, br.uv.x), std::max(bl.uv.y, tl.uv.y));
    for (Vec2 uv : part)
      take(bl.position + alongU * (uv.x - bl.uv.x) + alongV * (uv.y - bl.uv.y), lo, hi);
  }
  if (!anyEmptyPart) return false;
  if (lo[0] > hi[0] || lo[1] > hi[1]) {
    // Nothing of any picture shows.
    box.on = true;
    std::fill(std::begin(box.box), std::end(box.box), 0);
    return true;
  }
  // Every pixel whose centre might be inside, and one more all round.
  int first[2], end[2];
  for (int k = 0; k < 2; ++k) {
    first[k] = static_cast<int>(std::floor(lo[k])) - 1;
    end[k] = static_cast<int>(std::ceil(hi[k])) + 1;
  }
  double boxArea = static_cast<double>(end[0] - first[0]) * (end[1] - first[1]);
  if (boxArea > 0.75 * quadsArea) return false;
  box.on = true;
  box.box[0] = std::max(first[0], 0);
  box.box[1] = std::max(first[1], 0);
  int last[2] = {std::min(end[0], t.width), std::min(end[1], t.height)};
  if (clipScissor_.on) {
    box.box[0] = std::max(box.box[0], clipScissor_.box[0]);
    box.box[1] = std::max(box.box[1], clipScissor_.box[1]);
    last[0] = std::min(last[0], clipScissor_.box[0] + clipScissor_.box[2]);
    last[1] = std::min(last[1], clipScissor_.box[1] + clipScissor_.box[3]);
  }
  box.box[2] = std::max(0, last[0] - box.box[0]);
  box.box[3] = std::max(0, last[1] - box.box[1]);
  return true;
}

bool GLRenderer::Impl::coverBatch() {
  // Leaving a pixel out is the same as drawing a transparent one over it only when a
  // transparent pixel leaves what is behind it as it was.
  if (batch_.mode != Mode::Quads || !leavesClear(batch_.blend) ||
      batch_.vertices.size() > kMostQuadsToNarrow * 4)
    return false;
  // Most batches have nothing to cover: they are sent as they stand, without a copy.
  bool anyWorth = false;
  for (size_t q = 0; q + 3 < batch_.vertices.size() && !anyWorth; q += 4)
    anyWorth = worthCovering(&batch_.vertices[q], batch_.pictures[q / 4]);
  if (!anyWorth) return false;
  const Target& t = target();
  // The software rasteriser's own cut of a triangle at the frame's edge interpolates its
  // texture coordinates less exactly than it draws whole ones: pieces reaching past the frame
  // are cut here, a quarter of a pixel inside it (no pixel's centre is nearer).
  auto worldPerPixelX = static_cast<float>(2 / (std::fabs(projection_[0]) * t.width));
  auto worldPerPixelY = static_cast<float>(2 / (std::fabs(projection_[1]) * t.height));
  Rect inner(t.world.origin.x + worldPerPixelX / 4, t.world.origin.y + worldPerPixelY / 4,
             t.world.size.width - worldPerPixelX / 2, t.world.size.height - worldPerPixelY / 2);
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  for (size_t q = 0; q + 3 < batch_.vertices.size(); q += 4) {
    const Vertex* quad = &batch_.vertices[q];
    const QuadPicture& picture = batch_.pictures[q / 4];
    if (!worthCovering(quad, picture)) {
      auto base = static_cast<uint16_t>(vertices.size());
      vertices.insert(vertices.end(), quad, quad + 4);
      for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + i));
      continue;
    }
    ++coveredQuads_;
    appendCover(quad, picture, inner, vertices, indices);
  }
  batch_.vertices = std::move(vertices);
  batch_.indices = std::move(indices);
  return true;
}

bool GLRenderer::Impl::worthCovering(const Vertex* quad, const QuadPicture& picture) const {
  if (!picture.shape || picture.shape->cover().empty()) return false;
  const Vertex& bl = quad[0];
  const Vertex& br = quad[1];
  const Vertex& tl = quad[2];
  const Vertex& tr = quad[3];
  const Target& t = target();
  Vec2 alongX = br.position - bl.position;
  Vec2 alongY = tl.position - bl.position;
  double pixels = std::fabs(static_cast<double>(alongX.x) * alongY.y -
                            static_cast<double>(alongX.y) * alongY.x) *
                  std::fabs(static_cast<double>(projection_[0]) * projection_[1]) * t.width *
                  t.height / 4;
  // The whole picture upright in one colour. Not a part of it: where the part's edge cuts
  // through what the picture shows, a piece's edge along the quad's could never be quite the same
  // line, and a pixel on it could go either way.
  auto whole = [](float a, float b, float origin, float scale) {
    return std::fabs(std::min(a, b) - origin) < 1e-6f &&
           std::fabs(std::max(a, b) - (origin + scale)) < 1e-6f;
  };
  return pixels >= kLeastCoveredPixels && showsUprightPart(quad) &&
         whole(bl.uv.x, br.uv.x, picture.uvOrigin.x, picture.uvScale.x) &&
         whole(bl.uv.y, tl.uv.y, picture.uvOrigin.y, picture.uvScale.y) &&
         bl.color == br.color && bl.color == tl.color && bl.color == tr.color;
}

void GLRenderer::Impl::appendCover(const Vertex* quad, const QuadPicture& picture,
                                   const Rect& inner, std::vector<Vertex>& vertices,
                                   std::vector<uint16_t>& indices) const {
  const Vertex& bl = quad[0];
  const Vertex& br = quad[1];
  const Vertex& tl = quad[2];
  const Vertex& tr = quad[3];
  float du = br.uv.x - bl.uv.x;
  float dv = tl.uv.y - bl.uv.y;
  bool inFrame = true;
  for (int i = 0; i < 4; ++i) inFrame = inFrame && inner.containsPoint(quad[i].position);
  std::vector<HalfPlane> frameEdges;
  if (!inFrame) {
    // World x and y as linear in the bound texture's u and v.
    Vec2 perU = (br.position - bl.position) * (1 / du);
    Vec2 perV = (tl.position - bl.position) * (1 / dv);
    auto keep = [&](float sx, float sy, float limit) {
      // sx·x + sy·y <= limit, with x and y written in u and v.
      float a = sx * perU.x + sy * perU.y;
      float b = sx * perV.x + sy * perV.y;
      float c = limit - sx * bl.position.x - sy * bl.position.y + a * bl.uv.x + b * bl.uv.y;
      frameEdges.push_back({a, b, c});
    };
    keep(1, 0, inner.getMaxX());
    keep(-1, 0, -inner.getMinX());
    keep(0, 1, inner.getMaxY());
    keep(0, -1, -inner.getMinY());
  }
  // Where the quad is along each side, from bl; a piece's corner on the picture's edge lands
  // on the quad's.
  auto corner = [&](Vec2 uv) {
    auto along = [](float at, float from, float length) {
      float share = (at - from) / length;
      if (std::fabs(share) < 1e-5f) return 0.0f;
      if (std::fabs(share - 1) < 1e-5f) return 1.0f;
      return share;
    };
    float across = along(uv.x, bl.uv.x, du);
    float up = along(uv.y, bl.uv.y, dv);
    Vec2 position = bl.position * ((1 - across) * (1 - up)) + br.position * (across * (1 - up)) +
                    tl.position * ((1 - across) * up) + tr.position * (across * up);
    return Vertex{position, {bl.uv.x + du * across, bl.uv.y + dv * up}, bl.color};
  };
  const std::vector<ConvexPolygon>& cover = picture.shape->cover();
  for (size_t k = 0; k < cover.size(); ++k) {
    ConvexPolygon shown;
    for (Vec2 p : cover[k])
      shown.push_back({picture.uvOrigin.x + p.x * picture.uvScale.x,
                       picture.uvOrigin.y + p.y * picture.uvScale.y});
    const std::vector<uint16_t>* triangles = &picture.shape->coverTriangles()[k];
    std::vector<uint16_t> cutTriangles;
    bool whollyInside = true, whollyOutside = false;
    for (const HalfPlane& edge : frameEdges) {
      size_t beyond = 0;
      for (Vec2 uv : shown) beyond += edge.a * uv.x + edge.b * uv.y > edge.c;
      whollyInside = whollyInside && beyond == 0;
      whollyOutside = whollyOutside || beyond == shown.size();
    }
    if (whollyOutside) continue;
    if (!whollyInside) {
      for (const HalfPlane& edge : frameEdges) shown = clipConvex(shown, edge.a, edge.b, edge.c);
      cutTriangles = triangulate(shown);
      triangles = &cutTriangles;
    }
    // Every edge of a piece is the edge of one of its triangles: where a neighbouring piece
    // shares it, the two fit exactly.
    if (triangles->empty()) continue;
    auto first = static_cast<uint16_t>(vertices.size());
    for (Vec2 uv : shown) vertices.push_back(corner(uv));
    for (uint16_t i : *triangles) indices.push_back(static_cast<uint16_t>(first + i));
  }
}

void GLRenderer::Impl::drawBatch(size_t firstVertex, size_t vertexCount, size_t indexCount) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)),
               &batch_.vertices[firstVertex], GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  drawnTriangles_ += indexCount / 3;
}

bool GLRenderer::Impl::batchLinesUpWithPixels() const {
  const Target& t = target();
  if (batch_.texels.width <= 0 || batch_.texels.height <= 0 || t.world.size.width <= 0 ||
      t.world.size.height <= 0)
    return false;
  double sx = t.width / static_cast<double>(t.world.size.width);
  double sy = t.height / static_cast<double>(t.world.size.height);
  double tw = batch_.texels.width, th = batch_.texels.height;
  for (size_t q = 0; q + 3 < batch_.vertices.size(); q += 4) {
    const Vertex& bl = batch_.vertices[q];
    const Vertex& br = batch_.vertices[q + 1];
    const Vertex& tl = batch_.vertices[q + 2];
    const Vertex& tr = batch_.vertices[q + 3];
    if (bl.position.y != br.position.y || tl.position.y != tr.position.y ||
        bl.position.x != tl.position.x || br.position.x != tr.position.x || bl.uv.y != br.uv.y ||
        tl.uv.y != tr.uv.y || bl.uv.x != tl.uv.x || br.uv.x != tr.uv.x)
      return false;
    double x0 = (bl.position.x - t.world.origin.x) * sx;
    double x1 = (br.position.x - t.world.origin.x) * sx;
    double y0 = (bl.position.y - t.world.origin.y) * sy;
    double y1 = (tl.position.y - t.world.origin.y) * sy;
    double u0 = bl.uv.x * tw, u1 = br.uv.x * tw;
    double v0 = bl.uv.y * th, v1 = tl.uv.y * th;
    if (std::fabs(x1 - x0) < 1 || std::fabs(y1 - y0) < 1) return false;
    if (!nearWhole(std::fabs(x1 - x0) - std::fabs(u1 - u0), kAlignment) ||
        !nearWhole(std::fabs(y1 - y0) - std::fabs(v1 - v0), kAlignment) ||
        std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) > 0.5 ||
        std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) > 0.5)
      return false;
    if (!nearWhole(x0, kAlignment) || !nearWhole(y0, kAlignment) || !nearWhole(u0, kAlignment) ||
        !nearWhole(v0, kAlignment))
      return false;
  }
  return true;
}

void GLRenderer::Impl::setNearestSampling(bool nearest) {
  bool now = nearest_.count(batch_.texture) != 0;
  if (now == nearest) return;
  GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  if (nearest)
    nearest_.insert(batch_.texture);
  else
    nearest_.erase(batch_.texture);
}

// --- targets and clipping ----------------------------------------------------------------

void GLRenderer::Impl::bindTarget() {
  const Target& t = target();
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(t));
  glViewport(t.x, t.y, t.width, t.height);
  float w = t.world.size.width > 0 ? t.world.size.width : 1;
  float h = t.world.size.height > 0 ? t.world.size.height : 1;
  float sy = t.topRowFirst ? -2 / h : 2 / h;
  projection_[0] = 2 / w;
  projection_[1] = sy;
  projection_[2] = -1 - t.world.origin.x * projection_[0];
  projection_[3] = (t.topRowFirst ? 1 : -1) - t.world.origin.y * sy;
  ++projectionSerial_;
}

void GLRenderer::Impl::clearTarget(const Color4F& color, const ScissorBox& within) {
  useScissor(within);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(color.r, color.g, color.b, color.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  noteClear(true, 0xFF);
}

size_t GLRenderer::Impl::stencilLevels(const Target& t) {
  size_t depth = std::min(t.clips.size(), kMaxClipDepth);
  size_t levels = 0;
  for (size_t i = 0; i < depth; ++i)
    if (!t.clips[i].scissor && (!t.clips[i].drawingStencil || t.clips[i].stencilStarted))
      levels = i + 1;
  return levels;
}

uint32_t GLRenderer::Impl::drawFramebuffer(const Target& t) {
  return stencilLevels(t) > 0 ? t.clipFramebuffer : t.framebuffer;
}

void GLRenderer::Impl::applyClipState() {
  const std::vector<ClipLevel>& clips = target().clips;
  size_t depth = std::min(clips.size(), kMaxClipDepth);
  // Scissor boxes of every level meet.
  bool anyBox = false;
  int box[4] = {0, 0, target().width, target().height};
  // The frame is drawn through the scissor box even when it is drawn whole, so that the software
  // rasteriser's code for each way of drawing, built the first time it is used, serves frames
  // drawn in part as well: none of them waits for new code in the middle of play.
  if (targets_.size() == 1) {
    anyBox = true;
    if (frameLimit_.on)
      std::copy(std::begin(frameLimit_.box), std::end(frameLimit_.box), std::begin(box));
  }
  for (size_t i = 0; i < depth; ++i) {
    if (!clips[i].scissor) continue;
    anyBox = true;
    int x1 = std::min(box[0] + box[2], clips[i].box[0] + clips[i].box[2]);
    int y1 = std::min(box[1] + box[3], clips[i].box[1] + clips[i].box[3]);
    box[0] = std::max(box[0], clips[i].box[0]);
    box[1] = std::max(box[1], clips[i].box[1]);
    box[2] = std::max(0, x1 - box[0]);
    box[3] = std::max(0, y1 - box[1]);
  }
  clipScissor_.on = anyBox;
  std::copy(std::begin(box), std::end(box), std::begin(clipScissor_.box));
  useScissor(clipScissor_);

  size_t stencilDepth = stencilLevels(target());
  if (stencilDepth == 0) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilUse_ = DrawingState::Stencil::Off;
    stencilBits_ = 0;
    return;
  }
  glEnable(GL_STENCIL_TEST);
  const ClipLevel& top = clips[stencilDepth - 1];
  if (top.drawingStencil) {
    GLuint bit = 1u << (stencilDepth - 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    stencilUse_ = DrawingState::Stencil::Write;
    stencilBits_ = static_cast<uint8_t>(bit);
    return;
  }
  // A pixel shows when every stencil level agrees: its bit set for a plain clip, clear for an
  // inverted one.
  GLuint reference = 0;
  GLuint mask = 0;
  for (size_t i = 0; i < stencilDepth; ++i) {
    if (clips[i].scissor) continue;
    mask |= 1u << i;
    if (!clips[i].inverted) reference |= 1u << i;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  stencilUse_ = DrawingState::Stencil::Test;
  stencilBits_ = static_cast<uint8_t>(mask);
}

bool GLRenderer::Impl::scissorForStencil(int box[4]) const {
  const ClipLevel& clip = target().clips.back();
  if (!cullingEnabled_ || clip.inverted || batch_.mode != Mode::Quads ||
      batch_.vertices.size() != 4 || batch_.texture != whiteTexture_ ||
      !allOpaque(batch_.vertices.data(), 4))
    return false;
  const Vertex& bl = batch_.vertices[0];
  const Vertex& br = batch_.vertices[1];
  const Vertex& tl = batch_.vertices[2];
  const Vertex& tr = batch_.vertices[3];
  if (bl.position.y != br.position.y || tl.position.y != tr.position.y ||
      bl.position.x != tl.position.x || br.position.x != tr.position.x)
    return false;
  // Window pixels, as the projection puts them.
  auto windowX = [&](float x) {
    return (static_cast<double>(x) * projection_[0] + projection_[2] + 1) / 2 * target().width;
  };
  auto windowY = [&](float y) {
    return (static_cast<double>(y) * projection_[1] + projection_[3] + 1) / 2 * target().height;
  };
  double x0 = windowX(bl.position.x), x1 = windowX(br.position.x);
  double y0 = windowY(bl.position.y), y1 = windowY(tl.position.y);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // The pixels whose centres lie inside. Of those on an edge, the rasteriser's rule decides,
  // where it is known: in the frame.
  const EdgeRule* rule = edgeRule_ && targets_.size() == 1 ? &*edgeRule_ : nullptr;
  auto firstInside = [&](double edge, bool takesOnEdge, int& pixel) {
    if (!nearWhole(edge - 0.5, 1e-3)) {
      pixel = static_cast<int>(std::ceil(edge - 0.5));
      return true;
    }
    if (!rule) return false;
    pixel = static_cast<int>(std::lround(edge - 0.5)) + (takesOnEdge ? 0 : 1);
    return true;
  };
  int first[2], end[2];
  if (!firstInside(x0, rule && rule->left, first[0]) ||
      !firstInside(y0, rule && rule->bottom, first[1]) ||
      !firstInside(x1, !(rule && rule->right), end[0]) ||
      !firstInside(y1, !(rule && rule->top), end[1]))
    return false;
  box[0] = std::clamp(first[0], 0, target().width);
  box[1] = std::clamp(first[1], 0, target().height);
  box[2] = std::clamp(end[0], 0, target().width) - box[0];
  box[3] = std::clamp(end[1], 0, target().height) - box[1];
  return true;
}

void GLRenderer::Impl::startStencil() {
  std::vector<ClipLevel>& clips = target().clips;
  ClipLevel& clip = clips.back();
  uint32_t before = drawFramebuffer(target());
  clip.stencilStarted = true;
  if (clips.size() > kMaxClipDepth) return;
  // Each level clears its own bit before use, so the other bits may hold anything.
  if (drawFramebuffer(target()) != before)
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  glStencilMask(1u << (clips.size() - 1));
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  noteClear(false, static_cast<uint8_t>(1u << (clips.size() - 1)));
  applyClipState();
}

void GLRenderer::Impl::pushClip(bool inverted, float alphaThreshold) {
  flushAll();
  std::vector<ClipLevel>& clips = target().clips;
  clips.push_back({inverted, alphaThreshold, true});
  if (clips.size() > kMaxClipDepth) {
    if (!warnedClipDepth_) warn("clipping nested deeper than %zu levels is ignored", kMaxClipDepth);
    warnedClipDepth_ = true;
    return;
  }
}

void GLRenderer::Impl::beginClipContent() {
  std::vector<ClipLevel>& clips = target().clips;
  if (clips.empty()) return flushAll();
  ClipLevel& clip = clips.back();
  if (clip.drawingStencil && !clip.stencilStarted && clips.size() <= kMaxClipDepth) {
    int box[4];
    if (scissorForStencil(box)) {
      batch_.vertices.clear();
      batch_.pictures.clear();
      batch_.tinted = batch_.seeThrough = false;
      clip.scissor = true;
      std::copy(std::begin(box), std::end(box), std::begin(clip.box));
    } else {
      startStencil();
    }
  }
  flushAll();
  clip.drawingStencil = false;
  if (clips.size() <= kMaxClipDepth) applyClipState();
}

void GLRenderer::Impl::popClip() {
  flushAll();
  std::vector<ClipLevel>& clips = target().clips;
  if (clips.empty()) return;
  uint32_t before = drawFramebuffer(target());
  clips.pop_back();
  if (drawFramebuffer(target()) != before)
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  applyClipState();
}

void GLRenderer::Impl::beginOffscreen(Texture2D* texture, const Rect& worldRect,
                                      const Color4F* clearColor) {
  if (!texture || texture->getKind() != Texture2D::Kind::RenderTarget) return;
  flushAll();
  if (!ensureRenderTarget(texture)) return;
  targets_.push_back({texture->getFramebuffer(),
                      texture->getClipFramebuffer(),
                      texture->getPixelsWide(),
                      texture->getPixelsHigh(),
                      worldRect,
                      true,
                      {}});
  texture->setHasContent();
  bindTarget();
  if (clearColor) clearTarget(*clearColor);
  applyClipState();
}

void GLRenderer::Impl::endOffscreen() {
  if (targets_.size() <= 1) return;
  flushAll();
  targets_.pop_back();
  bindTarget();
  applyClipState();
}

bool GLRenderer::Impl::readPixels(Texture2D* texture, std::vector<uint8_t>& rgba) {
  if (!texture || texture->getKind() != Texture2D::Kind::RenderTarget || !texture->hasContent() ||
      !texture->getFramebuffer())
    return false;
  flushAll();
  glBindFramebuffer(GL_FRAMEBUFFER, texture->getFramebuffer());
  readRows(texture->getPixelsWide(), texture->getPixelsHigh(), false, rgba);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  return true;
}

uint32_t GLRenderer::Impl::frameCopyFormat() {
  if (frameCopyFormat_) return *frameCopyFormat_;
  // Only a copy into the frame's own byte order is a plain copy of memory; the software
  // rasteriser converts any other with a drawing of its own, which costs what drawing the
  // picture again would. A frame without alpha cannot be copied into a picture with it.
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  GLint format = 0, type = 0, alphaBits = 0;
  glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
  glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  bool bgra = format == GL_BGRA_EXT && glHasExtension("GL_EXT_texture_format_BGRA8888");
  bool usable = type == GL_UNSIGNED_BYTE && alphaBits == 8 && (bgra || format == GL_RGBA);
  while (glGetError() != GL_NO_ERROR) {
  }
  frameCopyFormat_ = usable ? static_cast<uint32_t>(format) : 0;
  if (!usable)
    log("renderer: the frame (format 0x%x, %d bits of alpha) is not copied; hand-overs draw the "
        "old screen again into a picture",
        static_cast<unsigned>(format), static_cast<int>(alphaBits));
  return *frameCopyFormat_;
}

bool GLRenderer::Impl::canCopyFrame(const Texture2D* picture) {
  return picture && picture->getKind() == Texture2D::Kind::FrameCopy &&
         picture->getPixelsWide() == frameWidth_ && picture->getPixelsHigh() == frameHeight_ &&
         frameCopyFormat() != 0;
}

bool GLRenderer::Impl::copyFrame(Texture2D* picture) {
  if (targets_.size() != 1 || !canCopyFrame(picture)) return false;
  uint32_t format = frameCopyFormat();
  // Everything drawn so far goes to GL first, draws from an earlier copy included.
  flushAll();
  uint32_t name = picture->getGLName();
  if (!name) {
    name = newTexture2D(frameWidth_, frameHeight_, format, nullptr);
    noteSides(name, frameWidth_, frameHeight_);
    if (format == GL_BGRA_EXT) bgra_.insert(name);
    picture->setGLName(name);
    adopt(picture);
  }
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture_ = name;
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frameX_, frameY_, frameWidth_, frameHeight_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer(target()));
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    warn(
        "renderer: copying the frame failed (GL error 0x%x); hand-overs draw the old screen "
        "again into a picture",
        error);
    frameCopyFormat_ = 0;
    deleteGpuObjects(picture);
    return false;
  }
  picture->setHasContent();
  return true;
}

// --- the public face -----------------------------------------------------------------------

class GLRenderer::Direct final : public Renderer {
 public:
  explicit Direct(Impl& impl) : impl_(impl) {}
  void beginFrame() override { impl_.beginFrame(); }
  void endFrame() override { impl_.endFrame(); }
  // What lies wholly off the area drawn is not sent: its picture is not even uploaded until it
  // comes into view (a long list of stickers scrolled in from beyond the frame's edge).
  void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override {
    // Quads of a run are often all inside or all outside; send the ones inside in runs.
    const Rect& limit = impl_.getReachWorld();
    bool skipClear = !impl_.drawingClipShape() && clearLeavesAsIs(blend);
    size_t first = 0;
    for (size_t i = 0; i <= count; ++i) {
      if (i < count && reaches(&quads[i].bl, 4, limit) && !(skipClear && clear(&quads[i].bl, 4)))
        continue;
      if (i > first) impl_.drawQuads(texture, quads + first, i - first, blend);
      first = i + 1;
    }
  }
  void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount, BlendFunc blend) override {
    if (!reaches(vertices, vertexCount, impl_.getReachWorld())) return;
    if (!impl_.drawingClipShape() && clearLeavesAsIs(blend) && clear(vertices, vertexCount)) return;
    impl_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
  }
  void pushClip(bool inverted, float alphaThreshold) override {
    impl_.pushClip(inverted, alphaThreshold);
  }
  void beginClipContent() override { impl_.beginClipContent(); }
  void popClip() override { impl_.popClip(); }
  void beginOffscreen(Texture2D* target, const Rect& worldRect, const Color4F* clearColor) override {
    impl_.beginOffscreen(target, worldRect, clearColor);
  }
  void endOffscreen() override { impl_.endOffscreen(); }
  bool readPixels(Texture2D* target, std::vector<uint8_t>& rgba) override {
    return impl_.readPixels(target, rgba);
  }
  void uploadTexture(Texture2D* texture) override { impl_.uploadTexture(texture); }
  Size getFramePixelSize() const override { return impl_.getFramePixelSize(); }
  unsigned getDrawCalls() const override { return impl_.getDrawCalls(); }

 private:
  // A layer faded out to nothing (premultiplied colour all zero) adds nothing under a blend that
  // keeps what is behind where the source is clear, and costs the rasteriser its every pixel.
  static bool clearLeavesAsIs(BlendFunc blend) {
    return blend.dst == BlendFunc::ONE || blend.dst == BlendFunc::ONE_MINUS_SRC_ALPHA;
  }
  static bool clear(const Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const Color4B& c = vertices[i].color;
      if (c.r || c.g || c.b || c.a) return false;
    }
    return true;
  }
  static bool reaches(const Vertex* vertices, size_t count, const Rect& limit) {
    if (count == 0) return false;
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
      minX = std::min(minX, vertices[i].position.x);
      maxX = std::max(maxX, vertices[i].position.x);
      minY = std::min(minY, vertices[i].position.y);
      maxY = std::max(maxY, vertices[i].position.y);
    }
    return maxX >= limit.getMinX() && minX <= limit.getMaxX() && maxY >= limit.getMinY() &&
           minY <= limit.getMaxY();
  }

  Impl& impl_;
};

GLRenderer::GLRenderer(uint32_t framebuffer, int frameWidth, int frameHeight,
                       uint32_t clipFramebuffer)
    : impl_(std::make_unique<Impl>(*this, framebuffer, clipFramebuffer, frameWidth, frameHeight)),
      direct_(std::make_unique<Direct>(*impl_)) {}
GLRenderer::~GLRenderer() = default;

Renderer& GLRenderer::sink() {
  if (redraw_ && redraw_->inFrame()) return redraw_->sink();
  return *direct_;
}

bool GLRenderer::isReady() const { return impl_->isReady(); }
void GLRenderer::setFrameSize(int width, int height) { impl_->setFrameSize(width, height); }

void GLRenderer::setFrameArea(int x, int y, int width, int height) {
  impl_->setFrameArea(x, y, width, height);
}
void GLRenderer::setDesignSize(Size size) { impl_->setDesignSize(size); }
Size GLRenderer::getDesignSize() const { return impl_->getDesignSize(); }
void GLRenderer::setClearColor(Color4F color) { impl_->setClearColor(color); }
bool GLRenderer::readFramePixels(std::vector<uint8_t>& rgba) {
  if (redraw_) redraw_->drawNow();
  return impl_->readFramePixels(rgba);
}
double GLRenderer::getLastFrameCpuMs() const { return lastFrameMs_; }
void GLRenderer::finish() { glFinish(); }

void GLRenderer::beginFrame() {
  frameStart_ = nowMs();
  if (!redraw_) return impl_->beginFrame();
  Size frame = impl_->getFramePixelSize();
  redraw_->beginFrame({static_cast<int>(frame.width), static_cast<int>(frame.height),
                       impl_->getDesignSize(), impl_->getClearColor()});
}

void GLRenderer::endFrame() {
  if (redraw_ && redraw_->inFrame())
    redraw_->endFrame();
  else
    impl_->endFrame();
  lastFrameMs_ = nowMs() - frameStart_;
}

void GLRenderer::drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) {
  sink().drawQuads(texture, quads, count, blend);
}
void GLRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, BlendFunc blend) {
  sink().drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}
void GLRenderer::pushClip(bool inverted, float alphaThreshold) {
  sink().pushClip(inverted, alphaThreshold);
}
void GLRenderer::beginClipContent() { sink().beginClipContent(); }
void GLRenderer::popClip() { sink().popClip(); }
void GLRenderer::beginOffscreen(Texture2D* target, const Rect& worldRect,
                                const Color4F* clearColor) {
  sink().beginOffscreen(target, worldRect, clearColor);
}
void GLRenderer::endOffscreen() { sink().endOffscreen(); }
bool GLRenderer::readPixels(Texture2D* target, std::vector<uint8_t>& rgba) {
  if (redraw_) redraw_->drawNow();
  return impl_->readPixels(target, rgba);
}
bool GLRenderer::copyFrame(Texture2D* picture) {
  // The frame must hold what was drawn so far, not only where it changed; that costs drawing it
  // all, so not for a copy that cannot be made anyway.
  if (!impl_->canCopyFrame(picture)) return false;
  if (redraw_) redraw_->drawNow();
  return impl_->copyFrame(picture);
}
void GLRenderer::setFrameCopies(bool on) { impl_->setFrameCopies(on); }
void GLRenderer::uploadTexture(Texture2D* texture) { impl_->uploadTexture(texture); }
Size GLRenderer::getFramePixelSize() const { return impl_->getFramePixelSize(); }
unsigned GLRenderer::getDrawCalls() const { return impl_->getDrawCalls(); }
bool GLRenderer::lastFrameHadDrawing() const {
  return redraw_ ? redraw_->lastFrameHadDrawing() : impl_->getDrawCalls() > 0;
}
size_t GLRenderer::getCulledQuads() const { return impl_->getCulledQuads(); }
size_t GLRenderer::getDrawnTriangles() const { return impl_->getDrawnTriangles(); }
size_t GLRenderer::getCutQuads() const { return impl_->getCutQuads(); }
size_t GLRenderer::getCoveredQuads() const { return impl_->getCoveredQuads(); }
void GLRenderer::setOcclusionCulling(bool on) {
  impl_->setOcclusionCulling(on);
  if (redraw_) redraw_->forget();
}

void GLRenderer::setPartialRedraw(bool on) {
  if (on == static_cast<bool>(redraw_)) return;
  if (redraw_ && redraw_->inFrame()) redraw_->endFrame();
  if (!on) {
    redraw_.reset();
    return;
  }
  redraw_ = std::make_unique<FrameRedraw>(*direct_, *this, [this](const Rect* box) {
    impl_->setFrameLimit(box);
  });
  impl_->prepareLimitedClears();
}

void GLRenderer::prepareDrawingStates(const std::vector<DrawingState>& states) {
  impl_->prepareDrawingStates(states);
  // Preparing drew into a pixel of the frame.
  if (redraw_ && !states.empty()) redraw_->forget();
}

std::vector<DrawingState> GLRenderer::getDrawingStatesUsed() const {
  return impl_->getDrawingStatesUsed();
}

float GLRenderer::getLastDrawnShare() const { return redraw_ ? redraw_->lastDrawnShare() : 1; }

void GLRenderer::releaseTexture(Texture2D* texture) { impl_->releaseTexture(texture); }

}  // namespace engine
