#pragma once
#include "engine/math/Color.h"

namespace pb {

// How far apart two colours look, for choosing and checking colours that must be told apart.
// Colours are read as sRGB; alpha is ignored.
namespace ColorMetrics {

// WCAG relative luminance, 0 (black) to 1 (white).
float RelativeLuminance(Color c);
// WCAG contrast ratio of two colours, 1 (the same) to 21 (black on white). Text wants 4.5.
float ContrastRatio(Color a, Color b);
// CIEDE2000 colour difference in CIELAB (D65). About 2 is a just-noticeable difference; ten
// and more reads as another colour at a glance.
float DeltaE2000(Color a, Color b);

}  // namespace ColorMetrics
}  // namespace pb
