#pragma once
// The white shapes widgets are painted with, tinted by their image's colour: a disc, and the same disc drawn sliced
// as a rectangle with rounded corners of any radius. Drawn once per world.
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

class UIShapes {
 public:
  static constexpr int kDiscPixels = 256;  // sharp enough for the vote wheel on a large phone

  // A white disc on a clear background, with one pixel of soft rim.
  static engine::Sprite Disc();
  // Paints the image as a rounded rectangle whose corners have `radius` canvas units (0: a plain rectangle).
  static void Round(engine::Image& image, float radius);
};
