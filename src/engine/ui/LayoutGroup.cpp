/*
 * Measures the children of a row or column and places them along it. Measure and Arrange gather
 * children through LaidOutChildren and size each with MeasureChild, so the needs a group reports
 * to its parent follow the same rules as its own placing. Measuring recurses, since a child that
 * is itself a group is asked for its Measure. Arrange settles the main axis from totals over all
 * children, then pins each child through its RectTransform. Axes are indices throughout: 0 is x, 1
 * is y.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParts.h"

namespace engine {

namespace {

struct Child {
  RectTransform* rect;
  UIParts parts;
};

// Children left out here take neither room nor spacing. A child without a rectangle is given one,
// so even Measure, though const, can add components.
std::vector<Child> LaidOutChildren(const GameObject& object) {
  std::vector<Child> out;
  for (Transform* t : object.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy()) continue;
    UIParts parts = UIParts::Of(child);
    if (parts.element && parts.element->ignoreLayout) continue;
    out.push_back({parts.rect ? parts.rect : &RectTransform::OfContainer(child), parts});
  }
  return out;
}

// Padding before and after the content along an axis: x from the left, y from the top.
float PadStart(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }
float PadTotal(const RectOffset& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }

// Where content sits in spare room along an axis, measured from the start edge (left, or top).
float AlignFromStart(TextAnchor a, int axis) {
  // The layout counts y from the top, hence the flip: a y fraction of 1 becomes 0, with no spare
  // room above.
  glm::vec2 f = AnchorFraction(a);
  return axis == 0 ? f.x : 1.f - f.y;
}

// The element's natural size: a nested group's needs, else its graphic's.
glm::vec2 NaturalSize(const UIParts& parts) {
  // A layout wins over a graphic on the same object, so a panel with a background picture is sized
  // by its content.
  if (parts.layout) return parts.layout->Measure().preferred;
  return parts.graphic ? parts.graphic->preferredSize() : glm::vec2(-1.f);
}

}  // namespace

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

// Returns an error text, empty on success. The target is written only after both checks, so a bad
// list leaves the padding as it was.
std::string LayoutGroup::ReadPadding(const nlohmann::json& v, RectOffset& out) {
  std::vector<float> values;
  if (std::string err = fields::Read(v, values); !err.empty()) return err;
  if (values.size() != 4) return "expected [left, right, top, bottom]";
  out = {values[0], values[1], values[2], values[3]};
  return "";
}

LayoutGroup::Sizes LayoutGroup::MeasureChild(RectTransform& child, const UIParts& parts) const {
  Sizes s;
  const LayoutElement* le = parts.element;
  glm::vec2 natural(-1.f);
  bool measured = false;
  for (int a = 0; a < 2; ++a) {
    float leMin = !le ? -1.f : (a == 0 ? le->minWidth : le->minHeight);
    float lePref = !le ? -1.f : (a == 0 ? le->preferredWidth : le->preferredHeight);
    float leFlex = !le ? -1.f : (a == 0 ? le->flexibleWidth : le->flexibleHeight);
    if (controls(a)) {
      float pref = lePref;
      if (pref < 0.f) {
        // Measured at most once for both axes, and only when needed, because a nested group's
        // Measure walks its whole subtree.
        if (!measured) {
          natural = NaturalSize(parts);
          measured = true;
        }
        pref = std::max(natural[a], 0.f);
      }
      s.min[a] = std::max(leMin, 0.f);
      // Preferred never falls below minimum: a minimum of 80 with a preferred 50 gives 80. Arrange
      // relies on this order when it squeezes.
      s.preferred[a] = std::max(pref, s.min[a]);
    } else {
      // An axis the group doesn't control keeps the child's current size as both minimum and
      // preferred, so squeezing can't change its slot.
      s.min[a] = s.preferred[a] = child.size()[a];
    }
    s.flexible[a] = std::max(leFlex, 0.f);
    // Force expand gives a share of at least 1; a child that asks for 3 keeps 3.
    if (expands(a)) s.flexible[a] = std::max(s.flexible[a], 1.f);
  }
  return s;
}

// Adds sizes up along the main axis and takes the largest across it. Preferred widths 50 and 30 in
// a row with spacing 10 and padding 5 on both sides give 100. The flexible part of the result
// stays zero.
LayoutGroup::Sizes LayoutGroup::Measure() const {
  Sizes total;
  int main = horizontal_ ? 0 : 1, cross = 1 - main;
  std::vector<Child> children = LaidOutChildren(gameObject());
  for (const Child& c : children) {
    Sizes s = MeasureChild(*c.rect, c.parts);
    total.min[main] += s.min[main];
    total.preferred[main] += s.preferred[main];
    total.min[cross] = std::max(total.min[cross], s.min[cross]);
    total.preferred[cross] = std::max(total.preferred[cross], s.preferred[cross]);
  }
  // The empty case is split off because size() - 1 would wrap around on an unsigned zero.
  float gaps = children.empty() ? 0.f : spacing * static_cast<float>(children.size() - 1);
  total.min[main] += gaps;
  total.preferred[main] += gaps;
  for (int a = 0; a < 2; ++a) {
    total.min[a] += PadTotal(padding, a);
    total.preferred[a] += PadTotal(padding, a);
  }
  return total;
}

void LayoutGroup::Arrange() {
  RectTransform& self = RectTransform::Of(gameObject());
  std::vector<Child> children = LaidOutChildren(gameObject());
  if (children.empty()) return;
  // Reversed before measuring, so that sizes[i] keeps belonging to children[i].
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  std::vector<Sizes> sizes;
  sizes.reserve(children.size());
  for (const Child& c : children) sizes.push_back(MeasureChild(*c.rect, c.parts));

  glm::vec2 own = self.size();
  int main = horizontal_ ? 0 : 1, cross = 1 - main;
  const RectTransform::Edge mainEdge = main == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
  const RectTransform::Edge crossEdge = cross == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;

  // Main axis: squeeze from preferred towards minimum sizes when short of room, share spare room by flexibility,
  // or align the whole row when nobody flexes.
  float inner = own[main] - PadTotal(padding, main);
  float totalMin = spacing * static_cast<float>(children.size() - 1), totalPref = totalMin, totalFlex = 0.f;
  for (const Sizes& s : sizes) {
    totalMin += s.min[main];
    totalPref += s.preferred[main];
    totalFlex += s.flexible[main];
  }
  // A negative squeeze means there is room for all preferred sizes.
  float squeeze = -1.f, spare = 0.f, offset = 0.f;
  if (inner < totalPref) {
    // With minimums 20 and 20, preferred 60 and 40 and spacing 10, the totals are 50 and 110. An
    // inner width of 80 gives a squeeze of 0.5 and slots of 40 and 30. Below the minimum total the
    // squeeze stays 0 and the children run past the end. Equal totals would divide by zero.
    squeeze = totalPref > totalMin ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.f, 1.f) : 0.f;
  } else if (totalFlex > 0.f) {
    // Shared out below by flexible weight: 60 spare with weights 1 and 2 adds 20 and 40.
    spare = inner - totalPref;
  } else {
    offset = (inner - totalPref) * AlignFromStart(childAlignment, main);
  }
  float innerCross = own[cross] - PadTotal(padding, cross);
  float pos = PadStart(padding, main) + offset;
  for (size_t i = 0; i < children.size(); ++i) {
    const Sizes& s = sizes[i];
    float slot = squeeze >= 0.f ? s.min[main] + (s.preferred[main] - s.min[main]) * squeeze
                                : s.preferred[main] + (totalFlex > 0.f ? spare * s.flexible[main] / totalFlex : 0.f);
    float mainSize = controls(main) ? slot : children[i].rect->size()[main];
    // A child that keeps its own size may be smaller than its slot, so it is aligned inside it: 60
    // wide in a slot of 100, centred, starts 20 in.
    float inSlot = (slot - mainSize) * AlignFromStart(childAlignment, main);
    children[i].rect->SetInsetAndSizeFromParentEdge(mainEdge, pos + inSlot, mainSize);
    pos += slot + spacing;

    float crossSize = children[i].rect->size()[cross];
    if (controls(cross))
      crossSize = std::clamp(innerCross, s.min[cross], s.flexible[cross] > 0.f ? innerCross : s.preferred[cross]);
    // Across the axis each child is aligned on its own, without regard to its neighbours.
    float crossPos = PadStart(padding, cross) + (innerCross - crossSize) * AlignFromStart(childAlignment, cross);
    children[i].rect->SetInsetAndSizeFromParentEdge(crossEdge, crossPos, crossSize);
  }
}

}  // namespace engine
