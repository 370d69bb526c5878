/*
 * Hands the world's unscaled clock reading to the input state as a frame begins.
 */
#include "engine/input/Input.h"

#include "engine/scene/World.h"

namespace engine {

Input& Input::Current() { return World::Current().system<Input>(); }

void Input::BeginFrame() { state_.BeginFrame(world().time().unscaledTime()); }

}  // namespace engine
