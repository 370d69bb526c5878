/*
 * Plays short effects by name. Play checks the toggle, FindClip resolves the name through a table
 * of clips decoded on first use, and PlayTemp puts the clip on an idle emitter from the pool or,
 * when none is idle, has PlayClipAt create a temporary one. Table and pool belong to the world's
 * statics, not to the component, and InitSoundObjTempList is what adds emitters to the pool here.
 */
#include "audio/SoundManager.h"

#include <filesystem>
#include <system_error>

#include "audio/MusicManager.h"
#include "audio/SoundTrace.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/BuiltInResources.h"
#include "engine/storage/FileIO.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace {
struct SoundStatics {
  engine::Handle<SoundManager> instance;
  std::map<std::string, std::shared_ptr<LazySoundClip>> allSounds;
  std::vector<SoundObj> soundObjList;
};
SoundStatics& TheSoundStatics() { return engine::World::Current().statics<SoundStatics>(); }
}  // namespace

SoundManager* SoundManager::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<SoundStatics>().instance.get() : nullptr;
}

std::map<std::string, std::shared_ptr<LazySoundClip>>& SoundManager::allSounds() { return TheSoundStatics().allSounds; }
std::vector<SoundObj>& SoundManager::soundObjList() { return TheSoundStatics().soundObjList; }

std::string SoundManager::TAG() { return instance() ? "[SoundManager] " : ""; }

void SoundManager::DescribeFields(engine::FieldList<SoundManager>& f) {
  f.Add("loadAllSoundsAtStart", &SoundManager::loadAllSoundsAtStart)
      .Add("soundPath", &SoundManager::soundPath)
      .Add("soundIntro", &SoundManager::soundIntro)
      .Add("soundVolume", &SoundManager::soundVolume)
      .Add("soundObjTempList", &SoundManager::soundObjTempList);
}

void SoundManager::Awake() { TheSoundStatics().instance = engine::Handle<SoundManager>(this); }

void SoundManager::OnDestroy() {
  SoundStatics& s = TheSoundStatics();
  // Only the manager that holds the slot clears it, so destroying an older one does not unset a
  // newer one.
  if (s.instance.get() == this) s.instance.reset();
}

void SoundManager::Start() {
  if (loadAllSoundsAtStart) LoadAllSounds("");
  if (soundToggle)
    soundToggle->onValueChanged.AddListener(this, [this](bool on) { ToggleSound(on); });
  else
    engine::Log::Warning(TAG() + " soundToggle NULL");
  // The intro needs both effects and music to be on; a missing toggle counts as on.
  if (!soundIntro.empty() && (!soundToggle || soundToggle->isOn()) && MusicManager::IsOn()) Play(soundIntro);
}

// Enters the folder's playable files in the table without decoding them. An empty path stands for
// the instance's soundPath.
void SoundManager::LoadAllSounds(const std::string& path) {
  SoundManager* self = instance();
  const std::string folder = path.empty() && self ? self->soundPath : path;
  std::error_code ec;
  if (!std::filesystem::is_directory(engine::FileIO::Join(engine::BuiltInResources::Folder(), folder), ec)) {
    engine::Log::Error("[LoadAllSounds] " + folder + " is not correct!?");
    return;
  }
  auto& sounds = allSounds();
  for (const std::string& resource : engine::BuiltInResources::List(folder)) {
    const std::string file = LazySoundClip::FindResourceFile(resource);
    if (file.empty()) continue;
    const std::string name = resource.substr(resource.rfind('/') + 1);
    // An existing entry is kept, since it may already hold decoded samples; of two resources with
    // the same last name the first one listed wins.
    if (!sounds.count(name)) sounds[name] = std::make_shared<LazySoundClip>(name, file);
  }
}

// A name missing from the table is looked for under soundPath and added, so effects can be played
// even if LoadAllSounds has not run.
std::shared_ptr<const engine::AudioClip> SoundManager::FindClip(const std::string& fileName) {
  auto& sounds = allSounds();
  auto it = sounds.find(fileName);
  if (it == sounds.end()) {
    const std::string file = LazySoundClip::FindResourceFile(soundPath + "/" + fileName);
    if (file.empty()) return nullptr;
    it = sounds.emplace(fileName, std::make_shared<LazySoundClip>(fileName, file)).first;
  }
  auto clip = it->second->Get();
  if (!clip) sounds.erase(it);  // an unreadable file is looked for again next time
  return clip;
}

