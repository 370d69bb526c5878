/*
 * Reads the buffs from JSON, listens for each one's item click and steps the running ones every
 * frame. A click goes through OnItemClick and DoActive, which looks up the buff's index in
 * DicBuffesByEventID and starts it; LateUpdate then carries it on until BuffData ends it. The
 * index map and authoredTimes_ mirror the buffes list by position, so after a change to that list
 * FillDictionary has to run again before clicks or DoInit rely on them.
 */
#include "world/live/BuffManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/EventDispatcher.h"
#include "core/ManagerInstance.h"
#include "data/GameConfig.h"
#include "engine/util/Log.h"
#include "npc/NpcConfig.h"
#include "world/live/ItemEvents.h"

namespace {

// Returns an empty string on success, else a message that starts with the entry's index, such as
// "[2].totalTime: ...".
std::string ReadBuffs(BuffManager& manager, const nlohmann::json& v) {
  if (!v.is_array()) return "expected an array of buffs";
  std::vector<BuffData> read;
  for (size_t i = 0; i < v.size(); ++i) {
    const nlohmann::json& entry = v[i];
    const std::string where = "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("eventOn") || !entry["eventOn"].is_string())
      return where + ": expected an object with \"eventOn\" naming an item click";
    BuffData buff;
    if (std::string problem = ItemEvents::Read(entry["eventOn"].get<std::string>(), buff.eventOn); !problem.empty())
      return where + ".eventOn: " + problem;
    for (const BuffData& other : read)
      if (other.eventOn == buff.eventOn)
        return where + ".eventOn: a second buff for " + EventIDName(buff.eventOn) + " (each item has at most one)";
    if (entry.contains("totalTime")) {
      const nlohmann::json& time = entry["totalTime"];
      if (!time.is_number() || time.get<float>() <= 0.f) return where + ".totalTime: expected seconds above 0";
      buff.totalTime = time.get<float>();
    }
    read.push_back(buff);
  }
  // Assigned once the whole array has passed, so a bad entry leaves the manager's earlier list as
  // it was.
  manager.buffes = std::move(read);
  return "";
}

}  // namespace

void BuffManager::DescribeFields(engine::FieldList<BuffManager>& f) { f.AddCustom("buffes", ReadBuffs); }

BuffManager* BuffManager::instance() { return ManagerInstance<BuffManager>::Get(); }

void BuffManager::Awake() { ManagerInstance<BuffManager>::Publish(*this); }

void BuffManager::OnDestroy() { ManagerInstance<BuffManager>::Withdraw(*this); }

std::vector<EventID> BuffManager::ClickIds() const {
  std::vector<EventID> ids;
  // Duplicates are dropped so that one click calls OnItemClick once, even when buffes was filled
  // in code without the check in ReadBuffs.
  for (const BuffData& buff : buffes)
    if (std::find(ids.begin(), ids.end(), buff.eventOn) == ids.end()) ids.push_back(buff.eventOn);
  return ids;
}

void BuffManager::OnEnable() {
  for (EventID id : ClickIds())
    EventDispatcherExtension::RegisterListener(*this, id, EventCallback::Of(this, &BuffManager::OnItemClick));
}

void BuffManager::OnDisable() {
  // The ids are worked out anew, so the eventOn values must stay the same between OnEnable and
  // OnDisable for the removals to match the registrations.
  for (EventID id : ClickIds())
    EventDispatcherExtension::RemoveListener(*this, id, EventCallback::Of(this, &BuffManager::OnItemClick));
}

void BuffManager::Start() { FillDictionary(); }

void BuffManager::FillDictionary() {
  authoredTimes_.clear();
  for (const BuffData& buff : buffes) authoredTimes_.push_back(buff.totalTime);
  DicBuffesByEventID.clear();
  for (std::size_t i = 0; i < buffes.size(); ++i) {
    // emplace keeps the first entry for a key, so the earlier buff wins and the later one can't be
    // started by its click.
    if (!DicBuffesByEventID.emplace(buffes[i].eventOn, i).second)
      engine::Log::Error(std::string("[Buff] ") + name() + ": a second buff for " + EventIDName(buffes[i].eventOn) +
                         " is left out");
  }
}

void BuffManager::LateUpdate() {
  const float dt = world().time().deltaTime();
  // By index: a listener of the buff events may start or end buffs while this runs.
  for (std::size_t i = 0; i < buffes.size(); ++i)
    if (buffes[i].active) buffes[i].DoUpdate(dt);
}

void BuffManager::OnItemClick(const EventParam& param) {
  const EventID* id = param.As<EventID>();
  if (!id) throw std::invalid_argument("[Buff] an item click must carry its own EventID");
  DoActive(*id);
}

const BuffData* BuffManager::Find(EventID eventID) const {
  auto it = DicBuffesByEventID.find(eventID);
  // The bounds test covers a buffes list that became shorter after the map was filled.
  return it == DicBuffesByEventID.end() || it->second >= buffes.size() ? nullptr : &buffes[it->second];
}

void BuffManager::DoActive(EventID eventID) {
  auto it = DicBuffesByEventID.find(eventID);
  if (it == DicBuffesByEventID.end() || it->second >= buffes.size())
    throw std::runtime_error(std::string("Cannot found buff '") + EventIDName(eventID) + "'");
  buffes[it->second].Acite();
}

bool BuffManager::IsActive(EventID eventID) const {
  const BuffData* buff = Find(eventID);
  return buff && buff->active;
}

void BuffManager::ResetAll() {
  for (std::size_t i = 0; i < buffes.size(); ++i) buffes[i].Deactive();
}

void BuffManager::DoInit(GameMode gameMode) {
  GameConfig& config = NpcConfig::Get();
  int a = 0, b = 0;
  if (gameMode == GameMode::Crazy) {
    a = config.timeCrazyMode();
    b = config.timeCrazyModeScale();
  } else if (gameMode == GameMode::Gold) {
    a = config.timeCoinMode();
    b = config.timeCoinModeScale();
  }
  // With 5 and 2 the buff lasts 10 s. Modes other than Crazy and Gold leave both at 0, so added is
  // 0 and the authored time comes back.
  const int added = a * b;
  // Before Start has run, authoredTimes_ is still empty; filling it here keeps authoredTimes_[i]
  // in range.
  if (authoredTimes_.size() != buffes.size()) FillDictionary();
  for (std::size_t i = 0; i < buffes.size(); ++i) {
    if (buffes[i].eventOn == EventID::OnUIAddTimeClick)
      buffes[i].totalTime = added >= 1 ? static_cast<float>(added) : authoredTimes_[i];
    buffes[i].Deactive();
  }
}
