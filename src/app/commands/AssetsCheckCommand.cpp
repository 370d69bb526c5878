/*
 * Runs the content files of an assets folder through the loaders and prints a verdict for each,
 * then the totals. One Checker carries what the files share: the names claimed so far, the
 * language keys asked for, and a scratch world with its template library. Each file's problems
 * pass through Check, which turns them into ok or FAIL. The order of calls matters: stages and
 * templates come before the data files, because stages.json is compared with the claimed names,
 * and the languages come last, because templates and catalogues add to the keys they must hold.
 */
#include "app/commands/AssetsCheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameContent.h"
#include "data/json/CatalogueJson.h"
#include "data/json/ConfigAssetJson.h"
#include "data/json/ContentError.h"
#include "engine/anim/AnimationReader.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelReader.h"
#include "engine/render/ModelView.h"
#include "engine/scene/World.h"
#include "engine/storage/FileIO.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/LogCapture.h"
#include "flow/DifficultyCurve.h"
#include "flow/FlowTexts.h"
#include "flow/GameLevelManager.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/UISkinBtn.h"
#include "outcome/UIWeaponBtn.h"
#include "outcome/VoteSettings.h"
#include "ui/LocalizedManager.h"
#include "ui/ShellTexts.h"
#include "ui/UILocalizedText.h"
#include "ui/screens/HudTexts.h"
#include "world/stagemap/StageMapLoader.h"
#include "world/stagemap/StageNavigation.h"

namespace fs = std::filesystem;

namespace {

// The files of one kind below the assets folder, as paths relative to it with "/" separators, in name order.
std::vector<std::string> FilesOf(const fs::path& root, const std::string& folder, const std::string& extension,
                                 bool recursive) {
  // A folder that does not exist gives an empty list, so that kind of content is passed over
  // without a problem.
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path dir = root / folder;
  if (!fs::is_directory(dir, ec)) return files;
  auto add = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file(ec) && entry.path().extension() == extension)
      files.push_back(fs::relative(entry.path(), root, ec).generic_string());
  };
  if (recursive)
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  else
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  // Directory iteration has no fixed order. Sorting keeps the report the same from run to run, and
  // also settles which of two files with the same template name claims it first.
  std::sort(files.begin(), files.end());
  return files;
}

// Serves a single run: the methods print their verdict as they go, while names, keys and counts
// build up across calls and are never reset.
class Checker {
 public:
  Checker(const fs::path& root, std::ostream& out)
      : root_(root), out_(out), library_(engine::TemplateLibrary::Of(world_)) {
    DefineGameLayers(world_);
  }

  // Reading, compiling, claiming the name and adding the template each need the step before, so
  // the first that fails ends the check. The stage is counted beforehand, so a broken one still
  // shows in the totals.
  void Stage(const std::string& shown) {
    ++stages_;
    Check(shown, [&](engine::AssetProblems& problems) {
      std::string text, error;
      if (!engine::FileIO::ReadText((root_ / shown).string(), text, &error)) {
        problems.push_back({shown, "", "cannot be read: " + error});
        return;
      }
      std::optional<StageMapLoader::Compiled> compiled = StageMapLoader::CompileText(text, shown, problems);
      if (!compiled) return;
      const std::string stem = fs::path(shown).stem().string();
      // A map in stages/dock.map must have the id dock. A mismatch is only recorded, so the steps
      // below can still find other problems in the same run.
      if (compiled->map.id != stem)
        problems.push_back({shown, "id", "'" + compiled->map.id + "' differs from the file name '" + stem + "'"});
      // The name is claimed before the library sees the node, so a stage with a name already taken
      // is never added beside the first.
      if (!ClaimName(compiled->node.name, shown, problems)) return;
      engine::GameObject* templ = library_.Add(compiled->node, shown, problems);
      if (!templ) return;
      // A live copy, as the game makes one, to build its navigation mesh and walk it.
      engine::GameObject& stage = world_.Instantiate(*templ);
      StageNavigation::CheckPaths(stage, compiled->map, shown, problems);
      // All stages share one world, so the copy goes at once and is not left standing when the
      // next file is checked.
      world_.DestroyImmediate(stage);
    });
  }

