#pragma once
// The game configuration as the NPCs read it: the data manager's record, or the constructor defaults when no data
// manager is in the scene (a bare stage, a benchmark), so the NPC rules never depend on a scene being complete.
class GameConfig;

namespace NpcConfig {
GameConfig& Get();
}
