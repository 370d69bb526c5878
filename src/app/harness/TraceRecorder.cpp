/*
 * Listens to the game's state, event, sound and panel notifications and to the log, and writes
 * each as a line of JSON through Emit. Start attaches the listeners and the log sink once; from
 * then on, callbacks write straight to the output. Log lines from other threads are the exception:
 * they wait in a locked list until EndFrame or the destructor writes them. The destructor detaches
 * from the log and the listeners before it writes what is left.
 */
#include "app/harness/TraceRecorder.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "ads/AdsManager.h"
#include "app/harness/TraceJson.h"
#include "audio/SoundTrace.h"
#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "core/GameStateManager.h"
#include "data/RemoteServices.h"
#include "engine/scene/World.h"
#include "engine/util/AnalyticsSink.h"
#include "engine/util/EnumNames.h"
#include "ui/PanelTrace.h"

namespace {

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  return "info";
}

TraceRecorder::Json AnalyticsValue(const engine::AnalyticsValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return TraceJson::Number(*d);
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  // std::get throws on any other alternative, so a new kind of value needs its own branch above
  // this.
  return std::get<std::string>(value);
}

// The analytics event a log line announces: every sink logs an event as it sends it, so the newest event of the sink
// that sent it reads the same as the line.
const engine::AnalyticsEvent* AnalyticsEventOf(const std::string& text) {
  // rfind from position 0 can only match at the start, so this is a prefix test that spares
  // ordinary log lines the search below.
  if (text.rfind("event ", 0) != 0) return nullptr;
  for (const engine::AnalyticsSink* sink :
       {&RemoteServices::analytics(), &AdsManager::analytics(), &AdsManager::attribution()}) {
    if (!sink->sent().empty() && engine::AnalyticsSink::Describe(sink->sent().back()) == text)
      return &sink->sent().back();
  }
  return nullptr;
}

}  // namespace

// Whichever thread constructs the recorder counts as the main one in Write.
TraceRecorder::TraceRecorder(engine::World& world) : System(world), mainThread_(std::this_thread::get_id()) {}

TraceRecorder::~TraceRecorder() {
  if (sinkPushed_) engine::Log::RemoveSink(*this);
  Close();  // no more listener calls into a half-destroyed recorder
  WritePending();
  Flush();
}

std::string TraceRecorder::Open(const std::string& path) {
  // Binary mode keeps "\n" as it is on every platform, and an earlier trace at this path is
  // overwritten.
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) return "cannot write the trace file " + path;
  Start(std::move(file));
  return "";
}

void TraceRecorder::Start(std::unique_ptr<std::ostream> out) {
  // A second Start only swaps the output; listening again would write everything twice.
  const bool listening = out_ != nullptr;
  out_ = std::move(out);
  if (!listening) Listen();
}

void TraceRecorder::Flush() {
  if (out_) out_->flush();
}

void TraceRecorder::Listen() {
  // The starting scale is the baseline, so only later changes are reported.
  lastTimeScale_ = world().time().timeScale();
  GameStateManager::Subscribe(this, "trace", [this](GameState current, GameState last, const EventParam& data) {
    Emit("state",
         {{"state", GameStateName(current)}, {"last", GameStateName(last)}, {"data", TraceJson::StateData(data)}});
  });
  EventDispatcher::postObservers().Subscribe(this, "trace", [this](int id, const EventParam& param) {
    Emit("event", {{"id", EventIDName(static_cast<EventID>(id))}, {"payload", TraceJson::Payload(param)}});
  });
  SoundTrace::listeners().Subscribe(this, "trace", [this](const SoundTraceEvent& e) {
    if (e.kind == SoundTraceKind::Effect) {
      Json fields = {{"name", e.name}};
      // Effects name their outcome only when it is not Played, while music lines always carry it.
      if (e.outcome != SoundTraceOutcome::Played) fields["outcome"] = engine::EnumToString(e.outcome);
      Emit("sound", std::move(fields));
    } else {
      Json fields = {{"music", engine::EnumToString(e.outcome)}};
      if (!e.name.empty()) fields["clip"] = e.name;
      Emit("sound", std::move(fields));
    }
  });
  PanelTrace::listeners().Subscribe(this, "trace", [this](const std::string& panel, UIAnimStatus status) {
    Emit("ui", {{"panel", panel}, {"status", engine::EnumToString(status)}});
  });
  engine::Log::PushSink(*this);
  sinkPushed_ = true;
}

void TraceRecorder::Emit(const char* kind, Json fields) {
  if (!out_) return;
  const engine::Time& time = world().time();
  // A count of 5 is written as frame 4; before the first frame the count of 0 stays 0 instead of
  // becoming -1.
  Json line = {{"f", std::max(0, time.frameCount() - 1)},
               {"t", TraceJson::Number(time.timeAsDouble())},
               {"rt", TraceJson::Number(time.unscaledTimeAsDouble())},
               {"ev", kind}};
  // The caller's fields follow the four common ones. Bytes that are not valid UTF-8 are replaced
  // in the dump, because the default handler would throw on them.
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void TraceRecorder::Write(engine::LogLevel level, std::string_view text) {
  // Lower sinks get the line first and on the calling thread, even when the trace itself has to
  // wait.
  engine::Log::WriteBelow(*this, level, text);
  if (std::this_thread::get_id() != mainThread_) {
    std::lock_guard<std::mutex> guard(pendingLock_);
    pending_.push_back({level, std::string(text)});
    return;
  }
  LogLine(level, std::string(text));
}

void TraceRecorder::LogLine(engine::LogLevel level, const std::string& text) {
  if (level == engine::LogLevel::Info) {
    // An analytics line gives two trace lines: the structured event, then the plain log text.
    if (const engine::AnalyticsEvent* event = AnalyticsEventOf(text)) {
      Json values = Json::object();
      for (const auto& [key, value] : event->values) values[key] = AnalyticsValue(value);
      Emit("analytics", {{"name", event->name}, {"values", std::move(values)}});
    }
  }
  Emit("log", {{"text", text}, {"level", LevelName(level)}});
}

void TraceRecorder::WritePending() {
  std::vector<PendingLine> lines;
  {
    // The lock is held only for the swap, so other threads can keep logging while the lines are
    // written. They carry the frame and time of this moment, not of when they were logged.
    std::lock_guard<std::mutex> guard(pendingLock_);
    lines.swap(pending_);
  }
  for (const PendingLine& line : lines) Emit("log", {{"text", line.text}, {"level", LevelName(line.level)}});
}

void TraceRecorder::EndFrame() {
  if (!out_) return;
  WritePending();
  const float scale = world().time().timeScale();
  if (scale != lastTimeScale_) {
    lastTimeScale_ = scale;
    Emit("timescale", {{"value", TraceJson::Number(scale)}});
  }
}