void SoundManager::Play(const std::string& fileName) {
  SoundManager* self = instance();
  if (!self || fileName.empty()) return;
  // Checked before the lookup, so a muted effect is traced but neither searched for nor decoded.
  if (self->soundToggle && !self->soundToggle->isOn()) {
    SoundTrace::Report(SoundTraceKind::Effect, fileName, SoundTraceOutcome::Muted);
    return;
  }
  auto clip = self->FindClip(fileName);
  if (!clip) {
    SoundTrace::Report(SoundTraceKind::Effect, fileName, SoundTraceOutcome::Missing);
    engine::Log::Warning(TAG() + " There is no sound file with the name [" + fileName +
                         "] in any of the Resources folders.\n Check that the spelling of the fileName (without the "
                         "extension) is correct or if the file exists in under a Resources folder");
    return;
  }
  SoundTrace::Report(SoundTraceKind::Effect, fileName, SoundTraceOutcome::Played);
  self->PlayTemp(clip);
}

void SoundManager::ToggleSound(bool isOn) {
  // Only switching on is answered with a click, which goes through Play and so obeys the toggle
  // itself.
  if (isOn) Play("sfx_click");
}

engine::GameObject& SoundManager::EmitterParent() { return parrentTransform ? *parrentTransform : gameObject(); }

// Prefers an idle emitter that already holds this clip, then any idle one, then a temporary one.
// Emitters still playing are not reused, so an effect played twice in quick succession overlaps
// instead of cutting itself off.
void SoundManager::PlayTemp(const std::shared_ptr<const engine::AudioClip>& clip, bool setPos, glm::vec3 pos) {
  if (!clip) return;
  SoundObj* free = nullptr;
  for (SoundObj& obj : soundObjList())
    if (obj.aSource && !obj.aSource->isPlaying() && obj.aSource->clip == clip) {
      free = &obj;
      break;
    }
  if (!free)
    for (SoundObj& obj : soundObjList())
      if (obj.aSource && !obj.aSource->isPlaying()) {
        free = &obj;
        break;
      }
  if (!free) {
    PlayClipAt(clip, setPos, pos);
    return;
  }
  if (setPos) free->gameObject->transform().SetPosition(pos);
  free->aSource->clip = clip;
  free->aSource->SetLoop(false);
  free->aSource->SetVolume(soundVolume);
  free->aSource->Play();
}

// The new emitter is not put in the pool, so PlayTemp cannot pick one that is due to be destroyed.
void SoundManager::PlayClipAt(const std::shared_ptr<const engine::AudioClip>& clip, bool setPos, glm::vec3 pos) {
  if (!clip) return;
  SoundObj temp("TempAudio - " + clip->name(), EmitterParent());
  if (setPos) temp.gameObject->transform().SetPosition(pos);
  temp.aSource->clip = clip;
  temp.aSource->SetVolume(soundVolume);
  temp.aSource->Play();
  // Sound runs on the real clock, so the emitter goes after the clip's length in real time.
  engine::World& w = world();
  w.tweens()
      .DelayedCall(clip->length(),
                   [object = temp.gameObject, &w] {
                     // Tested first because the emitter may have been destroyed before the delay
                     // ran out, for instance along with its parent.
                     if (object) w.Destroy(*object);
                   })
      .SetUpdate(true)
      .SetLink(temp.gameObject);
}

// Each call adds to the pool without clearing it: with soundObjTempList at 4, two calls leave 8
// emitters. Zero or less adds none.
void SoundManager::InitSoundObjTempList() {
  for (int i = 0; i < soundObjTempList; ++i) soundObjList().emplace_back("SoundObj", EmitterParent());
}

void SoundManager::TestComboSound() {
  // The names are copied first because Play can erase an unreadable clip from the table or add to
  // it, and erasing the current entry would break a loop running over the table itself.
  std::vector<std::string> names;
  for (const auto& [name, clip] : allSounds()) names.push_back(name);
  for (const std::string& name : names) Play(name);
}