  // A model file: read and checked field by field, then built once as the game would build it.
  void Model(const std::string& shown) {
    // The built object is thrown away at once. Building it brings out what reading alone does not
    // show, since warnings logged meanwhile become problems of this file in Check.
    Check(shown, [&](engine::AssetProblems& problems) {
      if (auto model = engine::ModelReader::Load((root_ / shown).string(), shown, problems))
        world_.DestroyImmediate(engine::ModelBuilder::Build(world_, *model));
    });
  }

  // An animation file: read and checked field by field; the parts its clips move must be its model's.
  void Animation(const std::string& shown) {
    Check(shown, [&](engine::AssetProblems& problems) {
      std::optional<engine::AnimationSet> set =
          engine::AnimationReader::Load((root_ / shown).string(), shown, problems);
      // A set that names no model has no parts to be compared with, so reading it is the whole
      // check.
      if (!set || set->model.empty()) return;
      const std::string modelFile = "models/" + set->model + ".json";
      if (!fs::is_regular_file(root_ / modelFile)) {
        problems.push_back({shown, "model", "no model '" + set->model + "' (" + modelFile + ")"});
        return;
      }
      engine::AssetProblems modelProblems;  // reported with the model's own file
      if (auto model = engine::ModelReader::Load((root_ / modelFile).string(), modelFile, modelProblems))
        engine::AnimationReader::CheckParts(*set, *model, problems);
    });
  }

  // The models and animation sets a template's objects show must exist.
  void ShownContent(engine::GameObject& templ, const std::string& shown, engine::AssetProblems& problems) {
    // A need for "crate" in "models" looks for models/crate.json. The problem names the object as
    // well as the field, because one template can hold several views and players.
    auto need = [&](const std::string& folder, const std::string& name, engine::GameObject& go, const char* field) {
      if (!fs::is_regular_file(root_ / folder / (name + ".json")))
        problems.push_back({shown, go.name() + ": " + field, "no " + folder + "/" + name + ".json"});
    };
    for (engine::ModelView* view : templ.GetComponentsInChildren<engine::ModelView>(true)) {
      need("models", view->model, view->gameObject(), "ModelView.model");
      for (const engine::ModelView::Attachment& a : view->attachments)
        need("models", a.model, view->gameObject(), "ModelView.attachments");
    }
    for (engine::ClipPlayer* player : templ.GetComponentsInChildren<engine::ClipPlayer>(true))
      need("animations", player->animations, player->gameObject(), "ClipPlayer.animations");
  }

  void Template(const std::string& shown) {
    Check(shown, [&](engine::AssetProblems& problems) {
      // A template claims its name only when neither loading nor ShownContent added a problem. A
      // faulty one therefore leaves the name free, and a later file is not blamed for a duplicate
      // of it.
      const size_t before = problems.size();
      engine::GameObject* templ = library_.LoadJsonFile((root_ / shown).string(), shown, problems);
      if (templ) ShownContent(*templ, shown, problems);
      if (templ && problems.size() == before) ClaimName(templ->name(), shown, problems);
      // Keys are gathered even when the template has problems, as long as it loaded. Languages
      // tests them later, and emplace keeps the first template that asked for a key as its origin.
      if (templ)
        for (const UILocalizedText* label : templ->GetComponentsInChildren<UILocalizedText>(true))
          if (!label->key.empty()) keysInUse_.emplace(label->key, "used by " + shown);
    });
  }

