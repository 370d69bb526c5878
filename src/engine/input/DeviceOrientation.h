#pragma once
// How the device is held, as the platform reports it. Desktops have no sensor: the window reports the shape of its
// drawing area instead (wider than tall = LandscapeLeft, else Portrait).
namespace engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

}  // namespace engine
