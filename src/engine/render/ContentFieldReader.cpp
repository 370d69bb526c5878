/*
 * Checks JSON values one field at a time and converts them to engine types. The value readers
 * write their output only once the whole value has passed; otherwise they return false through
 * Fail, which records the problem and counts it. ParseObject builds on Parse and Fields to vet a
 * whole document before the caller reads single fields. The reader keeps references to the file
 * name and the problem list, so both must outlive it.
 */
#include "engine/render/ContentFieldReader.h"

#include <cmath>

#include "engine/render/HtmlColor.h"
#include "engine/storage/FileIO.h"

namespace engine {

bool ContentFieldReader::Fail(const std::string& where, const std::string& message) {
  problems_.push_back({file_, where, message});
  // Counts this reader's problems only; the list belongs to the caller and may hold entries from
  // elsewhere.
  ++failures_;
  return false;
}

std::string ContentFieldReader::List(std::initializer_list<const char*> names) {
  std::string out;
  size_t i = 0;
  for (const char* n : names) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += n;
    ++i;
  }
  return out;
}

bool ContentFieldReader::Fields(const Json& object, const std::string& where,
                                std::initializer_list<const char*> allowed) {
  bool ok = true;
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    // The loop goes on after a miss, so each unknown key gets its own problem; key "colr" in
    // "parts[2]" is reported as "parts[2].colr".
    if (!known) ok = Fail(Join(where, key), "unknown field (expected " + List(allowed) + ")");
  }
  return ok;
}

bool ContentFieldReader::Vector(const Json& v, const std::string& where, glm::vec3& out) {
  if (!v.is_array() || v.size() != 3) return Fail(where, "expected three numbers [x, y, z]");
  // Filled locally so that a bad third number leaves out untouched.
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) return Fail(where, "expected three numbers [x, y, z]");
    r[i] = v[static_cast<size_t>(i)].get<float>();
    // Tested after narrowing to float: 1e39 is a finite double in JSON but becomes infinite here.
    if (!std::isfinite(r[i])) return Fail(where, "expected finite numbers");
  }
  out = r;
  return true;
}

bool ContentFieldReader::Color(const Json& v, const std::string& where, glm::vec4& out) {
  if (v.is_string()) {
    // Takes whatever HtmlColor::Parse accepts, so "red" and "#F00" work too.
    if (auto c = HtmlColor::Parse(v.get<std::string>())) {
      out = *c;
      return true;
    }
    return Fail(where,
                "'" + v.get<std::string>() + "' is no colour (expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b])");
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    return Fail(where, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a] from 0 to 1");
  // Alpha starts at 1, so a three-component colour is opaque.
  glm::vec4 c(1.f);
  for (size_t i = 0; i < v.size(); ++i) {
    // The type test must come first, since get<float>() throws on a string or an object. Values
    // outside the range are rejected, not clamped.
    if (!v[i].is_number() || v[i].get<float>() < 0.f || v[i].get<float>() > 1.f)
      return Fail(where, "colour components are numbers from 0 to 1");
    c[static_cast<int>(i)] = v[i].get<float>();
  }
  out = c;
  return true;
}

bool ContentFieldReader::Text(const Json& v, const std::string& where, std::string& out) {
  if (!v.is_string()) return Fail(where, "expected a text");
  out = v.get<std::string>();
  return true;
}

bool ContentFieldReader::Number(const Json& v, const std::string& where, float& out) {
  if (!v.is_number() || !std::isfinite(v.get<float>())) return Fail(where, "expected a number");
  out = v.get<float>();
  return true;
}

bool ContentFieldReader::Bool(const Json& v, const std::string& where, bool& out) {
  if (!v.is_boolean()) return Fail(where, "expected true or false");
  out = v.get<bool>();
  return true;
}

ContentFieldReader::Json ContentFieldReader::Parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // Drops the library's bracketed exception id. That id spells "parse_error" with an underscore,
    // so the search finds the readable part.
    if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
    Fail("", "not valid JSON: " + what);
    // Discarded differs from null, which is itself a valid document.
    return Json(Json::value_t::discarded);
  }
}

ContentFieldReader::Json ContentFieldReader::ParseObject(std::string_view text, const char* what,
                                                         std::initializer_list<const char*> fields) {
  Json root = Parse(text);
  // Parse has already reported the syntax error, so no second problem is added.
  if (root.is_discarded()) return root;
  if (!root.is_object()) {
    Fail("", std::string("expected an object with ") + what);
    return Json(Json::value_t::discarded);
  }
  // The result is ignored on purpose of reading on: unknown fields and a bad description are
  // recorded, yet the object is still returned. Callers learn of them through failures() or the
  // problem list.
  Fields(root, "", fields);
  if (auto it = root.find("description"); it != root.end() && !it->is_string()) Fail("description", "expected a text");
  return root;
}

bool ContentFieldReader::ReadFile(const std::string& path, const std::string& file, AssetProblems& problems,
                                  std::string& text) {
  std::string error;
  if (FileIO::ReadText(path, text, &error)) return true;
  // Static, so this goes straight to the list and no reader's failures() includes it.
  problems.push_back({file, "", "cannot be read: " + error});
  return false;
}

}  // namespace engine
