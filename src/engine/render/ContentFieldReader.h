#pragma once
// Field-by-field checks for the JSON content files the engine reads (models, animations): each mistake becomes one
// AssetProblem naming the file and the field ("parts[2].shape", "clips.Walk.tracks[0].keys"), and reading goes on,
// so an author sees every mistake of a file in one run.
#include <initializer_list>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/templates/AssetProblem.h"

namespace engine {

class ContentFieldReader {
 public:
  using Json = nlohmann::json;

  ContentFieldReader(const std::string& file, AssetProblems& problems) : file_(file), problems_(problems) {}

  // Adds a problem; always false, so a check can `return Fail(...)`.
  bool Fail(const std::string& where, const std::string& message);
  int failures() const { return failures_; }

  // Reports every key of `object` not in `allowed`.
  bool Fields(const Json& object, const std::string& where, std::initializer_list<const char*> allowed);
  bool Vector(const Json& v, const std::string& where, glm::vec3& out);
  bool Color(const Json& v, const std::string& where, glm::vec4& out);
  bool Text(const Json& v, const std::string& where, std::string& out);
  bool Number(const Json& v, const std::string& where, float& out);
  bool Bool(const Json& v, const std::string& where, bool& out);

  // Parses a whole file's text; on a syntax error adds one problem and returns a discarded value.
  Json Parse(std::string_view text);
  // Parses a file that holds one object with these fields (a "description" text among them); anything else gives
  // a problem ("expected an object with `what`") and a discarded value.
  Json ParseObject(std::string_view text, const char* what, std::initializer_list<const char*> fields);
  // The text of the file at `path`, or false with a problem naming `file`.
  static bool ReadFile(const std::string& path, const std::string& file, AssetProblems& problems, std::string& text);

  // "a.b", or "b" at the top.
  static std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }
  // "a, b or c".
  static std::string List(std::initializer_list<const char*> names);

 private:
  const std::string& file_;
  AssetProblems& problems_;
  int failures_ = 0;
};

}  // namespace engine
