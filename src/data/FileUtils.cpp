/*
 * Derives names and identifiers from paths by plain text search: GetNameByPath cuts out the name,
 * and GetIdByPath rewrites its separators.
 */
#include "data/FileUtils.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains from is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string FileUtils::Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string FileUtils::GetNameByPath(const std::string& pathOrUrl) {
  if (pathOrUrl.empty()) return "";
  auto slash = pathOrUrl.rfind('/');
  std::string last = slash == std::string::npos ? pathOrUrl : pathOrUrl.substr(slash + 1);
  auto dot = last.find('.');
  if (dot == std::string::npos) return "";
  return Trim(last.substr(0, dot));
}

std::string FileUtils::GetIdByPath(const std::string& pathOrUrl) {
  std::string id = GetNameByPath(pathOrUrl);
  // The three-character separator goes first: "A - B" becomes "A_B", while replacing "-" and " "
  // singly would give "A___B".
  id = ReplaceAll(id, " - ", "_");
  id = ReplaceAll(id, "-", "_");
  id = ReplaceAll(id, " ", "_");
  return Trim(id);
}
