#pragma once
// The one place that hears about every sound the game asks for: each named effect (played, muted by the sound toggle
// or missing from the "Sounds" folder) and each request to the music source. A run's trace output, tests and tools
// subscribe here; the list lives in the current world, so each run and test starts with no listeners. Main thread for
// reports; subscribing is safe from any thread.
#include <array>
#include <string>

#include "data/ListenerList.h"
#include "engine/util/EnumNames.h"

enum class SoundTraceKind { Effect, Music };

enum class SoundTraceOutcome {
  Played,   // an effect started on an emitter
  Muted,    // the sound toggle is off: nothing loaded or played
  Missing,  // no clip of that name
  Play,     // music: the source was started
  Pause,
  UnPause,
  Stop,
  Fade
};

constexpr std::array<engine::EnumName<SoundTraceOutcome>, 8> EnumNames(SoundTraceOutcome) {
  return {{{SoundTraceOutcome::Played, "played"},
           {SoundTraceOutcome::Muted, "muted"},
           {SoundTraceOutcome::Missing, "missing"},
           {SoundTraceOutcome::Play, "play"},
           {SoundTraceOutcome::Pause, "pause"},
           {SoundTraceOutcome::UnPause, "unpause"},
           {SoundTraceOutcome::Stop, "stop"},
           {SoundTraceOutcome::Fade, "fade"}}};
}

struct SoundTraceEvent {
  SoundTraceKind kind = SoundTraceKind::Effect;
  std::string name;  // the effect's name, or the music clip's name (empty when the source holds none)
  SoundTraceOutcome outcome = SoundTraceOutcome::Played;
};

class SoundTrace {
 public:
  using Listeners = ListenerList<const SoundTraceEvent&>;

  // The current world's listeners (an empty list outside a world is never kept).
  static Listeners& listeners();
  static void Report(SoundTraceKind kind, std::string name, SoundTraceOutcome outcome);
};
