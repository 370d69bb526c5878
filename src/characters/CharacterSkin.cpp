/*
 * Dresses a character's model from skin data: shows one outfit and one hat and colours the body.
 * Index collects the attachments and body renderers from the built model, and ApplySkin works on
 * those lists, calling Index itself when they are still empty. Awake subscribes to loaded data,
 * skin changes, game states and mesh events. The model's visibility is shared between
 * OnStateChanged and OnMeshTurn, so the later of the two wins.
 */
#include "characters/CharacterSkin.h"

#include "characters/PlayerController.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "engine/render/HtmlColor.h"
#include "engine/render/ModelView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandleImpl.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/util/Log.h"

namespace {
constexpr const char* kKey = "CharacterSkin";
}  // namespace

void CharacterSkin::DescribeFields(engine::FieldList<CharacterSkin>& f) {
  f.AddCustom("character",
              [](CharacterSkin& s, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, s.character); })
      .AddCustom("mesh",
                 [](CharacterSkin& s, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, s.mesh); })
      .AddCustom("shadow",
                 [](CharacterSkin& s, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, s.shadow); })
      .AddCustom("director",
                 [](CharacterSkin& s, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, s.director); })
      .AddCustom("materials", [](CharacterSkin& s, const nlohmann::json& v) -> std::string {
        if (!v.is_object()) return "expected body colours by material name, e.g. {\"Mat_Body_Red\": \"#D9261F\"}";
        for (const auto& [name, value] : v.items()) {
          auto color = value.is_string() ? engine::HtmlColor::Parse(value.get<std::string>()) : std::nullopt;
          if (!color) return name + ": expected a colour \"#RRGGBB\"";
          // Colours are stored as they are read; the first bad entry ends the reading and its name
          // goes into the error text.
          s.materials[name] = *color;
        }
        return "";
      });
}

void CharacterSkin::Awake() {
  if (!character) character = gameObject().GetComponent<PlayerController>();
  // Loaded data triggers a fresh index, while a skin change dresses the model from the lists
  // already held. A null skin is ignored and leaves the present look.
  DataManager::OnLoaded().Subscribe(this, kKey, [this](const GameData&) { Index(); });
  BaseAsset<SkinData>::OnChanged().Subscribe(this, kKey, [this](const std::shared_ptr<SkinData>& skin, const auto&) {
    if (skin) ApplySkin(*skin);
  });
  GameStateManager::Subscribe(this, kKey,
                              [this](GameState current, GameState, const EventParam&) { OnStateChanged(current); });
  EventDispatcherExtension::RegisterListener(*this, EventID::OnMeshTurn,
                                             EventCallback::Of(this, &CharacterSkin::OnMeshTurn));
}

void CharacterSkin::Index() {
  engine::GameObject* model = mesh.get();
  if (!model) return;
  engine::ModelView* view = model->GetComponent<engine::ModelView>();
  // Returns before anything is cleared, so a model that cannot be built yet leaves the earlier
  // lists as they were.
  if (view && !view->EnsureBuilt()) return;
  outfits.clear();
  hats.clear();
  outfitDic.clear();
  hatDic.clear();
  skinMeshes.clear();
  if (view) {
    for (engine::GameObject* go : view->Attached("outfit")) outfits.push_back(go->handle());
    for (engine::GameObject* go : view->Attached("hat")) hats.push_back(go->handle());
  }
  // Skins find attachments by object name. If two share a name, the later one takes the entry;
  // both remain in the list, so ShowOnly still hides the other.
  for (auto& o : outfits) outfitDic[o->name()] = o;
  for (auto& h : hats) hatDic[h->name()] = h;
  // The body's renderers, found by their material before a skin renames it.
  for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    bool onAttachment = false;
    // Climbs from the renderer towards the model's root and stops at the first outfit or hat on
    // the way. A renderer nested inside a hat is therefore kept out of skinMeshes even if it uses
    // the body material, and does not take the skin colour.
    for (engine::Transform* t = &r->transform(); t && t != &model->transform() && !onAttachment; t = t->parent())
      for (const auto* list : {&outfits, &hats})
        for (const auto& a : *list) onAttachment = onAttachment || a.get() == &t->gameObject();
    if (!onAttachment && r->materialName == kBodyMaterial) skinMeshes.emplace_back(r);
  }
}

// Passing nullptr for shown hides the whole list, because no live object equals it. Handles whose
// object is gone are skipped.
void CharacterSkin::ShowOnly(std::vector<engine::Handle<engine::GameObject>>& all, engine::GameObject* shown) {
  for (auto& go : all)
    if (go) go->SetActive(go.get() == shown);
}

void CharacterSkin::ApplySkin(const SkinData& skin) {
  // Covers a skin that arrives before the model was indexed. One filled list is enough to count as
  // indexed.
  if (outfits.empty() && hats.empty() && skinMeshes.empty()) Index();
  // A model that is not built (no models loaded) has nothing to dress.
  if (outfits.empty() && hats.empty() && skinMeshes.empty()) return;
  const std::string outfitId = skin.outfitId.value_or("");
  const std::string hatId = skin.hatId.value_or("");
  auto outfit = outfitDic.find(outfitId);
  // An empty id and an unknown id both hide all outfits, but only the unknown one is logged. Hats
  // follow the same rule below.
  ShowOnly(outfits, outfit != outfitDic.end() ? outfit->second.get() : nullptr);
  if (outfit == outfitDic.end() && !outfitId.empty())
    engine::Log::Warning("Cannot found outfit with id '" + outfitId + "'");
  auto hat = hatDic.find(hatId);
  ShowOnly(hats, hat != hatDic.end() ? hat->second.get() : nullptr);
  if (hat == hatDic.end() && !hatId.empty()) engine::Log::Warning("Cannot found hat with id '" + hatId + "'");
  // A skin without a body material changes only the attachments; the body keeps the colour it had.
  if (!skin.bodyMat || skin.bodyMat->empty()) return;
  auto material = materials.find(*skin.bodyMat);
  if (material == materials.end()) {
    engine::Log::Warning("Cannot found material '" + *skin.bodyMat + "'");
    return;
  }
  // The skin's material name serves only as a key into materials. The renderers receive the colour
  // and keep their materialName, so a later Index still finds them by it.
  for (auto& r : skinMeshes)
    if (r) r->color = material->second;
}

void CharacterSkin::OnStateChanged(GameState current) {
  if (engine::GameObject* model = mesh.get()) {
    // Idle, LoadGame and Init show the model and LoadMain hides it. Other states leave it alone,
    // so a model hidden through OnMeshTurn stays hidden when, for example, Play begins.
    if (current == GameState::Idle || current == GameState::LoadGame || current == GameState::Init)
      model->SetActive(true);
    else if (current == GameState::LoadMain)
      model->SetActive(false);
  }
  // Unlike the model, the shadow and the director are set again on every state change: the shadow
  // is off only in GameOver and InShop, the director on only in Play.
  if (shadow) shadow->SetActive(current != GameState::GameOver && current != GameState::InShop);
  if (director) director->SetActive(current == GameState::Play);
}

void CharacterSkin::OnMeshTurn(const EventParam& param) {
  // Character::TurnMesh posts a plain bool. An event with another payload type gives null here and
  // is ignored, so the two sides must agree on the type.
  const bool* on = param.As<bool>();
  if (on && mesh) mesh->SetActive(*on);
}
