#include "engine/window/FrameFences.h"

namespace engine {

namespace {
// One second per try: long enough for any real frame, short enough that a lost context cannot hang the game.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;
}  // namespace

FrameFences::~FrameFences() {
  for (GLsync fence : fences_) glDeleteSync(fence);
}

void FrameFences::FrameSubmitted() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
  while (fences_.size() > max_) {
    ++waits_;
    WaitOldest();
  }
}

void FrameFences::WaitOldest() {
  GLsync fence = fences_.front();
  fences_.pop_front();
  // The flush bit makes sure the fence itself reaches the GPU, or the wait could never end.
  glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
  glDeleteSync(fence);
}

}  // namespace engine
