#pragma once
// The overhead HUD of an NPC on a world-space canvas that rides above it and faces the game camera: the progress
// ring with its icon while it works, searches or is frightened, the emoji bubble, and the attack button shown while
// the impostor is in reach (a tap posts OnUIAttackClick with the NPC, so the impostor attacks this one). Templates
// may author the widgets; a HUD without them builds its own default layout when created.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/EventParam.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

class HUDCharacter : public engine::ComponentT<HUDCharacter> {
 public:
  static constexpr float kEjectionEmojiTime = 2.f;
  static constexpr float kMinEmojiTime = 1.f;

  engine::Handle<Character> character;  // the parent's character when unset
  std::string cameraTag = "MainCamera";
  engine::Handle<engine::GameObject> cameraGO;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::GameObject> gfx;
  engine::Handle<engine::Image> imgProcess;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Image> imgEmoji;
  float emojiTime = 3.f;
  std::vector<engine::Sprite> emojiIcons;
  engine::Handle<engine::Button> btnAttack;
  engine::Sprite scareIcon;
  engine::Sprite researchIcon;
  std::vector<engine::Sprite> workIcons;
  std::map<std::string, engine::Sprite> workIconDic;

  // Hides the bubble, or shows it with `sprite` (a random one of the emoji when empty) for `time` seconds of real
  // time; a newer call replaces the pending hide.
  void EnableEmoji(bool enable, float time = 0.f, const engine::Sprite& sprite = {});

  bool attackShown() const;
  bool emojiShown() const;
  bool progressShown() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void DescribeFields(engine::FieldList<HUDCharacter>& f);

 private:
  void BuildDefaultLayout();
  void FindCamera();
  bool Names(const EventParam& param) const;
  bool OwnState(const EventParam& param) const;
  bool Alive() const;
  bool Frightened() const;
  void ShowAttack(bool show);
  void ShowProgress(bool show, const engine::Sprite& icon = {});
  void SetIcon(const engine::Sprite& icon);

  template <class F>
  void ForEachListener(F&& each);
  void OnPlayerInSide(const EventParam& param);
  void OnPlayerOutSide(const EventParam& param);
  void OnLightOff(const EventParam& param);
  void OnEnemyDie(const EventParam& param);
  void OnStateEnter(const EventParam& param);
  void OnStateUpdate(const EventParam& param);
  void OnStateExit(const EventParam& param);

  // Which emoji or work icon shows, and for how long, draws from a seeded stream of its own: what the HUD looks like
  // must never shift the draws the game's decisions take from the world's source (same seed, same game).
  static constexpr std::uint64_t kLooksSeed = 0x48554443ull;
  engine::Random looks_{kLooksSeed};
};
