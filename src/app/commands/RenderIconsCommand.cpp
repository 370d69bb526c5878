/*
 * Draws each skin, weapon and stage prop in a hidden window and saves each picture as a PNG in a
 * folder for its kind. The studio sets up one item at a time in a single world; the take helper
 * then captures a frame, clears the backdrop and writes the file. An item that fails is reported
 * and counted, and the rest still go ahead.
 */
#include "app/commands/RenderIconsCommand.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameContent.h"
#include "app/ItemIconStudio.h"
#include "characters/ItemIcons.h"
#include "data/DataAssets.h"
#include "data/SkinsAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/templates/AssetProblem.h"

#if CREWFALL_HAS_WINDOW
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"
#endif

namespace fs = std::filesystem;

int RunRenderIcons(const std::string& folder, std::ostream& out, std::ostream& err) {
#if CREWFALL_HAS_WINDOW
  DataAssets catalogues;
  std::string error;
  if (!DataAssets::Load("", catalogues, error)) {
    err << "crewfall render-icons: " << error << "\n";
    return 2;
  }
  // The last argument 0 keeps a driver the caller has already set. It has to come before the
  // window opens, when SDL picks its driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions options;
  options.width = ItemIcons::kSize;
  options.height = ItemIcons::kSize;
  options.hidden = true;
  options.audio = false;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options, &error);
  if (!window) {
    err << "crewfall render-icons: no window: " << error << "\n";
    return 2;
  }
  int failed = 0;
  {
    // The world lives in an inner scope so that it is gone before the window whose renderer it
    // draws with.
    engine::World world;
    world.system<engine::RenderSystem>().SetBackend(window->renderer());
    window->PublishScreenSize(world);
    LoadAuthoredContent(world);
    ItemIconStudio studio(world);
    auto take = [&](const std::string& kind, const std::string& id, bool shown) {
      std::shared_ptr<engine::Texture> picture;
      if (shown) {
        // The capture is only requested here. The callback fills picture while the frame is drawn
        // and presented, and a frame time of 0 moves no time on.
        world.system<engine::RenderSystem>().CaptureScreenshot(
            [&](std::shared_ptr<engine::Texture> t) { picture = t; });
        world.Frame(0.f);
        window->Present();
      }
      const fs::path file = fs::path(folder) / kind / (id + ".png");
      std::error_code ec;
      fs::create_directories(file.parent_path(), ec);
      // The reason starts out set for an item that could not be shown, or is filled in when saving
      // fails; if it is still empty, the capture gave no picture.
      std::string why = shown ? "" : "could not be drawn";
      if (picture) ItemIconStudio::ClearBackdrop(*picture);
      if (picture && picture->SavePng(file.string(), &why)) {
        out << "wrote " << file.generic_string() << "\n";
        return;
      }
      err << "crewfall render-icons: " << kind << " '" << id << "': " << (why.empty() ? "no picture" : why) << "\n";
      ++failed;
    };
    for (const auto& skin : catalogues.skins->list)
      take(ItemIcons::kSkins, skin->id.value_or(""), studio.ShowSkin(*skin));
    for (const auto& weapon : catalogues.weapons->list)
      take(ItemIcons::kWeapons, weapon->id.value_or(""), studio.ShowWeapon(*weapon));
    // The stage screen's buttons: one picture per prop model, named after it.
    engine::AssetProblems problems;
    engine::ModelLibrary props;
    const std::string propFolder = std::string(ItemIcons::kFolder) + "/" + ItemIcons::kProps;
    props.LoadFolder(engine::AssetsFolder::File(propFolder), propFolder + "/", problems);
    for (const engine::AssetProblem& problem : problems) {
      err << "crewfall render-icons: " << problem.Text() << "\n";
      ++failed;
    }
    for (const std::string& name : props.names()) {
      // These models come from the icon folder, so each is added to the world's own library before
      // ShowProp asks for it by name.
      engine::ModelLibrary::Of(world).Add(*props.Find(name));
      take(ItemIcons::kItems, name, studio.ShowProp(name));
    }
    world.system<engine::RenderSystem>().SetBackend(nullptr);
  }
  return failed > 0 ? 1 : 0;
#else
  (void)folder;
  (void)out;
  err << "crewfall render-icons: this build has no window (it was configured with CREWFALL_WINDOW=OFF)\n";
  return 2;
#endif
}
