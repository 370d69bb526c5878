#pragma once
// Where a frame's drawing goes. The render system hands its draw list to the active backend once per frame
// (System::Draw). The headless backend records; the window's OpenGL renderer draws. Only backends in
// src/engine/window touch a graphics API.
#include <memory>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string_view name() const = 0;
  // Draws (or records) one frame.
  virtual void Submit(const DrawList& frame) = 0;
  // Whether this backend shows pixels: when false, glyph bitmaps are never rasterised.
  virtual bool drawsPixels() const = 0;
  // The picture of the frame last submitted (RGBA8, top row first); nullptr when the backend has none.
  virtual std::shared_ptr<Texture> CaptureFrame() = 0;
};

}  // namespace engine
