/*
 * Turns JSON text into a TemplateNode tree. Parse checks that the text is JSON and passes it to
 * FromJson, where a Reader walks it: Object fills one node and calls itself for each child,
 * leaving the nested parts to ReadTransform and Components. A layout mistake is appended to the
 * shared problem list and reading goes on, so a returned node may be incomplete. Callers have to
 * compare the list's size before and after to know whether it is usable.
 */
#include "engine/templates/TemplateJsonReader.h"

#include <utility>

#include "engine/scene/FieldList.h"

namespace engine {
namespace {

class Reader {
 public:
  Reader(const std::string& file, AssetProblems& problems) : file_(file), problems_(problems) {}

  void Object(const nlohmann::json& j, TemplateNode& node, const std::string& parentPath, bool isRoot) {
    // The caller puts a stand-by name in the node beforehand: the default name for the root,
    // "children[2]" for a third child. Until a proper name is read, problems are reported under
    // it, as in "Chest/children[2]: name".
    const std::string fallback = node.name;
    std::string path = parentPath.empty() ? fallback : parentPath + "/" + fallback;
    if (!j.is_object()) {
      Problem(path, "expected an object");
      return;
    }
    // Looked up ahead of the loop because the JSON object iterates its keys in sorted order:
    // "active" and "children" come before "name", and their problems would otherwise carry the
    // stand-by path.
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string() && !it->get<std::string>().empty()) {
        node.name = it->get<std::string>();
        path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
      } else {
        Problem(path + ": name", "expected a text that is not empty");
      }
    } else if (!isRoot) {
      Problem(path + ": name", "missing");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& v = it.value();
      if (key == "name") {
        continue;
      } else if (key == "tag") {
        if (v.is_string())
          node.tag = v.get<std::string>();
        else
          Problem(path + ": tag", "expected a text");
      } else if (key == "layer") {
        // A text is kept as it is, since layer names are resolved against the world only at build
        // time; a number goes to layerIndex. The text "5" is therefore a layer name, not layer 5.
        if (v.is_string())
          node.layer = v.get<std::string>();
        else if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32)
          node.layerIndex = v.get<int>();
        else
          Problem(path + ": layer", "expected a layer name or a number 0..31");
      } else if (key == "active") {
        if (v.is_boolean())
          node.active = v.get<bool>();
        else
          Problem(path + ": active", "expected true or false");
      } else if (key == "transform") {
        ReadTransform(v, node, path);
      } else if (key == "components") {
        Components(v, node, path);
      } else if (key == "children") {
        if (!v.is_array()) {
          Problem(path + ": children", "expected a list of objects");
          continue;
        }
        for (size_t i = 0; i < v.size(); ++i) {
          TemplateNode child;
          child.name = "children[" + std::to_string(i) + "]";
          Object(v[i], child, path, false);
          // Added even when reading it found problems, so the siblings keep their places and are
          // checked as well.
          node.children.push_back(std::move(child));
        }
      } else {
        Problem(path, "unknown key '" + key + "' (expected name, tag, layer, active, transform, components, children)");
      }
    }
  }

 private:
  void Problem(std::string where, std::string message) {
    problems_.push_back({file_, std::move(where), std::move(message)});
  }

  void ReadTransform(const nlohmann::json& v, TemplateNode& node, const std::string& path) {
    if (!v.is_object()) {
      Problem(path + ": transform", "expected an object with position, rotation, scale");
      return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Stays null for an unknown key, which is reported and skipped. A part that is absent from
      // the JSON keeps the value the node already has.
      glm::vec3* target = nullptr;
      if (it.key() == "position")
        target = &node.position;
      else if (it.key() == "rotation")
        target = &node.rotation;
      else if (it.key() == "scale")
        target = &node.scale;
      if (!target) {
        Problem(path + ": transform", "unknown key '" + it.key() + "' (expected position, rotation, scale)");
        continue;
      }
      // Read returns an error text, empty on success.
      if (std::string err = fields::Read(it.value(), *target); !err.empty())
        Problem(path + ": transform." + it.key(), err);
    }
  }

  void Components(const nlohmann::json& v, TemplateNode& node, const std::string& path) {
    if (!v.is_array()) {
      Problem(path + ": components", "expected a list");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string where = path + ": components[" + std::to_string(i) + "]";
      const nlohmann::json& c = v[i];
      if (!c.is_object()) {
        Problem(where, "expected an object with type and fields");
        continue;
      }
      TemplateComponent component;
      // Tested only after the loop, so the order of the keys within the entry does not matter.
      bool typed = false;
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") {
          if (it->is_string() && !it->get<std::string>().empty()) {
            component.type = it->get<std::string>();
            typed = true;
          } else {
            Problem(where + ".type", "expected a component type name");
          }
        } else if (it.key() == "enabled") {
          if (it->is_boolean())
            component.enabled = it->get<bool>();
          else
            Problem(where + ".enabled", "expected true or false");
        } else if (it.key() == "fields") {
          // When this is not an object, the problem is recorded and the component keeps its
          // initial fields.
          if (it->is_object())
            component.fields = *it;
          else
            Problem(where + ".fields", "expected an object of fields");
        } else {
          Problem(where, "unknown key '" + it.key() + "' (expected type, enabled, fields)");
        }
      }
      if (!typed) {
        // A "type" key with a bad value was already reported in the loop, so "missing" is added
        // only when the key is absent. Either way the entry is dropped, as there is no type to
        // create.
        if (c.find("type") == c.end()) Problem(where + ".type", "missing");
        continue;
      }
      node.components.push_back(std::move(component));
    }
  }

  // Both members refer to the caller's objects, which works because a Reader lives only for the
  // one FromJson statement that creates it.
  const std::string& file_;
  AssetProblems& problems_;
};

// Line and column (1-based) of a byte offset in the text.
std::string LineColumn(std::string_view text, size_t byte) {
  // Columns count bytes, so a character of several UTF-8 bytes advances the column by more than
  // one. An offset past the end stops just after the last byte.
  int line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

TemplateNode TemplateJsonReader::FromJson(const nlohmann::json& root, const std::string& file,
                                          const std::string& defaultName, AssetProblems& problems) {
  TemplateNode node;
  node.name = defaultName;
  // The root flag lets a missing name pass without a problem, because defaultName is already in
  // place. A root that is not an object gives one problem and a node with only that name.
  Reader(file, problems).Object(root, node, "", true);
  return node;
}

std::optional<TemplateNode> TemplateJsonReader::Parse(std::string_view text, const std::string& file,
                                                      const std::string& defaultName, AssetProblems& problems) {
  // With exceptions off, broken text comes back as a discarded value that carries no position,
  // hence the second parse below.
  nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    // Parse again with exceptions only to learn where it broke.
    try {
      nlohmann::json again = nlohmann::json::parse(text.begin(), text.end());
      (void)again;
    } catch (const nlohmann::json::parse_error& e) {
      problems.push_back({file, LineColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON"});
      return std::nullopt;
    }
    // Reached only if the second parse does not throw; it keeps a discarded value from going on to
    // FromJson.
    problems.push_back({file, "", "not valid JSON"});
    return std::nullopt;
  }
  return FromJson(root, file, defaultName, problems);
}

}  // namespace engine
