#pragma once
// A run's trace: one JSON object per line, in the order things happen, of every state change, bus event, sound and
// music request, log line, analytics event, panel status change and time-scale change (docs/trace-format.md). Each
// line starts with the frame index, the game time and the unscaled time, so a headless run's trace depends only on
// the seed, the save and the input. Lives in the world as a system (created before the main scene, so it hears the
// start-up) and sits on top of the log's sink stack while it records, passing every line on below.
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ListenerOwner.h"
#include "engine/scene/System.h"
#include "engine/util/Log.h"

class TraceRecorder final : public engine::System, public engine::LogSink, public engine::ListenerScope {
 public:
  using Json = nlohmann::ordered_json;

  explicit TraceRecorder(engine::World& world);
  ~TraceRecorder() override;

  // Opens `path` for writing and starts recording; "" when it is open, else why not.
  std::string Open(const std::string& path);
  // Starts recording into `out` (tests).
  void Start(std::unique_ptr<std::ostream> out);
  bool recording() const { return out_ != nullptr; }
  // Writes what is buffered to the output.
  void Flush();

  // Lines logged by other threads wait here for the main thread; the time scale is compared once a frame, after
  // everything of the frame has run (a change takes effect from the next frame).
  void EndFrame() override;
  void Write(engine::LogLevel level, std::string_view text) override;

 private:
  struct PendingLine {
    engine::LogLevel level;
    std::string text;
  };
  void Listen();
  void Emit(const char* kind, Json fields);
  void LogLine(engine::LogLevel level, const std::string& text);
  void WritePending();

  std::unique_ptr<std::ostream> out_;
  bool sinkPushed_ = false;
  float lastTimeScale_ = 1.f;
  std::thread::id mainThread_;
  std::mutex pendingLock_;
  std::vector<PendingLine> pending_;
};
