#pragma once
// Registers the NPC component types that templates name (controllers and sensing areas) with the ComponentRegistry.
// Call once at start-up before templates are loaded; calling it again changes nothing.
void RegisterNpcComponents();
