#pragma once
// The characters of a stage map grid (the legend of docs/stage-maps.md). Every cell that is not a wall or outside is
// floor, markers included.
namespace stagemap {

constexpr char kOutside = ' ';  // nothing: no floor, no wall
constexpr char kFloor = '.';
constexpr char kWall = '#';
constexpr char kPlayerSpawn = '0';  // '1'..'9': NPC spawn points, in number order
constexpr char kVent = 'V';
constexpr char kChest = 'C';
constexpr char kGoldContainer = 'G';
constexpr char kGoldDrop = '$';
// 'a'..'z': schedule points, described by "point x:" header lines.

constexpr bool IsSpawn(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSchedulePoint(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsMapCharacter(char c) {
  return c == kOutside || c == kFloor || c == kWall || IsSpawn(c) || IsSchedulePoint(c) || c == kVent || c == kChest ||
         c == kGoldContainer || c == kGoldDrop;
}
constexpr bool IsWalkable(char c) { return IsMapCharacter(c) && c != kOutside && c != kWall; }

}  // namespace stagemap
