#pragma once
// Small text helpers for ASCII game texts (labels, keys, log lines). Case changes and trimming touch ASCII only, so
// UTF-8 texts pass through unharmed.
#include <string>
#include <string_view>

namespace engine {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Trims spaces, tabs, line breaks, vertical tabs and form feeds.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// Every occurrence of `from` (not empty) replaced by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine
