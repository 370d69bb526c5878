#pragma once
// Small name functions over paths and addresses ("music/My Track - 01.mp3" -> "My Track - 01" / "My_Track_01").
#include <string>

class FileUtils {
 public:
  // The last "/"-separated part before its first "."; empty when that part has no "." (or the input is empty).
  static std::string GetNameByPath(const std::string& pathOrUrl);
  // GetNameByPath with " - ", then "-", then " " turned into "_", trimmed.
  static std::string GetIdByPath(const std::string& pathOrUrl);
  // Leading and trailing white space removed.
  static std::string Trim(const std::string& text);
};
