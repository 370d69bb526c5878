/*
 * Turns the JSON text of a model file into a ModelDefinition, or into a list of problems. Parse
 * checks the top level and lets a ModelParser fill the model section by section, while the shared
 * reader records and counts failures. Most checks carry on after a failure so that one run reports
 * as many problems as it can, and Parse drops the model at the end if there was even one. Colours
 * are read before parts and parts before anchors, because later sections look up names from
 * earlier ones.
 */
#include "engine/render/ModelReader.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/render/ContentFieldReader.h"
#include "engine/render/HtmlColor.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The shapes a model may use; quads and discs are the renderer's own (sprites, shadow blobs).
constexpr std::pair<const char*, PrimitiveMesh> kShapes[] = {
    {"box", PrimitiveMesh::Box},         {"plane", PrimitiveMesh::Plane},       {"sphere", PrimitiveMesh::Sphere},
    {"capsule", PrimitiveMesh::Capsule}, {"cylinder", PrimitiveMesh::Cylinder}, {"cone", PrimitiveMesh::Cone},
};
// Worded by hand for the error message, so a shape added to kShapes has to be added here too.
constexpr const char* kShapeList = "box, plane, sphere, capsule, cylinder or cone";
// Fields that only mean something on a part with a shape.
constexpr const char* kShapeFields[] = {"center",   "shapeRotation", "size",   "color",
                                        "material", "unlit",         "detail", "shadowBlob"};

using Reader = ContentFieldReader;

// Keeps references only, so the model and the reader must outlive it. The half-filled model
// doubles as the lookup table for slots, parents and names already taken.
class ModelParser {
 public:
  ModelParser(ModelDefinition& model, Reader& reader) : model_(model), r_(reader) {}

  void Colors(const Json& colors) {
    if (!colors.is_object()) {
      r_.Fail("colors", "expected an object of colour slots, e.g. {\"primary\": \"#D92619\"}");
      return;
    }
    for (const auto& [slot, value] : colors.items()) {
      glm::vec4 c;
      if (slot.empty())
        r_.Fail("colors", "a colour slot needs a name");
      else if (r_.Color(value, "colors." + slot, c))
        model_.colors.emplace_back(slot, c);
    }
  }

  void Entries(const Json& list, const char* key, bool anchors) {
    if (!list.is_array()) {
      r_.Fail(key, anchors ? "expected a list of anchors" : "expected a list of parts");
      return;
    }
    // Names each entry by its zero-based position, so problems in the third part are reported
    // under "parts[2]".
    for (size_t i = 0; i < list.size(); ++i) Entry(list[i], std::string(key) + "[" + std::to_string(i) + "]", anchors);
  }

 private:
  void Entry(const Json& v, const std::string& where, bool anchor) {
    if (!v.is_object()) {
      r_.Fail(where, "expected an object");
      return;
    }
    if (anchor)
      r_.Fields(v, where, {"name", "parent", "pivot", "rotation"});
    else
      r_.Fields(v, where,
                {"name", "parent", "pivot", "rotation", "shape", "center", "shapeRotation", "size", "color", "material",
                 "unlit", "detail", "shadowBlob"});
    ModelPart part;
    part.anchor = anchor;
    // Without a usable name nothing is added, so a later entry naming this one as its parent is
    // reported as well.
    if (!Name(v, where, part.name)) return;
    // This entry is not in the model yet, so the lookup finds earlier ones only, which rules out
    // cycles and gives ModelBuilder its parents-first order. A part under the root leaves the
    // field out: no stored name is empty, so an empty parent would not be found.
    if (auto it = v.find("parent"); it != v.end() && r_.Text(*it, where + ".parent", part.parent)) {
      if (part.parent == part.name)
        r_.Fail(where + ".parent", "a part cannot be its own parent");
      else if (!model_.FindPart(part.parent))
        r_.Fail(where + ".parent", "no part '" + part.parent + "' before this one (parents come first)");
    }
    if (auto it = v.find("pivot"); it != v.end()) r_.Vector(*it, where + ".pivot", part.pivot);
    if (auto it = v.find("rotation"); it != v.end()) r_.Vector(*it, where + ".rotation", part.rotation);
    if (!anchor) Shape(v, where, part);
    // The part is added even if one of its fields failed, so its children still find their parent
    // and cause no follow-up errors.
    model_.parts.push_back(std::move(part));
  }

  bool Name(const Json& v, const std::string& where, std::string& out) {
    auto it = v.find("name");
    if (it == v.end()) return r_.Fail(where + ".name", "missing: every part and anchor has a name");
    if (!r_.Text(*it, where + ".name", out)) return false;
    if (out.empty()) return r_.Fail(where + ".name", "must not be empty");
    if (out.find('/') != std::string::npos) return r_.Fail(where + ".name", "'" + out + "' must not contain '/'");
    // Parts and anchors share one list and so one set of names; a repeated name would make parent
    // references and ModelBuilder::FindPart ambiguous.
    if (model_.FindPart(out)) return r_.Fail(where + ".name", "a part or anchor named '" + out + "' comes earlier");
    return true;
  }

