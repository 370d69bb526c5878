#pragma once
// Critically damped smoothing of one float toward a target, used by the animator's damped parameters (and free for
// anyone who wants the same feel). The caller keeps the velocity between calls. Times in seconds, any clock.
namespace engine {

// Moves `current` toward `target` so that it would settle in about `smoothTime` seconds without overshooting;
// `velocity` (units per second) carries over between calls. A non-positive `deltaTime` changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
