/*
 * Draws the viewer's annotations on the 2D canvas each frame: the vent path, the marker labels,
 * the legend bars and the panel of compile problems. Update flips the label and legend switches;
 * LateUpdate finds the StageViewer on its own object, takes the camera from the viewer's
 * controller and runs the drawing methods in order. Stage positions are projected to screen
 * pixels, with y growing upwards from the bottom edge. DrawLegend returns the area its bars leave
 * free, which goes to the camera controller. All sizes are measured anew each frame, so window and
 * stage changes need no extra handling.
 */
#include "app/viewer/ViewerAnnotations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/viewer/NavMeshOverlay.h"
#include "app/viewer/StageViewer.h"
#include "app/viewer/ViewerCameraController.h"
#include "app/viewer/ViewerPalette.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/EnumNames.h"
#include "engine/util/Format.h"

namespace {

using engine::Canvas2D;
using engine::Rect;
using engine::TextStyle;

// The segment is a flat quad centred on its midpoint and then rotated. From (0,0) to (0,10) with
// thickness 2 the quad starts at (-5,4), is 10 by 2 and turns by 90 degrees. Segments under half a
// pixel are skipped, as they have no useful direction.
void Line(Canvas2D& canvas, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  if (length < 0.5f) return;
  const glm::vec2 mid = (a + b) * 0.5f;
  engine::QuadStyle style;
  style.color = color;
  style.rotation = glm::degrees(std::atan2(d.y, d.x));
  canvas.DrawQuad(Rect{mid.x - length * 0.5f, mid.y - thickness * 0.5f, length, thickness}, style);
}

// A chevron pointing along `direction` (unit) with its tip at `tip`.
void Arrow(Canvas2D& canvas, glm::vec2 tip, glm::vec2 direction, float size, float thickness, glm::vec4 color) {
  // `side` is the direction turned a quarter counter-clockwise. With the tip at (0,0), direction
  // (1,0) and size 10, the wings end at (-10,6) and (-10,-6). A direction that is not of unit
  // length would stretch the chevron.
  const glm::vec2 side(-direction.y, direction.x);
  Line(canvas, tip, tip - direction * size + side * size * 0.6f, thickness, color);
  Line(canvas, tip, tip - direction * size - side * size * 0.6f, thickness, color);
}

}  // namespace

void ViewerAnnotations::Update() {
  if (engine::Input::GetKeyDown(engine::Key::L)) showLabels = !showLabels;
  if (engine::Input::GetKeyDown(engine::Key::H)) showLegend = !showLegend;
}

// Drawing here rather than in Update means that a reload done by StageViewer::Update in the same
// frame is already in the layout and the problem list. The vent path does not depend on the label
// switch.
void ViewerAnnotations::LateUpdate() {
  const StageViewer* viewer = gameObject().GetComponent<StageViewer>();
  if (!viewer) return;
  Canvas2D& canvas = world().system<engine::RenderSystem>().canvas();
  ViewerCameraController* controller = viewer->cameraController();
  const engine::Camera* camera = controller ? controller->gameObject().GetComponent<engine::Camera>() : nullptr;
  if (viewer->layout() && camera) {
    DrawVentRing(canvas, *viewer, *camera);
    if (showLabels) DrawMarkers(canvas, *viewer, *camera);
  }
  // Passed on every frame, since the bars change height as their text wraps. With the legend
  // hidden an empty rectangle replaces the last area, so the controller does not go on using bars
  // that are gone.
  const Rect clear = showLegend ? DrawLegend(canvas, *viewer) : Rect{};
  if (controller) controller->SetClearArea(clear);
  // Stands outside the layout check so that a viewer whose very first load failed can still say
  // why.
  DrawProblems(canvas, *viewer);
}

