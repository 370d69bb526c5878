#pragma once
// Plays the game's short effects by name: "sfx_click" is the clip "Sounds/sfx_click" of the built-in resources. At
// start the "Sounds" folder is listed (names only: a clip is decoded the first time it is played); a name not listed
// is looked up on first use. Each effect plays once on a free emitter or on a temporary one that goes when the clip
// ends. The sound toggle switches effects off. Every request is reported to SoundTrace. Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/LazySoundClip.h"
#include "audio/SoundObj.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Toggle.h"

class SoundManager : public engine::ComponentT<SoundManager> {
 public:
  bool loadAllSoundsAtStart = true;
  std::string soundPath = "Sounds";
  std::string soundIntro = "sfx_intro";
  float soundVolume = 0.65f;
  engine::Handle<engine::Toggle> soundToggle;  // may be absent: effects then always play
  int soundObjTempList = 10;
  engine::Handle<engine::GameObject> parrentTransform;  // parent of the emitters; this object when unset

  static SoundManager* instance();
  // Name to clip, filled as the folder is listed and effects are looked up; never emptied while the game runs.
  static std::map<std::string, std::shared_ptr<LazySoundClip>>& allSounds();
  static std::vector<SoundObj>& soundObjList();
  // "[SoundManager] ", or "" without an instance.
  static std::string TAG();

  // Plays the named effect once (nothing when there is no instance, the name is empty or the toggle is off).
  static void Play(const std::string& fileName);
  void UIPlay(const std::string& fileName) { Play(fileName); }
  // Lists every clip directly in the resource folder `path` (soundPath when empty) into allSounds, keeping those
  // already there. An error line when the folder does not exist.
  static void LoadAllSounds(const std::string& path = "");
  void ToggleSound(bool isOn);
  void PlayTemp(const std::shared_ptr<const engine::AudioClip>& clip, bool setPos = false, glm::vec3 pos = {});
  void PlayClipAt(const std::shared_ptr<const engine::AudioClip>& clip, bool setPos = false, glm::vec3 pos = {});
  void InitSoundObjTempList();
  void TestComboSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<SoundManager>& f);

 private:
  engine::GameObject& EmitterParent();
  // The clip of an effect, decoded now if needed; nullptr when there is none.
  std::shared_ptr<const engine::AudioClip> FindClip(const std::string& fileName);
};
