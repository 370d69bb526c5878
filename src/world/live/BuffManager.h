#pragma once
// The stage's timed item effects: one BuffData per item that lasts (authored in its template), started by the item's
// click (the click carries its own id), stepped once per frame on the game clock, so a paused game, the open map and
// an advert stop every buff. Others ask IsActive when they need to know, or listen to the buff events.
#include <cstddef>
#include <map>
#include <vector>

#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "world/live/BuffData.h"

class BuffManager : public engine::ComponentT<BuffManager> {
 public:
  static constexpr const char* kTemplateName = "BuffManager";  // templates/BuffManager.json

  std::vector<BuffData> buffes;
  // Each buff's place in `buffes` by its click id; filled when the manager starts.
  std::map<EventID, std::size_t> DicBuffesByEventID;

  static BuffManager* instance();

  // Before a stage is built: the add-time buff lasts as long as one use adds to the mode's timer (when that is at
  // least a second; else its authored duration), and every buff ends.
  void DoInit(GameMode gameMode);
  // Starts (or restarts) the buff of that click; an id without a buff is an error.
  void DoActive(EventID eventID);
  // True while the buff of that click runs; false for clicks without a buff.
  bool IsActive(EventID eventID) const;
  // Ends every buff (each announces its end).
  void ResetAll();

  const BuffData* Find(EventID eventID) const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<BuffManager>& f);

 private:
  void FillDictionary();
  void OnItemClick(const EventParam& param);
  // The click ids of the buffs, each once, in the order of `buffes`.
  std::vector<EventID> ClickIds() const;

  // The durations as authored, so a normal stage after a timed one gets back the add-time buff's own duration.
  std::vector<float> authoredTimes_;
};
