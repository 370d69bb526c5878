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
#include "engine/util/EnumNames.h"
#include "engine/util/Format.h"

namespace {

using engine::Canvas2D;
using engine::Rect;
using engine::TextStyle;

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
  const glm::vec2 side(-direction.y, direction.x);
  Line(canvas, tip, tip - direction * size + side * size * 0.6f, thickness, color);
  Line(canvas, tip, tip - direction * size - side * size * 0.6f, thickness, color);
}

std::string Count(const char* what, size_t n) { return std::string(what) + " x" + std::to_string(n); }

}  // namespace

void ViewerAnnotations::Update() {
  if (engine::Input::GetKeyDown(engine::Key::L)) showLabels = !showLabels;
}

void ViewerAnnotations::LateUpdate() {
  const StageViewer* viewer = gameObject().GetComponent<StageViewer>();
  if (!viewer) return;
  Canvas2D& canvas = engine::RenderSystem::Current().canvas();
  const ViewerCameraController* controller = viewer->cameraController();
  const engine::Camera* camera = controller ? controller->gameObject().GetComponent<engine::Camera>() : nullptr;
  if (viewer->layout() && camera) {
    DrawVentRing(canvas, *viewer, *camera);
    if (showLabels) DrawMarkers(canvas, *viewer, *camera);
  }
  DrawLegend(canvas, *viewer);
  DrawProblems(canvas, *viewer);
}

void ViewerAnnotations::Label(Canvas2D& canvas, std::string_view text, glm::vec2 at, glm::vec4 color) const {
  TextStyle style;
  style.size = labelSize;
  style.richText = false;
  style.alignH = engine::TextAlignH::Center;
  style.alignV = engine::TextAlignV::Middle;
  const glm::vec2 size = canvas.MeasureText(text, style) + glm::vec2(8.f, 2.f);
  canvas.DrawQuad(Rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y}, ViewerPalette::kLabelShadow);
  style.color = color;
  canvas.DrawText(text, Rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y}, style);
}

