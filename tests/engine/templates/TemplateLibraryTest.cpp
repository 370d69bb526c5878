// Templates from JSON: layout and field problems name the file, the object and the field; references between
// objects of a template survive instantiation; templates sit inactive under the holder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateJsonReader.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/TemplateRefs.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

using ::testing::HasSubstr;

// Has a field of each kind the templates must fill: numbers, text, a vector, a single reference
// and a list of references. The awakes counter is left out of DescribeFields, so it reflects only
// hook calls and not template data.
struct TplMover : engine::ComponentT<TplMover> {
  float speed = 1.f;
  int laps = 0;
  std::string label;
  glm::vec3 offset{0.f};
  engine::Handle<engine::Transform> target;
  std::vector<engine::Handle<engine::GameObject>> stops;
  int awakes = 0;
  void Awake() override { ++awakes; }
  static void DescribeFields(engine::FieldList<TplMover>& f) {
    f.Add("speed", &TplMover::speed).Add("laps", &TplMover::laps).Add("label", &TplMover::label);
    f.Add("offset", &TplMover::offset);
    // References need a custom reader because JSON gives a path, not a value. The path names an
    // object and the handle's type selects what is taken from it: "Wheels/Front" read into a
    // Transform handle yields Front's transform.
    f.AddCustom("target", [](TplMover& m, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, m.target); });
    f.AddCustom("stops",
                [](TplMover& m, const nlohmann::json& v) { return engine::TemplateRefs::ReadList(v, m.stops); });
  }
};

// Has no data; its presence on an object is what lets a TplMarker handle resolve there.
struct TplMarker : engine::ComponentT<TplMarker> {};

struct TplPicker : engine::ComponentT<TplPicker> {
  engine::Handle<TplMarker> marker;
  static void DescribeFields(engine::FieldList<TplPicker>& f) {
    f.AddCustom("marker",
                [](TplPicker& p, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, p.marker); });
  }
};

class TemplateLibraryTest : public WorldTest {
 protected:
  // The registry is one shared instance and the fixture is constructed anew for each test, so
  // registering the same name again has to work. The names must match the "type" strings in the
  // JSON below.
  TemplateLibraryTest() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<TplMover>("TplMover");
    registry.Register<TplMarker>("TplMarker");
    registry.Register<TplPicker>("TplPicker");
  }

  // Parses the text into a node tree, then has the library build it, with both steps reporting
  // into the same list. Any problem after parsing stops the build, so a partly wrong template is
  // not added. The list must be empty on entry, as an older problem in it would also give null.
  engine::GameObject* Load(const std::string& json, engine::AssetProblems& problems) {
    std::optional<engine::TemplateNode> node =
        engine::TemplateJsonReader::Parse(json, "templates/Cart.json", "Cart", problems);
    if (!node || !problems.empty()) return nullptr;
    return engine::TemplateLibrary::Of(*world).Add(*node, "templates/Cart.json", problems);
  }

  // Joins the problems, one to a line, into a message for a failed assertion.
  static std::string Texts(const engine::AssetProblems& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    return all;
  }
};

// Gives the root no name, so it takes the one passed to Parse. The root's component refers to
// children that appear later in the text, so references can be resolved only once the tree is
// known. Paths start at the root even from Seat, "." means the root itself, and null gives an
// empty handle.
constexpr const char* kCart = R"({
  "tag": "Vehicle", "layer": "Water",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "TplMover", "fields": {"speed": 4.5, "laps": 3, "label": "cart", "offset": [0, 1, 0],
                                                  "target": "Wheels/Front", "stops": [".", "Wheels", null]}}],
  "children": [
    {"name": "Wheels", "active": false, "children": [
      {"name": "Front", "transform": {"position": [0, 0, 1]}, "components": [{"type": "TplMarker"}]}]},
    {"name": "Seat", "components": [{"type": "TplPicker", "enabled": false, "fields": {"marker": "Wheels/Front"}}]}
  ]
})";

TEST_F(TemplateLibraryTest, BuildsTheTreeInactiveAndInstantiatesWithReferencesIntoTheCopy) {
  engine::AssetProblems problems;
  engine::GameObject* cart = Load(kCart, problems);
  ASSERT_TRUE(cart) << Texts(problems);

  // The template: named after its file, under the inactive holder, no hooks ran, nothing finds it.
  EXPECT_EQ(cart->name(), "Cart");
  EXPECT_EQ(engine::TemplateLibrary::Of(*world).Find("Cart"), cart);
  EXPECT_EQ(cart->parent(), &engine::TemplateLibrary::Of(*world).holder());
  EXPECT_FALSE(cart->activeInHierarchy());
  // The cart's own flag is on; it is the inactive holder above it that keeps Awake from running.
  EXPECT_EQ(cart->GetComponent<TplMover>()->awakes, 0);
  EXPECT_EQ(world->FindFirstComponent<TplMover>(), nullptr);

  // The copy is placed outside the holder, so it becomes active and wakes within this call. That
  // is why awakes is 1 below without any frame having run.
  engine::GameObject& copy = world->Instantiate(*cart);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.tag(), "Vehicle");
  EXPECT_EQ(copy.layer(), world->layers().NameToLayer("Water"));
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(copy.transform().localEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(copy.transform().localScale(), glm::vec3(2.f));

  auto* mover = copy.GetComponent<TplMover>();
  ASSERT_TRUE(mover);
  EXPECT_EQ(mover->awakes, 1);
  EXPECT_FLOAT_EQ(mover->speed, 4.5f);
  EXPECT_EQ(mover->laps, 3);
  EXPECT_EQ(mover->label, "cart");
  EXPECT_EQ(mover->offset, glm::vec3(0, 1, 0));

  engine::GameObject* wheels = copy.FindChild("Wheels");
  ASSERT_TRUE(wheels);
  // Inactive objects are still found by FindChild, and references to them or below them still
  // resolve.
  EXPECT_FALSE(wheels->activeSelf());
  engine::GameObject* front = wheels->FindChild("Front");
  ASSERT_TRUE(front);
  // Compared with the copy's own objects: a handle still pointing into the template would fail
  // here.
  EXPECT_EQ(mover->target.get(), &front->transform());
  // The null entry keeps its slot, so the list has 3 elements and the last handle is empty.
  ASSERT_EQ(mover->stops.size(), 3u);
  EXPECT_EQ(mover->stops[0].get(), &copy);
  EXPECT_EQ(mover->stops[1].get(), wheels);
  EXPECT_FALSE(mover->stops[2]);

  auto* picker = copy.FindChild("Seat")->GetComponent<TplPicker>();
  EXPECT_FALSE(picker->enabled());
  EXPECT_EQ(picker->marker.get(), front->GetComponent<TplMarker>());
}

