#pragma once
// Small enumerations shared across the game's subsystems (carried in event payloads and state data).

enum class GameMode : int { Normal = 0, Gold = 1, Crazy = 2 };

// Weapon kind; the integer values are fixed: they are written to the animator and carried in messages.
enum class AttackType : int { None = -1, Normal = 0, Knife = 1, Katana = 2, Pistol = 3, Bazooka = 4 };

enum class VoteMode : int { None = -1, Spin = 0, Voting = 1 };
