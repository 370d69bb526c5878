#pragma once
// Registers the interface shell's components that templates may name (once per process, at start-up).
void RegisterUIShellComponents();