void ViewerAnnotations::Label(Canvas2D& canvas, std::string_view text, glm::vec2 at, glm::vec4 color) const {
  TextStyle style;
  style.size = labelSize;
  style.richText = false;
  style.alignH = engine::TextAlignH::Center;
  style.alignV = engine::TextAlignV::Middle;
  // The padding is the total for both sides: a text of 40 by 16 centred at (100,50) gets a box of
  // 48 by 18 starting at (76,41).
  const glm::vec2 size = canvas.MeasureText(text, style) + glm::vec2(8.f, 2.f);
  const Rect box{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
  canvas.DrawQuad(box, ViewerPalette::kLabelShadow);
  // The marker's colour as a stripe under the text, and lightened in it: dark colours stay readable on the shadow.
  canvas.DrawQuad(Rect{box.x, box.y, box.width, 2.f}, glm::vec4(glm::vec3(color), 1.f));
  // Each channel moves 45 percent of the way to white, so 0.2 becomes 0.56 and full white stays as
  // it is.
  style.color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.f), 0.45f), 1.f);
  canvas.DrawText(text, Rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y}, style);
}

void ViewerAnnotations::DrawMarkers(Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const {
  const ViewerStageLayout& layout = *viewer.layout();
  // Labels sit a little above the marker's model, so they do not hide it.
  auto screen = [&](glm::vec3 world, float lift, glm::vec2& out) {
    // A point behind the camera has no meaningful screen position, so the callers must drop it
    // when this returns false, even though `out` has been written.
    const glm::vec3 s = camera.WorldToScreenPoint(world + glm::vec3(0.f, lift, 0.f));
    out = glm::vec2(s);
    return s.z > 0.f;
  };
  glm::vec2 at;
  // Has to stay the same clamp as in StageMarkers::Build. The lifts below are in model units, and
  // with another factor the labels would sink into the models or float away from them.
  const float k = std::clamp(layout.cellSize, 0.5f, 4.f);  // the models' size
  // Far out, a cell is a few pixels and long labels would bury each other: marks only, details when zoomed in.
  const glm::vec3 middle = layout.bounds().center();
  glm::vec2 a, b;
  // Measures how many pixels one cell covers at the middle of the stage by projecting two points a
  // cell apart: at screen x 400 and 430 in the same row, a cell is 30 pixels. If either point lies
  // behind the camera, the short labels are used.
  const bool detailed = screen(middle, 0.f, a) && screen(middle + glm::vec3(layout.cellSize, 0.f, 0.f), 0.f, b) &&
                        glm::length(b - a) >= detailPixelsPerCell;
  for (const ViewerSpawn& s : layout.spawns)
    if (screen(s.position, 1.6f * k, at))
      Label(canvas, std::to_string(s.number) + (s.number == 0 && detailed ? " player" : ""), at,
            s.number == 0 ? ViewerPalette::kPlayerSpawn : ViewerPalette::kNpcSpawn);
  for (const ViewerSchedulePoint& p : layout.points) {
    if (!screen(p.position, 1.f * k, at)) continue;
    const bool work = p.scheduleType == ScheduleType::WORK;
    std::string text(1, p.letter);
    if (detailed)
      text += " " + (work ? engine::EnumToString(p.workType) : std::string("WAIT")) + " " +
              engine::FormatDefault(p.time) + "s";
    Label(canvas, text, at, work ? ViewerPalette::Work(p.workType) : ViewerPalette::kWait);
  }
  // Labels count from 1 while the scene objects count from 0, so "V1" belongs to the object
  // "Vent_0".
  for (size_t i = 0; i < layout.vents.size(); ++i)
    if (screen(layout.vents[i], 0.6f * k, at)) Label(canvas, "V" + std::to_string(i + 1), at, ViewerPalette::kVentRing);
  // From here on labels exist only close up. Spawns, schedule points and vents above keep a short
  // mark at any distance.
  if (!detailed) return;
  for (size_t i = 0; i < layout.chests.size(); ++i)
    if (screen(layout.chests[i], 1.2f * k, at)) Label(canvas, "chest", at, ViewerPalette::kChestBand);
  if (layout.hasGoldContainer && screen(layout.goldContainer, 1.8f * k, at))
    Label(canvas, "gold x" + std::to_string(layout.goldDrops.size()), at, ViewerPalette::kGold);
}

// Joins the vents in list order and closes the loop, with a chevron on each line showing the
// direction. Fewer than two vents have no path to draw.
void ViewerAnnotations::DrawVentRing(Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const {
  const std::vector<glm::vec3>& vents = viewer.layout()->vents;
  if (vents.size() < 2) return;
  const float thickness = 3.f;
  for (size_t i = 0; i < vents.size(); ++i) {
    // With two vents the ring is one path walked both ways: draw it once, with an arrow at each end.
    if (vents.size() == 2 && i == 1) break;
    const glm::vec3 sa = camera.WorldToScreenPoint(vents[i] + glm::vec3(0.f, 0.1f, 0.f));
    // The remainder leads the last vent back to the first: three vents give 0 to 1, 1 to 2 and 2
    // to 0.
    const glm::vec3 sb = camera.WorldToScreenPoint(vents[(i + 1) % vents.size()] + glm::vec3(0.f, 0.1f, 0.f));
    // One end behind the camera drops the whole line, because its projected point could send the
    // line anywhere across the screen.
    if (sa.z <= 0.f || sb.z <= 0.f) continue;
    glm::vec2 a(sa), b(sb);
    const float length = glm::length(b - a);
    // Also keeps the division below away from zero when two vents fall on the same pixel.
    if (length < 24.f) continue;
    const glm::vec2 dir = (b - a) / length;
    // From 70 pixels up the full 14 are cut at each end. A line of 50 loses 10 at each end and
    // keeps 30, so short lines never shrink to nothing or turn around.
    const float gap = std::min(14.f, length * 0.2f);  // leave the vents themselves uncovered
    a += dir * gap;
    b -= dir * gap;
    Line(canvas, a, b, thickness, ViewerPalette::kVentRing);
    // Uses the length before the ends were cut: 100 pixels give the minimum of 7, 200 give 12, and
    // from about 233 on the size stays at 14.
    const float size = std::clamp(length * 0.06f, 7.f, 14.f);
    // Both ends have already been pulled in, so 0.55 and 0.45 are shares of the visible line. The
    // tips sit on either side of its middle, and with two vents the chevrons point apart.
    Arrow(canvas, a + (b - a) * 0.55f, dir, size, thickness, ViewerPalette::kVentRing);
    if (vents.size() == 2) Arrow(canvas, a + (b - a) * 0.45f, -dir, size, thickness, ViewerPalette::kVentRing);
  }
}

// Lays out both bars from measured text and returns the rectangle between them. It also works
// without a stage: the title then says so, the facts are left out and the colour key lists no work
// types.
engine::Rect ViewerAnnotations::DrawLegend(Canvas2D& canvas, const StageViewer& viewer) const {
  const float screenW = static_cast<float>(engine::Input::screenWidth());
  const float screenH = static_cast<float>(engine::Input::screenHeight());
  const ViewerStageLayout* layout = viewer.layout();
  const float pad = 8.f;

  TextStyle style;
  style.size = textSize;
  style.richText = false;
  style.alignV = engine::TextAlignV::Middle;
  TextStyle titleStyle = style;
  titleStyle.size = textSize * 1.45f;
  TextStyle small = style;
  small.size = textSize * 0.85f;
  small.color = {0.78f, 0.8f, 0.86f, 1.f};

  // Top bar: which stage, and how much of everything it has (wrapped to the screen's width).
  const float gap = 18.f;
  std::vector<std::string> facts;
  if (layout) {
    size_t npcs = 0, works = 0;
    // Every number other than 0 counts as an NPC and the rest as the player, so spawns 0, 1 and 2
    // read "1 player + 2 NPC".
    for (const ViewerSpawn& sp : layout->spawns) npcs += sp.number != 0 ? 1 : 0;
    for (const ViewerSchedulePoint& p : layout->points) works += p.scheduleType == ScheduleType::WORK ? 1 : 0;
    facts.push_back("spawns " + std::to_string(layout->spawns.size() - npcs) + " player + " + std::to_string(npcs) +
                    " NPC");
    facts.push_back("points " + std::to_string(works) + " WORK + " + std::to_string(layout->points.size() - works) +
                    " WAIT");
    facts.push_back("lists " + std::to_string(layout->scheduleLists));
    facts.push_back("vents " + std::to_string(layout->vents.size()));
    facts.push_back("chests " + std::to_string(layout->chests.size()));
    facts.push_back(std::string("gold ") + (layout->hasGoldContainer ? "container + " : "") +
                    std::to_string(layout->goldDrops.size()) + " drops");
    const auto& nav = viewer.navMesh();
    std::string navText = "navmesh ";
    navText += nav && !nav->empty() ? std::to_string(nav->polyCount()) + " polygons, " +
                                          std::to_string(NavMeshOverlay::TriangleCount(*nav)) + " triangles"
                                    : std::string("empty");
    if (!viewer.overlayVisible()) navText += " (hidden)";
    facts.push_back(navText);
  }
  std::vector<std::pair<std::string, glm::vec4>> lines;
  for (const std::string& fact : facts) {
    const std::string joined = lines.empty() ? fact : lines.back().first + "    " + fact;
    // A fact starts a new line when the joined text would be too wide. The empty check lets the
    // first one in whatever its width, so a very narrow window gets overlong lines rather than
    // none.
    if (lines.empty() || canvas.MeasureText(joined, style).x > screenW - 3.f * pad)
      lines.emplace_back(fact, glm::vec4(1.f));
    else
      lines.back().first = joined;
  }
  // Notes come after all the facts are packed; added earlier, a note would have the next fact
  // joined to it.
  for (const std::string& note : viewer.notes()) lines.emplace_back(note, glm::vec4(1.f, 0.8f, 0.2f, 1.f));
  const float titleH = titleStyle.size * 1.3f, lineH = textSize * 1.4f;
  // The height follows from the number of lines, so `lines` must be complete before this point.
  // The panel is drawn first so that the text lies over it.
  const float topH = pad * 2.f + titleH + lineH * static_cast<float>(lines.size());
  canvas.DrawQuad(Rect{0.f, screenH - topH, screenW, topH}, ViewerPalette::kPanel);
  // `y` holds the top edge of the next row. A rectangle starts at its bottom edge, so each row is
  // drawn at `y` minus its height before `y` moves down.
  float y = screenH - pad;
  const std::string title = layout ? layout->id : std::string("(no stage)");
  const float titleW = canvas.MeasureText(title, titleStyle).x;
  canvas.DrawText(title, Rect{pad * 1.5f, y - titleH, titleW + 1.f, titleH}, titleStyle);
  canvas.DrawText(viewer.mapPath(), Rect{pad * 3.f + titleW, y - titleH, screenW, titleH}, small);
  y -= titleH;
  for (const auto& [text, color] : lines) {
    TextStyle lineStyle = style;
    lineStyle.color = color;
    canvas.DrawText(text, Rect{pad * 1.5f, y - lineH, screenW, lineH}, lineStyle);
    y -= lineH;
  }

  // Bottom bar: the colour key, wrapped to the screen's width, and the keys under it.
  struct Item {
    glm::vec4 color;
    std::string text;
  };
  std::vector<Item> items = {{ViewerPalette::kFloor, "floor"}, {ViewerPalette::kWall, "wall"}};
  if (NavMeshOverlay* overlay = viewer.overlay()) items.push_back({overlay->fillColor, "navmesh"});
  items.push_back({ViewerPalette::kPlayerSpawn, "player spawn"});
  items.push_back({ViewerPalette::kNpcSpawn, "NPC spawn"});
  // Goes through the work types in enum order and keeps those that some WORK point of the stage
  // uses, so the key stays short and its order does not depend on the map.
  for (const auto& entry : EnumNames(WorkType{})) {
    bool used = false;
    if (layout)
      for (const ViewerSchedulePoint& p : layout->points)
        used = used || (p.scheduleType == ScheduleType::WORK && p.workType == entry.value);
    if (used) items.push_back({ViewerPalette::Work(entry.value), "WORK " + std::string(entry.name)});
  }
  items.push_back({ViewerPalette::kWait, "WAIT"});
  items.push_back({ViewerPalette::kVentRing, "vent ring"});
  items.push_back({ViewerPalette::kChest, "chest"});
  items.push_back({ViewerPalette::kGold, "gold"});

  const std::string help =
      "drag: pan    wheel, + / -, Q / E, pinch: zoom    arrows / WASD: move    R: reset view    N: navmesh    "
      "L: labels    H: legend    Esc: quit";
  const float swatch = textSize * 0.8f;
  // Rows point into `items`, so nothing may be added to `items` from here on: a reallocation would
  // leave the pointers dangling.
  std::vector<std::vector<std::pair<const Item*, float>>> rows(1);
  float rowWidth = 0.f;
  for (const Item& item : items) {
    const float w = swatch + 6.f + canvas.MeasureText(item.text, style).x;
    // The gap counts only between entries: two of width 100 take 218 with a gap of 18. The check
    // for a row in use stops an entry wider than the screen from leaving an empty row before it.
    if (rowWidth > 0.f && rowWidth + gap + w > screenW - 3.f * pad) {
      rows.emplace_back();
      rowWidth = 0.f;
    }
    rows.back().emplace_back(&item, w);
    rowWidth += (rowWidth > 0.f ? gap : 0.f) + w;
  }
  const float helpH = small.size * 1.5f;
  const float bottomH = pad * 2.f + lineH * static_cast<float>(rows.size()) + helpH;
  canvas.DrawQuad(Rect{0.f, 0.f, screenW, bottomH}, ViewerPalette::kPanel);
  y = bottomH - pad;
  for (const auto& row : rows) {
    float x = pad * 1.5f;
    for (const auto& [item, w] : row) {
      // The swatch is centred in the row's height. Its alpha is forced to 1 because some colours,
      // such as the overlay's fill, are translucent and would look different on the panel.
      canvas.DrawQuad(Rect{x, y - lineH * 0.5f - swatch * 0.5f, swatch, swatch},
                      glm::vec4(glm::vec3(item->color), 1.f));
      canvas.DrawText(item->text, Rect{x + swatch + 6.f, y - lineH, w, lineH}, style);
      x += w + gap;
    }
    y -= lineH;
  }
  canvas.DrawText(help, Rect{pad * 1.5f, y - helpH, screenW, helpH}, small);
  // On a screen 720 high with bars of 80 above and 70 below, the free area starts at 70 and is 570
  // high. When the bars meet in a tiny window the height stops at 0 instead of going negative.
  return Rect{0.f, bottomH, screenW, std::max(0.f, screenH - topH - bottomH)};
}

void ViewerAnnotations::DrawProblems(Canvas2D& canvas, const StageViewer& viewer) const {
  const std::vector<std::string>& problems = viewer.problems();
  if (problems.empty()) return;
  const float screenW = static_cast<float>(engine::Input::screenWidth());
  const float screenH = static_cast<float>(engine::Input::screenHeight());
  constexpr size_t kShown = 14;
  std::vector<std::string> lines;
  lines.push_back(viewer.layout() ? "The map does not compile; showing the last version that did:"
                                  : "The map does not compile:");
  // With 20 problems the first 14 are listed, followed by a line counting the other 6.
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) lines.push_back(problems[i]);
  if (problems.size() > kShown) lines.push_back("... and " + std::to_string(problems.size() - kShown) + " more");
  lines.push_back("Save the file to try again.");

  TextStyle style;
  style.size = textSize;
  style.richText = false;
  style.wordWrap = true;
  const float pad = 14.f;
  // A screen of 1280 gives 768 pixels for the text; from 1500 on the limit stays at 900.
  const float maxWidth = std::min(screenW * 0.6f, 900.f);
  float width = 0.f, height = 0.f;
  std::vector<float> heights;
  for (const std::string& l : lines) {
    // A first pass measures every line wrapped to the limit, because the panel behind the text
    // needs the total size before anything is drawn. The stored heights must stay in step with
    // `lines`, as the drawing pass uses the same index.
    const glm::vec2 size = canvas.MeasureText(l, style, maxWidth);
    width = std::max(width, size.x);
    heights.push_back(size.y + 4.f);
    height += size.y + 4.f;
  }
  const float x = (screenW - width) * 0.5f - pad;
  const float y = screenH * 0.5f - height * 0.5f - pad;
  canvas.DrawQuad(Rect{x, y, width + 2.f * pad, height + 2.f * pad}, ViewerPalette::kError);
  // Starts at the top of the text area. Each line first moves the cursor down by its own height,
  // which gives the bottom edge its rectangle needs.
  float cursor = y + pad + height;
  for (size_t i = 0; i < lines.size(); ++i) {
    cursor -= heights[i];
    // The extra pixel of width gives slack, so that the widest line, measured at exactly this
    // width, does not wrap once more through rounding.
    canvas.DrawText(lines[i], Rect{x + pad, cursor, width + 1.f, heights[i]}, style);
  }
}
