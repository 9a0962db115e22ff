// The drawing surface a back end provides: its size in pixels, and the design resolution that is
// stretched over it. The application sets the design resolution at launch; it is the one place
// the engine learns the size of the game's design area from. Only the exact-fit policy exists:
// the whole design area fills the whole surface, x and y scaled independently, so the visible
// size is always the design size. A back end whose surface can take any shape (a resizable
// window) letterboxes it instead: the design area then fills the largest centred part of the
// surface that has its shape, and the rest stays empty.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

enum class ResolutionPolicy { EXACT_FIT };

class GLView : public Ref {
 public:
  // The attributes every view created from now on asks its surface for.
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();
  // How the back end makes its default view; the application asks for one at launch.
  using Factory = std::function<GLView*(const std::string& viewName)>;
  static void setDefaultViewFactory(Factory factory);
  // The back end's default view (autoreleased), or null when no back end is installed.
  static GLView* createDefault(const std::string& viewName);

  const std::string& getViewName() const { return viewName_; }
  virtual void setFrameSize(float width, float height);
  Size getFrameSize() const { return frameSize_; }
  // Design units; a side that is not above zero is refused.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // Until a design resolution is set, one design unit is one pixel of the frame.
  Size getDesignResolutionSize() const { return hasDesignResolution() ? designSize_ : frameSize_; }
  bool hasDesignResolution() const { return designSize_.width > 0 && designSize_.height > 0; }
  Size getVisibleSize() const { return getDesignResolutionSize(); }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // Keeps the design area's shape on a surface of any shape (off: stretched over all of it).
  void setLetterbox(bool on);
  // The part of the frame the design area is drawn into, in whole frame pixels from the top-left
  // corner: the whole frame unless letterboxed.
  Rect getDesignAreaInFrame() const { return area_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // A point in surface pixels (origin top-left, y down) in design units (origin bottom-left).
  Vec2 framePointToDesign(Vec2 framePoint) const;

  // Back ends: make the surface current, present a finished frame, hand over window events.
  virtual void makeCurrent() {}
  virtual void swapBuffers() {}
  virtual void pollEvents() {}
  virtual bool windowShouldClose() const { return false; }

 protected:
  explicit GLView(std::string name) : viewName_(std::move(name)) {}
  ~GLView() override;
  void updateScale();
  // After the design resolution was set: for back ends that size their surface from it.
  virtual void onDesignResolutionChanged() {}

  std::string viewName_;
  Size frameSize_;
  Size designSize_;
  Rect area_;
  bool letterbox_ = false;
  float scaleX_ = 1;
  float scaleY_ = 1;
};

}  // namespace engine
