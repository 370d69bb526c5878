#pragma once
// Plays the game in a window: builds the main scene and runs it through the window backend until it is closed.
#include "app/CommandLine.h"

int PlayWindowed(const CommandLine& options);