  // The language files: each must read, and each must hold every key any of them holds and every key the code
  // or a template label asks for.
  void Languages() {
    // Two passes are needed. The first reads every language and gathers the keys of all of them;
    // only then can a single file be judged, since a key held by the last language alone is
    // required of the first one too.
    struct File {
      std::string shown;
      std::vector<std::string> problems;
      std::set<std::string> keys;
    };
    std::vector<File> files;
    // Since emplace never replaces an entry, a lacking key is reported with its earliest origin:
    // templates and catalogues first, then the code and the text tables, then the languages in
    // their order.
    std::map<std::string, std::string> required = keysInUse_;
    for (const std::string& key : LocalizedManager::KeysUsedByCode()) required.emplace(key, "used by the game's code");
    for (const HudText& text : HudTexts::All()) required.emplace(text.key, "used by the HUD");
    for (const HudText& text : OutcomeTexts::All()) required.emplace(text.key, "used by the result screens");
    for (const HudText& text : FlowTexts::All()) required.emplace(text.key, "used by the stage flow");
    for (const HudText& text : ShellTexts::All()) required.emplace(text.key, "used by the shell");
    for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
      File file{"lang/" + language.code + ".json", {}, {}};
      std::string text, error;
      if (!engine::FileIO::ReadText((root_ / file.shown).string(), text, &error)) {
        file.problems.push_back("cannot be read: " + error);
      } else {
        try {
          for (const LocalizationItem& item : LocalizedManager::ParseItems(text)) {
            // A key that appears twice or has an empty text makes this file fail, yet it still
            // joins the required keys below, so the other languages must hold it as well.
            if (!file.keys.insert(item.key).second) file.problems.push_back("key '" + item.key + "' appears twice");
            if (item.value.empty()) file.problems.push_back("key '" + item.key + "' has an empty text");
            required.emplace(item.key, "held by " + file.shown);
          }
        } catch (const std::runtime_error& e) {
          // Parsing failed before the first item was handled, so this file adds nothing to the
          // required keys.
          file.problems.push_back(e.what());
        }
      }
      files.push_back(std::move(file));
    }
    for (const File& file : files) {
      ++languages_;
      Check(file.shown, [&](engine::AssetProblems& problems) {
        for (const std::string& problem : file.problems) problems.push_back({file.shown, "", problem});
        // A file with problems of its own is not compared with the required keys; one that could
        // not be read would otherwise be listed as lacking every one of them.
        if (!file.problems.empty()) return;
        for (const auto& [key, origin] : required)
          if (!file.keys.count(key)) problems.push_back({file.shown, "", "lacks key '" + key + "' (" + origin + ")"});
      });
    }
  }

  // The shops show each item's name from the languages.
  template <class List>
  void NamesShown(const List& items, const char* prefix, const std::string& shown) {
    // Null entries and items without an id are skipped, as no key can be formed for them. A name
    // that is absent shows up later as a problem of the language file, not of the catalogue.
    for (const auto& item : items)
      if (item && item->id)
        keysInUse_.emplace(OutcomeTexts::ItemNameKey(prefix, *item->id), "names an item of " + shown);
  }

  // The configuration asset and the catalogues, through the game's own strict readers.
  void Data(const std::string& shown) {
    // Notes are kept apart from the problems and printed after Check has written its verdict, so
    // they stand below the file's line and do not make it fail.
    std::vector<std::string> notes;
    Check(shown, [&](engine::AssetProblems& problems) {
      std::string text, error;
      if (!engine::FileIO::ReadText((root_ / shown).string(), text, &error)) {
        problems.push_back({shown, "", "cannot be read: " + error});
        return;
      }
      // With exceptions turned off, bad syntax comes back as a discarded value, which leaves the
      // catch below to the content errors of the readers.
      nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_discarded()) {
        problems.push_back({shown, "", "not valid JSON"});
        return;
      }
      try {
        const std::string name = fs::path(shown).filename().string();
        // The file name alone picks the reader. A name that matches no branch passes as soon as it
        // is valid JSON.
        if (name == "config.json") {
          (void)ConfigAssetJson::Read(json, shown);
        } else if (name == "stages.json") {
          auto stages = CatalogueJson::ReadStages(json, shown);
          std::vector<std::string> missing;
          // owners_ is filled by the stage and template checks, so this look-up only means
          // something once they have run. The ids not found are joined into one note, such as
          // "dock, lab".
          for (const std::string& id : stages->stages)
            if (owners_.find(id) == owners_.end()) missing.push_back(id);
          if (!missing.empty()) {
            std::string list;
            for (const std::string& id : missing) list += (list.empty() ? "" : ", ") + id;
            notes.push_back("note: no stage map yet for " + list + " (the game plays another stage instead)");
          }
        } else if (name == "skins.json") {
          const auto skins = CatalogueJson::ReadSkins(json, shown);
          skins_ = static_cast<int>(skins->list.size());
          NamesShown(skins->list, UISkinBtn::kNameKeyPrefix, shown);
        } else if (name == "weapons.json") {
          const auto weapons = CatalogueJson::ReadWeapons(json, shown);
          weapons_ = static_cast<int>(weapons->list.size());
          NamesShown(weapons->list, UIWeaponBtn::kNameKeyPrefix, shown);
        } else if (name == "difficulty.json") {
          (void)DifficultyCurve::Read(json, shown);
        } else if (name == "vote.json") {
          // The vote names its participants from the languages.
          for (const VoteData& participant : VoteSettings::Read(json, shown).voteDatas)
            keysInUse_.emplace(OutcomeTexts::ParticipantNameKey(participant.name), "names a participant of " + shown);
        }
      } catch (const ContentError& e) {
        std::string message = e.what();
        // The problem already carries the file, so a message that starts with it is cut:
        // "data/skins.json: bad id" becomes "bad id". Giving rfind the position 0 tests the start
        // of the text only.
        if (message.rfind(shown + ": ", 0) == 0) message = message.substr(shown.size() + 2);
        problems.push_back({shown, "", message});
      }
    });
    for (const std::string& note : notes) out_ << "  " << note << "\n";
  }

  int failed() const { return failed_; }
  int checked() const { return checked_; }
  // What the files held: "21 stages, 11 skins, 5 weapons, 7 languages". A catalogue that failed to read counts 0.
  std::string Contents() const {
    auto count = [](int n, const char* one, const char* many) {
      return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return count(stages_, "stage", "stages") + ", " + count(skins_, "skin", "skins") + ", " +
           count(weapons_, "weapon", "weapons") + ", " + count(languages_, "language", "languages");
  }

 private:
  // Gives each check a fresh problem list, so one file's faults never count against another. The
  // inner scope ends the log capture before the verdict is printed, and a file counts as failed
  // once, however many problems it has.
  template <class Fn>
  void Check(const std::string& shown, Fn&& fn) {
    engine::AssetProblems problems;
    {
      // Warnings and errors the loading writes to the log are problems of this file too.
      engine::LogCapture log;
      fn(problems);
      for (const engine::LogLine& line : log.lines())
        if (line.level != engine::LogLevel::Info) problems.push_back({shown, "", "log: " + line.text});
    }
    ++checked_;
    if (problems.empty()) {
      out_ << "ok  " << shown << "\n";
      return;
    }
    ++failed_;
    out_ << "FAIL  " << shown << "\n";
    for (const engine::AssetProblem& p : problems) out_ << "  " << p.Text() << "\n";
  }

  // Template names must be unique across files: the game finds templates by name.
  bool ClaimName(const std::string& name, const std::string& shown, engine::AssetProblems& problems) {
    // When the name is taken, emplace leaves the first owner in place and returns its entry, so
    // the message can say which file holds it.
    auto [it, added] = owners_.emplace(name, shown);
    if (added) return true;
    problems.push_back({shown, "name", "a template named '" + name + "' already comes from " + it->second});
    return false;
  }

  fs::path root_;
  std::ostream& out_;
  // Must stay above library_: members are initialised in the order they are declared, and the
  // library is fetched from this world.
  engine::World world_;
  engine::TemplateLibrary& library_;
  // Stage or template name -> the file that claimed it first.
  std::map<std::string, std::string> owners_;
  std::map<std::string, std::string> keysInUse_;  // key -> where it is asked for
  int failed_ = 0;
  int checked_ = 0;
  int stages_ = 0;
  int skins_ = 0;
  int weapons_ = 0;
  int languages_ = 0;
};

}  // namespace

