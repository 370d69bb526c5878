#pragma once
// One player-visible text of the code: its language key and its English text, shown when no language table is
// loaded (tests, tools) or the loaded one lacks the key.
struct HudText {
  const char* key;
  const char* english;
};
