#pragma once
// The windowed game loop, so main() stays thin: opens the Window, installs its OpenGL renderer and the OpenAL sound
// backend into the world, then each frame pumps events, runs World::Frame on the real frame time (or the fixed one
// asked for) and presents. Frames are paced to WindowOptions::FrameRate (the options, else the game's target rate,
// else the display's refresh rate), with vsync where the display offers it and the game wants it; whatever the
// pacing, the window keeps at most two frames in flight on the GPU, so memory stays flat however long it runs.
// Ends when the window closes, the game requests quit, or after options.frames frames; a screenshot asked for is
// written from the last frame. On the way out it calls World::Quit (quit hooks run) and puts the headless backends
// back before the window goes.
// Returns the process exit code: 0, 1 when no window could be opened, 2 when the screenshot could not be written.
#include <functional>

#include "engine/window/WindowOptions.h"

namespace engine {

class Window;
class World;

// Called once the window and backends are in place, before the first frame (e.g. to load sounds or fonts).
using WindowReadyHook = std::function<void(Window&, World&)>;

int RunWindowed(World& world, const WindowOptions& options, const WindowReadyHook& onReady = {});

}  // namespace engine
