#pragma once
// Start-up of the authored content: registers the component types that templates may name (once per process),
// defines the stage layers, loads the stage maps and JSON templates into the world's template library and the models
// into its model library, the animation sets into its animation library, and lists the sound effects (each is decoded
// when first played). Problems are logged with their file and place; a bad file never stops the game.
#include "engine/scene/World.h"
#include "engine/templates/AssetProblem.h"

struct ContentReport {
  int stages = 0;
  int templates = 0;
  int models = 0;
  int animations = 0;
  int sounds = 0;
  engine::AssetProblems problems;
};

void RegisterGameComponents();
// The object layers the content is built on (stage, player and NPC layers) and which of them meet.
void DefineGameLayers(engine::World& world);
ContentReport LoadAuthoredContent(engine::World& world);
