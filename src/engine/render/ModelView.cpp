/*
 * Turns a template's JSON fields into a model name, slot colours and attachments, then builds them
 * as objects under the component's game object. The field readers return an error text, with an
 * empty string meaning success, and their callers prefix it with the slot or index where it arose.
 * EnsureBuilt does its work at most once from what the readers stored, and records a handle for an
 * attachment it has built, which Attached later filters by group.
 */
#include "engine/render/ModelView.h"

#include "engine/render/HtmlColor.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::string ReadColor(const nlohmann::json& v, glm::vec4& out) {
  if (v.is_string()) {
    if (auto c = HtmlColor::Parse(v.get<std::string>())) {
      out = *c;
      return "";
    }
    return "'" + v.get<std::string>() + "' is no colour";
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return "expected \"#RRGGBB\" or [r, g, b]";
  // Alpha starts at 1, so a three-number colour is opaque: [1, 0.5, 0] gives (1, 0.5, 0, 1).
  out = glm::vec4(1.f);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return "colour components are numbers from 0 to 1";
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return "";
}

std::string ReadAttachment(const nlohmann::json& v, ModelView::Attachment& out) {
  if (!v.is_object()) return "expected {\"anchor\": ..., \"model\": ...}";
  for (const auto& [key, value] : v.items()) {
    if (key == "active") {
      if (!value.is_boolean()) return "active: expected true or false";
      out.active = value.get<bool>();
      continue;
    }
    // The remaining fields are all texts, so the key only picks which member to fill; null marks
    // an unknown key, which is rejected rather than ignored.
    std::string* field = key == "anchor"  ? &out.anchor
                         : key == "model" ? &out.model
                         : key == "name"  ? &out.name
                         : key == "group" ? &out.group
                                          : nullptr;
    if (!field) return "unknown field '" + key + "' (expected anchor, model, name, group or active)";
    if (!value.is_string()) return key + ": expected a text";
    *field = value.get<std::string>();
  }
  // Checked after the loop because keys may come in any order; a missing key and an empty text
  // look the same here.
  if (out.anchor.empty() || out.model.empty()) return "an attachment names its anchor and its model";
  return "";
}

}  // namespace

void ModelView::DescribeFields(FieldList<ModelView>& f) {
  f.Add("model", &ModelView::model)
      .AddCustom("colors",
                 [](ModelView& view, const nlohmann::json& v) -> std::string {
                   if (!v.is_object()) return "expected colours by slot, e.g. {\"primary\": \"#3366E6\"}";
                   for (const auto& [slot, value] : v.items()) {
                     glm::vec4 c;
                     if (std::string error = ReadColor(value, c); !error.empty()) return slot + ": " + error;
                     view.colors[slot] = c;
                   }
                   return "";
                 })
      .AddCustom("attachments", [](ModelView& view, const nlohmann::json& v) -> std::string {
        if (!v.is_array()) return "expected a list of attachments";
        for (size_t i = 0; i < v.size(); ++i) {
          Attachment a;
          if (std::string error = ReadAttachment(v[i], a); !error.empty())
            return "[" + std::to_string(i) + "]: " + error;
          view.attachments.push_back(std::move(a));
        }
        return "";
      });
}

bool ModelView::EnsureBuilt() {
  if (built_ || tried_) return built_;
  // Set before any check can fail, so a failed attempt is not repeated and its error is logged
  // once, however often EnsureBuilt is called.
  tried_ = true;
  const ModelLibrary& library = ModelLibrary::Of(world());
  if (library.size() == 0) return false;
  const ModelDefinition* definition = library.Find(model);
  if (!definition) {
    Log::Error("[Model] " + gameObject().name() + ": no model '" + model + "' (models/" + model + ".json)");
    return false;
  }
  ModelBuilder::BuildParts(world(), *definition, gameObject(), colors);
  for (const Attachment& a : attachments) {
    // The model's parts must already be built, since the anchor is looked up from this object. A
    // bad attachment is logged and skipped, and the model still counts as built.
    GameObject* anchor = ModelBuilder::FindPart(gameObject(), a.anchor);
    const ModelDefinition* attached = library.Find(a.model);
    if (!anchor || !attached) {
      Log::Error("[Model] " + gameObject().name() + ": cannot attach '" + a.model + "' at '" + a.anchor + "' (" +
                 (anchor ? "no such model" : "model '" + model + "' has no such anchor") + ")");
      continue;
    }
    GameObject& go = ModelBuilder::Build(world(), *attached, anchor, {}, a.name);
    go.SetActive(a.active);
    attached_.emplace_back(a.group, go.handle());
  }
  built_ = true;
  return true;
}

std::vector<GameObject*> ModelView::Attached(const std::string& group) const {
  std::vector<GameObject*> out;
  for (const auto& [g, handle] : attached_)
    if (g == group)
      if (GameObject* go = handle.get()) out.push_back(go);
  return out;
}

}  // namespace engine
