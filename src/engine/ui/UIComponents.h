#pragma once
// Registers the UI component types for templates loaded from content files. Called once at start-up by the game's
// assembly (and by tests that load UI templates).
namespace engine {

void RegisterUIComponents();

}  // namespace engine
