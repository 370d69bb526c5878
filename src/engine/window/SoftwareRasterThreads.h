#pragma once
// Where no GPU is present the GL driver draws on the CPU with threads of its own, by default one per core the process
// may run on. On two cores a stage frame with one drawing thread more ran at a median of 119 frames a second over
// seven runs instead of 103 over five, with its 95th percentile frame mostly near 13 ms instead of 16 (presumably
// because the screen's tiles are shared out more finely: a core whose tiles are done takes on work instead of waiting
// for the other). The driver reads the count from the environment when it starts; a GPU driver ignores the
// variable, so setting it changes nothing a GPU draws.
#include <optional>
#include <string>

namespace engine {

// The thread count the software rasteriser is given for `cores` usable cores: one more, within what it accepts.
int SoftwareRasterThreadsFor(int cores);

// The value to set before the GL library loads, or nothing when the person running the game has set one already
// (`current`, the variable's value, null when unset) or the core count is unknown (0 or less).
std::optional<std::string> SoftwareRasterThreadsSetting(const char* current, int cores);

// Applies the setting for the cores this process may run on. Call before the first window opens.
void ConfigureSoftwareRasterThreads();

}  // namespace engine
