#pragma once
// Registers the engine's own component types that content files name (animator and constraints, colliders, rigid
// bodies, navigation surfaces and agents) with the ComponentRegistry under their class names. Call once at start-up
// before templates are loaded; calling it again changes nothing.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
