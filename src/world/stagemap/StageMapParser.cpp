/*
 * Reads the text of a stage map into a StageMap: header lines of the form 'key: value' first, then
 * the grid rows after 'grid:'. Run splits the text and sends lines to HeaderLine until that method
 * sets inGrid_, and the rest goes to GridRow. Most faults are recorded and reading continues, so
 * one pass can report many, but a map is returned only if none were added. Rules that need header
 * and grid together, such as whether a listed point is marked, are left to the compiler.
 */
#include "world/stagemap/StageMapParser.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/util/NumberParse.h"
#include "engine/util/StringUtil.h"
#include "world/stagemap/StageMapLegend.h"

namespace {

// Splits at runs of spaces and tabs, so no empty words come out and a blank text gives none. The
// words are views into the given text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Printable characters appear in quotes, others as their byte value. The cast keeps bytes above
// 127 from showing as negative numbers where char is signed.
std::string Shown(char c) {
  if (c >= 33 && c < 127) return std::string("'") + c + "'";
  return "code " + std::to_string(static_cast<unsigned char>(c));
}

bool ValidId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

class Parser {
 public:
  Parser(const std::string& file, engine::AssetProblems& problems) : file_(file), problems_(problems) {}

  bool Run(std::string_view text) {
    const size_t before = problems_.size();
    std::vector<std::string_view> lines;
    // Splits at line feeds and drops a carriage return before them, so Windows line ends work as
    // well. An empty text still yields one empty line.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      if (end == text.size()) break;
      start = end + 1;
    }
    size_t i = 0;
    for (; i < lines.size() && !inGrid_; ++i) HeaderLine(lines[i], static_cast<int>(i) + 1);
    if (!inGrid_) {
      Problem("", "no grid: the map needs a 'grid:' line followed by the rows of the map");
    } else {
      map_.gridLine = static_cast<int>(i) + 1;
      // Blank lines at the end of the text are not rows. Blank lines between rows are kept and
      // become rows of outside cells, which keeps the row numbers in step with the text.
      size_t last = lines.size();
      while (last > i && engine::Trim(lines[last - 1]).empty()) --last;
      for (size_t r = i; r < last; ++r) GridRow(lines[r], static_cast<int>(r - i));
      if (map_.grid.empty()) Problem("line " + std::to_string(map_.gridLine), "the grid has no rows");
      // Rows may be written at different lengths. They are padded once the last row is in, because
      // the width is not final before that.
      for (std::string& row : map_.grid) row.resize(static_cast<size_t>(map_.width), stagemap::kOutside);
    }
    if (!sawId_) Problem("", "missing 'id:' line (the template name, e.g. 'id: Stage_00')");
    return problems_.size() == before;
  }

  StageMap& map() { return map_; }

 private:
  void Problem(std::string where, std::string message) {
    problems_.push_back({file_, std::move(where), std::move(message)});
  }

