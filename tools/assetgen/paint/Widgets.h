// The pack's button and lettering styles: round and pill buttons with a pressed twin of the same
// size, white icons, instruction banners and title lettering.
#pragma once

#include <functional>
#include <string_view>

#include "tools/assetgen/paint/Canvas.h"
#include "tools/assetgen/paint/Color.h"

namespace assetgen::widgets {

// Draws an icon's path in a unit box centred on the origin; the caller paints it.
using IconPath = std::function<void(cairo_t*)>;

// A round button filling the canvas: white rim, gradient disc, thick outline, gloss. A pressed
// button is darker and sunk a few pixels, at exactly the same size and place.
void roundButton(Canvas& canvas, Color base, const IconPath& icon, bool pressed = false,
                 double iconScale = 0.5);
// A round button held down with its light on: the same rim and outline as roundButton, the disc
// sunk deep into its well and shadowed by the rim, the icon glowing in `glow`.
void heldRoundButton(Canvas& canvas, Color base, const IconPath& icon, Color glow,
                     double iconScale = 0.5);
// A rounded-rectangle button with an icon on the left and a word on the right.
void pillButton(Canvas& canvas, Color base, const IconPath& icon, std::string_view label,
                bool pressed = false);
// Fills the icon path in white with a dark outline, scaled to `size` around (cx, cy).
void whiteIcon(cairo_t* cr, const IconPath& icon, double cx, double cy, double size,
               double lineWidth);
// A ribbon banner across the canvas carrying an instruction in big outlined letters.
void banner(Canvas& canvas, Color ribbon, std::string_view text);
// Big outlined title letters across the canvas, each letter in the next colour of a rainbow.
// `tracking` (a fraction of the size, negative to draw the letters closer) lets a long title keep
// big letters within the width.
void rainbowTitle(Canvas& canvas, std::string_view text, double size, double cy,
                  double tracking = 0);

// Icons.
void playIcon(cairo_t* cr);
void arrowIcon(cairo_t* cr);  // pointing right
void speakerIcon(cairo_t* cr);
void noteIcon(cairo_t* cr);
void starIcon(cairo_t* cr);
void homeIcon(cairo_t* cr);
void cameraIcon(cairo_t* cr);
void crossIcon(cairo_t* cr);
void plusIcon(cairo_t* cr);
void minusIcon(cairo_t* cr);
void rotateIcon(cairo_t* cr, bool clockwise);
void mirrorIcon(cairo_t* cr);
void binIcon(cairo_t* cr);
void shieldIcon(cairo_t* cr);
void slashIcon(cairo_t* cr);
void powerIcon(cairo_t* cr);  // the "off" stroke across a speaker or note

}  // namespace assetgen::widgets