  void Shape(const Json& v, const std::string& where, ModelPart& part) {
    auto shape = v.find("shape");
    if (shape == v.end()) {
      // Reports each shape field by name rather than ignoring it, so a forgotten "shape" does not
      // pass unnoticed.
      for (const char* field : kShapeFields)
        if (v.contains(field)) r_.Fail(where + "." + field, "only a part with a shape has this field");
      return;
    }
    std::string name;
    if (r_.Text(*shape, where + ".shape", name)) {
      // An unknown name leaves part.shape empty. The remaining fields are checked all the same, to
      // report their problems in the same run.
      for (const auto& [shapeName, kind] : kShapes)
        if (name == shapeName) part.shape = kind;
      if (!part.shape) r_.Fail(where + ".shape", "unknown shape '" + name + "' (expected " + kShapeList + ")");
    }
    if (auto it = v.find("center"); it != v.end()) r_.Vector(*it, where + ".center", part.center);
    if (auto it = v.find("shapeRotation"); it != v.end()) r_.Vector(*it, where + ".shapeRotation", part.shapeRotation);
    if (auto it = v.find("size"); it != v.end() && r_.Vector(*it, where + ".size", part.size))
      if (part.size.x <= 0.f || part.size.y <= 0.f || part.size.z <= 0.f)
        r_.Fail(where + ".size", "every size is above 0");
    if (auto it = v.find("color"); it != v.end()) Color(*it, where + ".color", part);
    if (auto it = v.find("material"); it != v.end()) r_.Text(*it, where + ".material", part.material);
    if (auto it = v.find("unlit"); it != v.end()) {
      if (it->is_boolean())
        part.unlit = it->get<bool>();
      else
        r_.Fail(where + ".unlit", "expected true or false");
    }
    if (auto it = v.find("detail"); it != v.end()) {
      // Comparing a JSON value with text is simply false for other types, so a number here ends in
      // the error below without throwing.
      if (*it == "low")
        part.lowDetail = true;
      else if (*it != "normal")
        r_.Fail(where + ".detail", "expected \"normal\" or \"low\"");
    }
    if (auto it = v.find("shadowBlob"); it != v.end()) {
      // true stores 0, which means a radius taken from the shape, and false stores nothing, which
      // means no shadow. A number is kept as the radius, so 0.8 gives 0.8, but a written 0 is
      // refused because it would read as true.
      if (it->is_boolean()) {
        if (it->get<bool>()) part.shadowBlob = 0.f;
      } else if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() > 0.f) {
        part.shadowBlob = it->get<float>();
      } else {
        r_.Fail(where + ".shadowBlob", "expected true (sized from the shape) or a radius above 0");
      }
    }
  }

  // A slot name of the model's colours, or a colour written out.
  void Color(const Json& v, const std::string& where, ModelPart& part) {
    if (v.is_string()) {
      const std::string text = v.get<std::string>();
      // Slots are tried first, so a slot called "red" wins over the colour of that name. Keeping
      // the slot's name beside its default lets ModelBuilder replace the colour for each object it
      // builds.
      if (const glm::vec4* slot = model_.FindColor(text)) {
        part.colorSlot = text;
        part.color = *slot;
        return;
      }
      // Catches a mistyped slot name and lists the slots there are: with only "primary" defined,
      // "primry" is answered with "(primary)". Text starting with '#' and values that are not
      // strings go on to the reader's own colour check.
      if (!text.empty() && text[0] != '#' && !HtmlColor::Parse(text)) {
        std::string slots;
        for (const auto& [name, c] : model_.colors) slots += (slots.empty() ? "" : ", ") + name;
        r_.Fail(where, "no colour slot '" + text + "' in colors (" + (slots.empty() ? "there are none" : slots) +
                           ") and no colour either");
        return;
      }
    }
    r_.Color(v, where, part.color);
  }

  ModelDefinition& model_;
  Reader& r_;
};

}  // namespace

std::optional<ModelDefinition> ModelReader::Parse(std::string_view text, const std::string& name,
                                                  const std::string& file, AssetProblems& problems) {
  Reader reader(file, problems);
  Json root = reader.ParseObject(text, "\"parts\"", {"description", "colors", "parts", "anchors"});
  if (root.is_discarded()) return std::nullopt;
  ModelDefinition model;
  model.name = name;
  model.file = file;
  ModelParser parser(model, reader);
  if (auto it = root.find("colors"); it != root.end()) parser.Colors(*it);
  auto parts = root.find("parts");
  // A missing or empty list is refused here; a value that is not a list goes to Entries, which
  // reports it.
  if (parts == root.end())
    reader.Fail("parts", "missing: a model has at least one part");
  else if (parts->is_array() && parts->empty())
    reader.Fail("parts", "empty: a model has at least one part");
  else
    parser.Entries(*parts, "parts", false);
  if (auto it = root.find("anchors"); it != root.end()) parser.Entries(*it, "anchors", true);
  if (reader.failures() > 0) return std::nullopt;
  return model;
}

std::optional<ModelDefinition> ModelReader::Load(const std::string& path, const std::string& file,
                                                 AssetProblems& problems) {
  std::string text;
  if (!ContentFieldReader::ReadFile(path, file, problems, text)) return std::nullopt;
  // The model's name is the file name without its extension, so "Crewmate.json" gives "Crewmate";
  // problems are reported under `file`, not under the path on disk.
  return Parse(text, std::filesystem::path(path).stem().string(), file, problems);
}

}  // namespace engine
