#pragma once
// Registers the audio components that templates may name (once per process, at start-up).
void RegisterAudioComponents();
