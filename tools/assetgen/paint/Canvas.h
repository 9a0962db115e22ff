// One picture being painted: a cairo ARGB surface of the picture's pixel size with its drawing
// context, the shared fonts, and encoding to PNG or JPEG bytes.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/paint/FontLibrary.h"

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height, const FontLibrary& fonts);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const FontLibrary& fonts() const { return fonts_; }

  // Adds the outlines of a line of text to the current path, its ink box centred on (cx, cy).
  void textPath(std::string_view text, double size, double cx, double cy,
                FontWeight weight = FontWeight::Bold) const;
  // Adds the outlines of a line of text starting at x on the baseline y.
  void textPathAt(std::string_view text, double size, double x, double baseline,
                  FontWeight weight = FontWeight::Bold) const;
  // How far the pen moves while setting the text.
  double advance(std::string_view text, double size, FontWeight weight = FontWeight::Bold) const;
  // Ink width and height of a line of text at this size.
  void measureText(std::string_view text, double size, FontWeight weight, double& width,
                   double& height) const;

  // A line of text set on this canvas: its letters' outline in the picture's pixels, which is
  // where a check of the lettering's legibility looks.
  struct Lettering {
    std::string text;
    std::shared_ptr<cairo_path_t> outline;
  };
  const std::vector<Lettering>& lettering() const { return lettering_; }

  std::string png() const;
  // Flattens the picture onto white (backgrounds are opaque anyway) and encodes it.
  std::string jpeg(int quality) const;

 private:
  int width_;
  int height_;
  const FontLibrary& fonts_;
  // Sets the text at the current point, as textPath and textPathAt do after placing it.
  void setText(const std::string& text) const;

  cairo_surface_t* surface_;
  cairo_t* cr_;
  mutable std::vector<Lettering> lettering_;
};

}  // namespace assetgen