  void HeaderLine(std::string_view raw, int line) {
    std::string_view text = engine::Trim(raw);
    if (text.empty() || engine::StartsWith(text, "//")) return;
    const std::string where = "line " + std::to_string(line);
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      Problem(where, "expected 'key: value' (or 'grid:' before the rows of the map)");
      return;
    }
    std::string_view key = engine::Trim(text.substr(0, colon));
    std::string_view value = engine::Trim(text.substr(colon + 1));
    if (key == "grid") {
      if (!value.empty()) Problem(where, "the rows of the map start on the line after 'grid:'");
      // Set even when the line has a fault, so the rows are still read as a grid and not reported
      // one by one as bad header lines.
      inGrid_ = true;
    } else if (key == "id") {
      if (sawId_) Problem(where, "'id' is given twice");
      if (!ValidId(value)) Problem(where, "id: expected a name of letters, digits, '_' or '-' (e.g. Stage_00)");
      map_.id = std::string(value);
      // Records that an 'id' line exists, valid or not, so a bad id does not also bring up the
      // message about a missing one.
      sawId_ = true;
    } else if (key == "cell") {
      Number(where, key, value, map_.cellSize, false);
    } else if (key == "wallHeight") {
      Number(where, key, value, map_.wallHeight, false);
    } else if (key == "goldInterval") {
      Number(where, key, value, map_.goldInterval, false);
    } else if (key == "goldHeight") {
      Number(where, key, value, map_.goldHeight, true);
    } else if (key == "ventOrder") {
      VentOrder(where, value, line);
    } else if (key == "list") {
      List(where, value, line);
    } else if (engine::StartsWith(key, "point")) {
      // The letter is part of the key: 'point a' leaves ' a' after the first five characters,
      // which is trimmed to 'a'.
      Point(where, engine::Trim(key.substr(5)), value, line);
    } else {
      Problem(where, "unknown key '" + std::string(key) +
                         "' (expected id, cell, wallHeight, goldInterval, goldHeight, ventOrder, point x, list, grid)");
    }
  }

  // Reads one numeric setting. On failure the target keeps the value it had and parsing goes on.
  void Number(const std::string& where, std::string_view key, std::string_view value, float& out, bool zeroOk) {
    std::string k(key);
    // The set refuses a key it already holds, which is how a repeat is noticed.
    if (!seen_.insert(k).second) Problem(where, "'" + k + "' is given twice");
    float v = 0.f;
    if (!engine::TryParseFloat(value, v) || (!zeroOk && v <= 0.f))
      Problem(where, k + ": expected a number" + (zeroOk ? " (0 or more)" : " above 0"));
    else
      out = v;
  }

  // Reads one point description and stores it only when it is complete; each fault returns before
  // the push at the end. The line number is kept so that later messages, here and in the compiler,
  // can refer to it.
  void Point(const std::string& where, std::string_view letter, std::string_view value, int line) {
    if (letter.size() != 1 || !stagemap::IsSchedulePoint(letter[0])) {
      Problem(where, "expected 'point x: ...' with one letter a..z");
      return;
    }
    for (const StageMapPoint& p : map_.points)
      if (p.letter == letter[0]) {
        Problem(where,
                "point " + std::string(letter) + " is described twice (first on line " + std::to_string(p.line) + ")");
        return;
      }
    StageMapPoint point;
    point.letter = letter[0];
    point.line = line;
    std::vector<std::string_view> words = Words(value);
    const std::string usage =
        "point " + std::string(letter) +
        ": expected 'WORK <FIX|TEA|SETTING|WATER|LIGHTING|CODE or 0..5> <seconds>' or 'WAIT <seconds>'";
    // Index of the word that holds the time: 2 in 'WORK TEA 5', 1 in 'WAIT 5'.
    size_t timeWord = 0;
    if (words.size() == 3 && words[0] == "WORK") {
      point.scheduleType = ScheduleType::WORK;
      std::int64_t n = -1;
      // The work type may be a number or a name. The range is tested before the cast, so the cast
      // only sees 0 to 5; any other word goes on to the lookup by name.
      if (engine::TryParseInt64(words[1], n) && n >= 0 && n <= 5) {
        point.workType = static_cast<WorkType>(n);
      } else if (!engine::TryParseEnum(words[1], point.workType)) {
        Problem(where, "point " + std::string(letter) + ": unknown work type '" + std::string(words[1]) +
                           "' (expected FIX, TEA, SETTING, WATER, LIGHTING, CODE or 0..5)");
        return;
      }
      timeWord = 2;
    } else if (words.size() == 2 && words[0] == "WAIT") {
      point.scheduleType = ScheduleType::WAIT;
      timeWord = 1;
    } else {
      Problem(where, usage);
      return;
    }
    if (!engine::TryParseFloat(words[timeWord], point.time)) {
      Problem(where, "point " + std::string(letter) + ": the time '" + std::string(words[timeWord]) +
                         "' is not a number of seconds (0 or more)");
      return;
    }
    map_.points.push_back(point);
  }

  // Reads either letters or 'random' with an optional count. Whether the letters exist is not
  // tested here, since points may be described further down and the grid has not been read.
  void List(const std::string& where, std::string_view value, int line) {
    StageMapList list;
    list.line = line;
    std::vector<std::string_view> words = Words(value);
    if (words.empty()) {
      Problem(where, "list: expected schedule point letters ('list: a b c') or 'random [count]'");
      return;
    }
    if (words[0] == "random") {
      list.random = true;
      // Stays 0 when no count is given, which the compiler takes as a request to draw one.
      std::int64_t n = 0;
      // The order of the tests matters: the second word is touched only if there is one, and n is
      // compared only after it has been parsed. The upper limit equals the number of letters a to
      // z.
      if (words.size() > 2 || (words.size() == 2 && (!engine::TryParseInt64(words[1], n) || n < 1 || n > 26))) {
        Problem(where, "list: expected 'random' or 'random <count 1..26>'");
        return;
      }
      list.randomCount = static_cast<int>(n);
    } else {
      for (std::string_view w : words) {
        if (w.size() != 1 || !stagemap::IsSchedulePoint(w[0])) {
          Problem(where, "list: '" + std::string(w) + "' is not a schedule point letter (a..z, separated by spaces)");
          return;
        }
        list.points.push_back(w[0]);
      }
    }
    map_.lists.push_back(std::move(list));
  }

  void VentOrder(const std::string& where, std::string_view value, int line) {
    if (map_.ventOrderLine) Problem(where, "'ventOrder' is given twice");
    // Stored before the numbers are read. A non-zero line marks the order as given, both for the
    // repeat test above and for the compiler.
    map_.ventOrderLine = line;
    map_.ventOrder.clear();
    for (std::string_view w : Words(value)) {
      std::int64_t n = 0;
      // Only a coarse range test that also makes the value fit an int. The number of vents is
      // unknown until the grid is read, so the compiler checks for a full permutation.
      if (!engine::TryParseInt64(w, n) || n < 1 || n > 1000) {
        Problem(where, "ventOrder: expected vent numbers 1, 2, ... (reading order) separated by spaces");
        return;
      }
      map_.ventOrder.push_back(static_cast<int>(n));
    }
  }

  // Adds one row. Trailing spaces are cut so that they do not widen the map; inner and leading
  // spaces stay as outside cells.
  void GridRow(std::string_view row, int index) {
    std::string kept(row);
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    for (size_t c = 0; c < kept.size(); ++c) {
      const std::string where = "row " + std::to_string(index + 1) + ", column " + std::to_string(c + 1) + " (line " +
                                std::to_string(map_.gridLine + index) + ")";
      if (kept[c] == '\t') {
        Problem(where, "tab in the grid: use spaces for outside cells");
        kept[c] = stagemap::kOutside;
      } else if (!stagemap::IsMapCharacter(kept[c])) {
        Problem(where, "unknown map character " + Shown(kept[c]));
        // Replacing the bad character by a single outside cell keeps the columns to its right in
        // place, so their reported positions stay correct.
        kept[c] = stagemap::kOutside;
      }
    }
    if (static_cast<int>(kept.size()) > map_.width) map_.width = static_cast<int>(kept.size());
    map_.grid.push_back(std::move(kept));
  }

  const std::string& file_;
  engine::AssetProblems& problems_;
  StageMap map_;
  bool inGrid_ = false;
  bool sawId_ = false;
  // Keys that came through Number. 'id', 'ventOrder' and points have their own tests for repeats,
  // and 'list' may be given many times.
  std::set<std::string> seen_;
};

}  // namespace

std::optional<StageMap> StageMapParser::Parse(std::string_view text, const std::string& file,
                                              engine::AssetProblems& problems) {
  Parser parser(file, problems);
  if (!parser.Run(text)) return std::nullopt;
  // map() returns a reference to a member, so without the move the whole map would be copied. The
  // parser is not used afterwards.
  return std::move(parser.map());
}
