#pragma once
// Where no GPU is present the GL driver draws on the CPU with a few threads of its own, one per core the process may
// run on. Measured on two cores, one thread more than the cores draws a stage frame about a fifth faster: the
// screen's tiles are shared out more finely, so a core whose tiles are done takes work from the other instead of
// waiting for it. The driver reads its thread count once, from the environment, when the GL library loads; a GPU
// driver ignores the variable, so setting it changes nothing a GPU draws.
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
