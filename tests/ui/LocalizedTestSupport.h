#pragma once
// A world with its own data folder (the stored "localize" setting) and, when asked, an assets folder of its own with
// language files written by the test; the built-in assets otherwise.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/AssetsFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"
#include "ui/LocalizedManager.h"
#include "ui/UILocalizedText.h"

class LocalizedWorldTest : public WorldTest {
 protected:
  LocalizedWorldTest() { engine::DataFolder::SetOverride(data.path().string()); }
  ~LocalizedWorldTest() override {
    engine::DataFolder::SetOverride("");
    engine::AssetsFolder::SetOverride("");
  }

  // Switches to an assets folder of the test's own and writes one language file into it.
  void WriteLanguage(const std::string& code, const std::string& text) {
    if (!assets) {
      assets.emplace("crewfall-lang");
      std::filesystem::create_directories(assets->path() / "lang");
      engine::AssetsFolder::SetOverride(assets->path().string());
    }
    std::ofstream(assets->path() / "lang" / (code + ".json")) << text;
  }

  LocalizedManager& MakeManager(bool loadAtStart = false) {
    engine::GameObject& go = Make("LocalizedManager");
    go.SetActive(false);
    LocalizedManager& m = go.AddComponent<LocalizedManager>();
    m.loadAtStart = loadAtStart;
    go.SetActive(true);
    return m;
  }

  UILocalizedText& MakeLabel(const char* name, const std::string& key,
                             UILocalizedText::TextStyle style = UILocalizedText::TextStyle::Normal) {
    engine::GameObject& go = Make(name);
    go.SetActive(false);
    go.AddComponent<engine::Text>();
    UILocalizedText& label = go.AddComponent<UILocalizedText>();
    label.key = key;
    label.textStyle = style;
    go.SetActive(true);
    return label;
  }

  static const std::string& TextOf(const UILocalizedText& label) { return label.uiText->text; }

  TempDir data{"crewfall-lang-data"};
  std::optional<TempDir> assets;
};
