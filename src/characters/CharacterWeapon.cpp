/*
 * Keeps at most one of the model's weapon objects active, following the weapon asset's change
 * notice. Index gathers the objects the ModelView attached under "weapon", and ShowWeapon hides
 * them all before activating the one whose name equals the id. The data-loaded notice, subscribed
 * in Awake, rebuilds that list, while weapon changes are heard only between OnEnable and
 * OnDisable.
 */
#include "characters/CharacterWeapon.h"

#include "characters/PlayerController.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "engine/render/ModelView.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/util/Log.h"

namespace {
constexpr const char* kWeaponKey = "CharacterWeapon";
}  // namespace

void CharacterWeapon::DescribeFields(engine::FieldList<CharacterWeapon>& f) {
  f.AddCustom("character", [](CharacterWeapon& w, const nlohmann::json& v) {
     return engine::TemplateRefs::Read(v, w.character);
   }).AddCustom("mesh", [](CharacterWeapon& w, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, w.mesh);
  });
}

void CharacterWeapon::Awake() {
  if (!character) character = gameObject().GetComponent<PlayerController>();
  DataManager::OnLoaded().Subscribe(this, kWeaponKey, [this](const GameData&) { Index(); });
}

void CharacterWeapon::OnEnable() {
  BaseAsset<WeaponData>::OnChanged().Subscribe(this, kWeaponKey,
                                               [this](const std::shared_ptr<WeaponData>& weapon, const auto&) {
                                                 // An empty selection leaves the weapon shown so far
                                                 // in place.
                                                 if (!weapon) return;
                                                 ShowWeapon(*weapon);
                                                 if (GameStateManager::CurrentState() == GameState::InShop && character)
                                                   character->DoPreviewAttack(weapon->attackData);
                                               });
}

void CharacterWeapon::OnDisable() { BaseAsset<WeaponData>::OnChanged().Unsubscribe(this, kWeaponKey); }

void CharacterWeapon::Index() {
  engine::GameObject* model = mesh.get();
  auto* view = model ? model->GetComponent<engine::ModelView>() : nullptr;
  // Leaving before the clears keeps the earlier lists when the model cannot be built.
  if (!view || !view->EnsureBuilt()) return;
  weapons.clear();
  allWeapons.clear();
  for (engine::GameObject* go : view->Attached("weapon")) {
    weapons.push_back(go->handle());
    // If two objects share a name, the later one takes the map entry; both stay in `weapons`, so
    // both still get hidden.
    allWeapons[go->name()] = go->handle();
  }
}

void CharacterWeapon::ShowWeapon(const WeaponData& weapon) {
  // Covers a weapon asked for before the data-loaded notice has filled the lists.
  if (weapons.empty()) Index();
  if (weapons.empty()) return;  // no model built: nothing to hold
  for (auto& go : weapons)
    if (go) go->SetActive(false);
  // A record without an id becomes "", which ends in the warning below with every weapon already
  // hidden.
  const std::string id = weapon.weaponId.value_or("");
  auto it = allWeapons.find(id);
  if (id.empty() || it == allWeapons.end() || !it->second) {
    engine::Log::Warning("Cannot found weapon with id '" + id + "'");
    return;
  }
  it->second->SetActive(true);
}
