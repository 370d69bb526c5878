#pragma once
// Creates the scene's two sound managers: "MusicManager" (the music source, starting with the main track) and
// "SoundManager" (named effects from "Sounds"). Their toggles are wired by the settings panel that owns them.
#include "engine/scene/World.h"

class MusicManager;
class SoundManager;

struct AudioManagers {
  MusicManager* music = nullptr;
  SoundManager* sound = nullptr;
};

class AudioSetup {
 public:
  static constexpr const char* kMainTrack = "music_main";
  static AudioManagers Build(engine::World& world);
};