// The folder is tested before anything is registered or built, so a wrong path gives the single
// message on err and no report on out.
int RunAssetsCheck(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const fs::path root(assetsDir);
  if (!fs::is_directory(root, ec)) {
    err << "crewfall: no assets folder at '" << assetsDir << "'\n";
    return 2;
  }
  // Templates may name every component type and layer the game itself knows.
  RegisterGameComponents();
  UILocalizedText::RegisterComponents();

  Checker checker(root, out);
  for (const std::string& file : FilesOf(root, "stages", ".map", false)) checker.Stage(file);
  for (const std::string& file : FilesOf(root, "templates", ".json", true)) checker.Template(file);
  for (const std::string& file : FilesOf(root, "models", ".json", false)) checker.Model(file);
  for (const std::string& file : FilesOf(root, "animations", ".json", false)) checker.Animation(file);
  // Data files the game reads; others in data/ are not the game's and are left alone.
  for (const char* file : {"data/config.json", "data/stages.json", "data/skins.json", "data/weapons.json",
                           GameLevelManager::kCurveFile, VoteSettings::kFile})
    if (fs::is_regular_file(root / file, ec)) checker.Data(file);
  // An assets folder without "lang" is accepted. Once it exists, each default language must have
  // its file there, because one that cannot be read is a problem.
  if (fs::is_directory(root / "lang", ec)) checker.Languages();

  out << checker.Contents() << "; " << checker.checked() << " files checked, " << checker.failed()
      << " with problems\n";
  return checker.failed() > 0 ? 1 : 0;
}
