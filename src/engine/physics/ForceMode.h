#pragma once
// How Rigidbody::AddForce reads its vector. Mass plays no part in this game's physics (every body weighs 1), so a
// force is an acceleration and an impulse is a velocity change; all are applied at the next physics step.
namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
