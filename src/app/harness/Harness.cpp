/*
 * Turns command-line options into calls on the world's systems, in two steps around the building
 * of the main scene. Prepare readies input and trace, Attach the debug setting and the bot. The
 * last two functions read the bot's tally.
 */
#include "app/harness/Harness.h"

#include <optional>

#include "app/harness/AutoplayBot.h"
#include "app/harness/DebugSwitch.h"
#include "app/harness/InputScript.h"
#include "app/harness/InputScriptPlayer.h"
#include "app/harness/TraceRecorder.h"

HarnessOptions HarnessOptionsOf(const CommandLine& commandLine) {
  HarnessOptions options;
  options.tracePath = commandLine.trace;
  options.inputPath = commandLine.input;
  options.debug = commandLine.debug;
  options.autoplay = commandLine.autoplay;
  return options;
}

std::string Harness::Prepare(engine::World& world, const HarnessOptions& options) {
  // The script is parsed before the trace opens, so a malformed one leaves no trace opened;
  // playback starts only once both have succeeded.
  std::optional<InputScript> script;
  if (!options.inputPath.empty()) {
    std::string error;
    script = InputScript::Load(options.inputPath, error);
    if (!script) return error;
  }
  if (!options.tracePath.empty())
    if (std::string error = world.system<TraceRecorder>().Open(options.tracePath); !error.empty()) return error;
  if (script) world.system<InputScriptPlayer>().Play(std::move(*script));
  return "";
}

void Harness::Attach(engine::World& world, const HarnessOptions& options) {
  // Without the option the stored setting stands, so a switch already on still applies. Set comes
  // first because Apply reads the store.
  if (options.debug) DebugSwitch::Set(true);
  DebugSwitch::Apply(world);
  if (options.autoplay) world.system<AutoplayBot>().Start(options.onAttemptLine);
}

int Harness::AttemptsDone(engine::World& world) {
  AutoplayBot* bot = world.findSystem<AutoplayBot>();
  return bot ? bot->attempts().attempts() : 0;
}

std::string Harness::AttemptSummary(engine::World& world) {
  AutoplayBot* bot = world.findSystem<AutoplayBot>();
  return bot ? bot->attempts().Summary() : std::string();
}