void ViewerAnnotations::DrawMarkers(Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const {
  const ViewerStageLayout& layout = *viewer.layout();
  // Labels sit a little above the marker's model, so they do not hide it.
  auto screen = [&](glm::vec3 world, float lift, glm::vec2& out) {
    const glm::vec3 s = camera.WorldToScreenPoint(world + glm::vec3(0.f, lift, 0.f));
    out = glm::vec2(s);
    return s.z > 0.f;
  };
  glm::vec2 at;
  for (const ViewerSpawn& s : layout.spawns)
    if (screen(s.position, 1.6f, at))
      Label(canvas, s.number == 0 ? "0 player" : std::to_string(s.number),
            at, s.number == 0 ? ViewerPalette::kPlayerSpawn : ViewerPalette::kNpcSpawn);
  for (const ViewerSchedulePoint& p : layout.points) {
    if (!screen(p.position, 1.f, at)) continue;
    const bool work = p.scheduleType == ScheduleType::WORK;
    std::string text = std::string(1, p.letter) + " " +
                       (work ? engine::EnumToString(p.workType) : std::string("WAIT")) + " " +
                       engine::FormatDefault(p.time) + "s";
    Label(canvas, text, at, work ? ViewerPalette::Work(p.workType) : ViewerPalette::kWait);
  }
  for (size_t i = 0; i < layout.vents.size(); ++i)
    if (screen(layout.vents[i], 0.6f, at)) Label(canvas, "V" + std::to_string(i + 1), at, ViewerPalette::kVentRing);
  for (size_t i = 0; i < layout.chests.size(); ++i)
    if (screen(layout.chests[i], 1.2f, at)) Label(canvas, "chest", at, ViewerPalette::kChestBand);
  if (layout.hasGoldContainer && screen(layout.goldContainer, 1.8f, at))
    Label(canvas, "gold x" + std::to_string(layout.goldDrops.size()), at, ViewerPalette::kGold);
}

void ViewerAnnotations::DrawVentRing(Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const {
  const std::vector<glm::vec3>& vents = viewer.layout()->vents;
  if (vents.size() < 2) return;
  const float thickness = 3.f;
  for (size_t i = 0; i < vents.size(); ++i) {
    // With two vents the ring is one path walked both ways: draw it once, with an arrow at each end.
    if (vents.size() == 2 && i == 1) break;
    const glm::vec3 sa = camera.WorldToScreenPoint(vents[i] + glm::vec3(0.f, 0.1f, 0.f));
    const glm::vec3 sb = camera.WorldToScreenPoint(vents[(i + 1) % vents.size()] + glm::vec3(0.f, 0.1f, 0.f));
    if (sa.z <= 0.f || sb.z <= 0.f) continue;
    glm::vec2 a(sa), b(sb);
    const float length = glm::length(b - a);
    if (length < 24.f) continue;
    const glm::vec2 dir = (b - a) / length;
    const float gap = std::min(14.f, length * 0.2f);  // leave the vents themselves uncovered
    a += dir * gap;
    b -= dir * gap;
    Line(canvas, a, b, thickness, ViewerPalette::kVentRing);
    const float size = std::clamp(length * 0.06f, 7.f, 14.f);
    Arrow(canvas, a + (b - a) * 0.55f, dir, size, thickness, ViewerPalette::kVentRing);
    if (vents.size() == 2) Arrow(canvas, a + (b - a) * 0.45f, -dir, size, thickness, ViewerPalette::kVentRing);
  }
}

void ViewerAnnotations::DrawLegend(Canvas2D& canvas, const StageViewer& viewer) const {
  const float screenH = static_cast<float>(engine::Input::screenHeight());
  const ViewerStageLayout* layout = viewer.layout();

  struct Row {
    glm::vec4 swatch;
    std::string text;
  };
  std::vector<Row> rows;
  std::string title = layout ? layout->id : std::string("(no stage)");
  std::string subtitle = viewer.mapPath();
  if (layout) {
    rows.push_back({ViewerPalette::kFloor, Count("floor boxes", layout->floors.size())});
    rows.push_back({ViewerPalette::kWall, Count("wall boxes", layout->walls.size())});
    size_t npcs = 0;
    for (const ViewerSpawn& s : layout->spawns) npcs += s.number != 0 ? 1 : 0;
    rows.push_back({ViewerPalette::kPlayerSpawn, Count("player spawn", layout->spawns.size() - npcs)});
    rows.push_back({ViewerPalette::kNpcSpawn, Count("NPC spawns", npcs)});
    for (const auto& entry : EnumNames(WorkType{})) {
      size_t n = 0;
      for (const ViewerSchedulePoint& p : layout->points)
        n += (p.scheduleType == ScheduleType::WORK && p.workType == entry.value) ? 1 : 0;
      if (n) rows.push_back({ViewerPalette::Work(entry.value), Count(("WORK " + std::string(entry.name)).c_str(), n)});
    }
    size_t waits = 0;
    for (const ViewerSchedulePoint& p : layout->points) waits += p.scheduleType == ScheduleType::WAIT ? 1 : 0;
    if (waits) rows.push_back({ViewerPalette::kWait, Count("WAIT", waits)});
    rows.push_back({ViewerPalette::kVentRing, Count("vents (ring)", layout->vents.size())});
    rows.push_back({ViewerPalette::kChest, Count("chests", layout->chests.size())});
    rows.push_back({ViewerPalette::kGold, Count(layout->hasGoldContainer ? "gold container, drops" : "gold drops",
                                                layout->goldDrops.size())});
    std::string nav = "navmesh [N]: ";
    if (viewer.navMesh() && !viewer.navMesh()->empty())
      nav += std::to_string(viewer.navMesh()->polyCount()) + " polygons, " +
             std::to_string(NavMeshOverlay::TriangleCount(*viewer.navMesh())) + " triangles";
    else
      nav += "empty";
    if (!viewer.overlayVisible()) nav += " (hidden)";
    NavMeshOverlay* overlay = viewer.overlay();
    rows.push_back({overlay ? overlay->fillColor : glm::vec4(0.2f, 0.7f, 1.f, 0.5f), nav});
    rows.push_back({glm::vec4(0.f), std::to_string(layout->scheduleLists) + " schedule lists"});
  }
  for (const std::string& note : viewer.notes()) rows.push_back({glm::vec4(1.f, 0.8f, 0.2f, 1.f), note});

  TextStyle titleStyle;
  titleStyle.size = textSize * 1.5f;
  titleStyle.richText = false;
  TextStyle style;
  style.size = textSize;
  style.richText = false;
  TextStyle small = style;
  small.size = textSize * 0.8f;
  small.color = {0.8f, 0.82f, 0.88f, 1.f};

  const float pad = 10.f, line = textSize * 1.35f, swatch = textSize * 0.8f;
  float width = canvas.MeasureText(title, titleStyle).x;
  width = std::max(width, canvas.MeasureText(subtitle, small).x);
  for (const Row& r : rows) width = std::max(width, swatch + 8.f + canvas.MeasureText(r.text, style).x);
  const float height = titleStyle.size * 1.3f + small.size * 1.4f + line * static_cast<float>(rows.size());
  const float x = pad, top = screenH - pad;
  canvas.DrawQuad(Rect{x, top - height - 2.f * pad, width + 2.f * pad, height + 2.f * pad}, ViewerPalette::kPanel);

  float y = top - pad;
  canvas.DrawText(title, Rect{x + pad, y - titleStyle.size * 1.3f, width, titleStyle.size * 1.3f}, titleStyle);
  y -= titleStyle.size * 1.3f;
  canvas.DrawText(subtitle, Rect{x + pad, y - small.size * 1.4f, width, small.size * 1.4f}, small);
  y -= small.size * 1.4f;
  for (const Row& r : rows) {
    if (r.swatch.a > 0.f)
      canvas.DrawQuad(Rect{x + pad, y - line * 0.5f - swatch * 0.5f, swatch, swatch}, glm::vec4(glm::vec3(r.swatch), 1.f));
    canvas.DrawText(r.text, Rect{x + pad + swatch + 8.f, y - line, width, line}, style);
    y -= line;
  }

  // Key help along the bottom edge.
  const std::string help =
      "drag: pan    wheel, Q / E, pinch: zoom    arrows / WASD: move    R: reset view    N: navmesh    L: labels    Esc: quit";
  TextStyle helpStyle = small;
  const glm::vec2 helpSize = canvas.MeasureText(help, helpStyle);
  canvas.DrawQuad(Rect{x, pad, helpSize.x + 2.f * pad, helpSize.y + pad}, ViewerPalette::kPanel);
  canvas.DrawText(help, Rect{x + pad, pad + pad * 0.5f, helpSize.x, helpSize.y}, helpStyle);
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
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) lines.push_back(problems[i]);
  if (problems.size() > kShown) lines.push_back("... and " + std::to_string(problems.size() - kShown) + " more");
  lines.push_back("Save the file to try again.");

  TextStyle style;
  style.size = textSize;
  style.richText = false;
  style.wordWrap = true;
  const float pad = 14.f;
  const float maxWidth = std::min(screenW * 0.6f, 900.f);
  float width = 0.f, height = 0.f;
  std::vector<float> heights;
  for (const std::string& l : lines) {
    const glm::vec2 size = canvas.MeasureText(l, style, maxWidth);
    width = std::max(width, size.x);
    heights.push_back(size.y + 4.f);
    height += size.y + 4.f;
  }
  const float x = (screenW - width) * 0.5f - pad;
  const float y = screenH * 0.5f - height * 0.5f - pad;
  canvas.DrawQuad(Rect{x, y, width + 2.f * pad, height + 2.f * pad}, ViewerPalette::kError);
  float cursor = y + pad + height;
  for (size_t i = 0; i < lines.size(); ++i) {
    cursor -= heights[i];
    canvas.DrawText(lines[i], Rect{x + pad, cursor, width + 1.f, heights[i]}, style);
  }
}