TEST_F(TemplateLibraryTest, ProblemsNameTheFileTheObjectAndTheField) {
  struct ProblemCase {
    const char* json;
    const char* expected;
  };
  const ProblemCase cases[] = {
      {R"({"components": [{"type": "TplMover", "fields": {"sped": 2}}]})",
       "templates/Cart.json: Cart: TplMover.sped: unknown field"},
      {R"({"components": [{"type": "TplMover", "fields": {"speed": "fast"}}]})",
       "templates/Cart.json: Cart: TplMover.speed: expected a number"},
      {R"({"children": [{"name": "Seat", "components": [{"type": "TplMover", "fields": {"laps": 1.5}}]}]})",
       "templates/Cart.json: Cart/Seat: TplMover.laps: expected a whole number"},
      {R"({"children": [{"name": "Seat", "components": [{"type": "Rocket"}]}]})",
       "templates/Cart.json: Cart/Seat: components[0]: unknown component type 'Rocket'"},
      {R"({"components": [{"type": "TplMover", "fields": {"target": "Nowhere"}}]})",
       "templates/Cart.json: Cart: TplMover.target: no object 'Nowhere' in this template"},
      {R"({"children": [{"name": "Seat"}], "components": [{"type": "TplPicker", "fields": {"marker": "Seat"}}]})",
       "templates/Cart.json: Cart: TplPicker.marker: object 'Seat' has no TplMarker"},
      {R"({"layer": "Lava"})", "templates/Cart.json: Cart: unknown layer 'Lava'"},
      {R"({"colour": "red"})", "templates/Cart.json: Cart: unknown key 'colour'"},
      {R"({"transform": {"position": [1, 2]}})",
       "templates/Cart.json: Cart: transform.position: expected a list of 3 numbers"},
      {R"({"children": [{"tag": "x"}]})", "templates/Cart.json: Cart/children[0]: name: missing"},
      {"{\n  \"name\": \"Cart\",\n  \"tag\" \"x\"\n}", "templates/Cart.json: line 3, column 11: not valid JSON"},
  };
  for (const ProblemCase& c : cases) {
    engine::AssetProblems problems;
    EXPECT_EQ(Load(c.json, problems), nullptr) << c.json;
    // Stops here on an empty list, on which front() below would be undefined.
    ASSERT_FALSE(problems.empty()) << c.json;
    EXPECT_THAT(problems.front().Text(), HasSubstr(c.expected)) << c.json;
  }
  // A refused template is not kept.
  EXPECT_EQ(engine::TemplateLibrary::Of(*world).Find("Cart"), nullptr);
}

TEST_F(TemplateLibraryTest, LoadsFilesFromAFolderAndReplacesByName) {
  TempDir temp("templates");
  const std::string dir = temp.path().string();
  std::filesystem::create_directories(dir + "/npc");
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the library reads it.
  std::ofstream(dir + "/npc/Crewmate.json") << R"({"components": [{"type": "TplMover", "fields": {"laps": 1}}]})";
  std::ofstream(dir + "/Broken.json") << R"({"components": [{"type": "TplMover", "fields": {"laps": "x"}}]})";
  std::ofstream(dir + "/notes.txt") << "not a template";

  auto& library = engine::TemplateLibrary::Of(*world);
  engine::AssetProblems problems;
  // Only Crewmate counts, which shows that subfolders are searched. Broken.json adds one problem
  // without stopping the rest, and notes.txt is passed over without a problem.
  EXPECT_EQ(library.LoadJsonFolder(dir, "templates/", problems), 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Text(), "templates/Broken.json: Broken: TplMover.laps: expected a whole number");
  ASSERT_TRUE(library.Find("Crewmate"));

  std::ofstream(dir + "/npc/Crewmate.json") << R"({"components": [{"type": "TplMover", "fields": {"laps": 7}}]})";
  // Drops the problem left from Broken.json, so the list describes the next load only.
  problems.clear();
  ASSERT_TRUE(library.LoadJsonFile(dir + "/npc/Crewmate.json", "templates/npc/Crewmate.json", problems));
  // The reloaded file has the same name, so it takes the old template's place instead of adding a
  // second one.
  EXPECT_EQ(library.All().size(), 1u);
  // Looked up by name again, since a pointer from before the reload may no longer be the current
  // template.
  EXPECT_EQ(library.Find("Crewmate")->GetComponent<TplMover>()->laps, 7);
}

}  // namespace
