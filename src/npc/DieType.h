#pragma once
// How an NPC died; the integer values are fixed (they are written to the animator's "DieType").
enum class DieType : int { NORMAL = -1, GUN = 0, BAZOOKA = 1 };
