// UIManager's services that leave the game's own screens: the screenshot file, sharing, addresses and the feedback
// mail. Nothing here starts a program unless a player's press asked for it and an address is configured.
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "core/MainThreadDispatcher.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "ui/DesktopLauncher.h"
#include "ui/UIManager.h"
#include "ui/UIManagerStatics.h"
#include "ui/UserAction.h"

std::string UIManager::screenshotPath() {
  std::string product = kProductName;
  // The cast to unsigned char is required because tolower is undefined for negative values, which
  // a plain char can hold.
  for (char& c : product) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return engine::DataFolder::Path() + "/" + product + ".png";
}

std::shared_ptr<engine::Texture> UIManager::screenshotTexture() { return UIManagerStatics::Get().screenshotTexture; }

void UIManager::TakeScreenShot(float delayTime, bool save, std::function<void(bool)> onDone, bool destroyOnDone) {
  DoStartRoutine(TakeScreenShotRoutine(delayTime, save, std::move(onDone), destroyOnDone));
}

// Waits out the delay and the current frame, asks the renderer for a picture, then sleeps until
// the callback has stored it in the statics. onDone is passed on to the save step alone, so with
// save false it is not called.
engine::Routine UIManager::TakeScreenShotRoutine(float delayTime, bool save, std::function<void(bool)> onDone,
                                                 bool destroyOnDone) {
  if (delayTime > 0.f) co_await engine::WaitSeconds{delayTime};
  co_await engine::EndOfFrame{};
  // The renderer hands over the next frame it draws.
  auto arrived = std::make_shared<bool>(false);
  // The callback shares ownership of the flag, which therefore stays valid even if this routine is
  // stopped before the picture arrives.
  engine::RenderSystem::Current().CaptureScreenshot([arrived](std::shared_ptr<engine::Texture> picture) {
    UIManagerStatics::Get().screenshotTexture = std::move(picture);
    *arrived = true;
  });
  engine::WaitUntil captured{[arrived] { return *arrived; }};  // named: GCC mishandles temporaries holding captures
  co_await captured;
  if (save) co_await SaveScreenShotRoutine(std::move(onDone), destroyOnDone);
}

void UIManager::SaveScreenShot(std::function<void(bool)> onDone, bool destroyOnDone) {
  DoStartRoutine(SaveScreenShotRoutine(std::move(onDone), destroyOnDone));
}

engine::Routine UIManager::SaveScreenShotRoutine(std::function<void(bool)> onDone, bool destroyOnDone) {
  if (!screenshotTexture()) {
    // Runs without a window draw no pictures; the caller still hears that nothing was saved.
    engine::Log::Info("[UIManager] no screenshot to save");
    if (onDone) onDone(false);
    co_return;
  }
  co_await engine::EndOfFrame{};
  // Read again because the picture may have been released during the wait, for example by
  // DelScreenShot. The local pointer then keeps it alive while the file is written.
  auto picture = screenshotTexture();
  std::string error;
  const std::string path = screenshotPath();
  if (!picture || !picture->SavePng(path, &error)) {
    engine::Log::Error("[UIManager] DOSaveScreenShot: " + (picture ? error : std::string("the picture was released")));
    if (onDone) onDone(false);
    co_return;
  }
  engine::DebugMode::Log("DOSaveScreenShot: " + path);
  // Only the copy in memory is released, and before onDone runs: a callback finds the picture in
  // the file, no longer through screenshotTexture().
  if (destroyOnDone) UIManagerStatics::Get().screenshotTexture.reset();
  if (onDone) onDone(true);
}

// With a dispatcher the work is queued, so callers must not count on the file being gone when this
// returns. The file and the picture in memory go together.
void UIManager::DelScreenShot() {
  auto work = [] {
    const std::string path = screenshotPath();
    if (engine::FileIO::Exists(path)) engine::FileIO::Delete(path);
    UIManagerStatics::Get().screenshotTexture.reset();
  };
  if (MainThreadDispatcher::Exists())
    MainThreadDispatcher::Instance().Enqueue(std::function<void()>(work));
  else
    work();
}

// Reads the saved file, while SpriteScreenshotInGame uses the picture in memory. The callback is
// told of a failed load too, by an empty Sprite.
void UIManager::GetScreenShot(std::function<void(engine::Sprite)> sprite) {
  engine::DebugMode::Log(" GetScreenShot");
  auto picture = engine::Texture::Load(screenshotPath());
  if (sprite) sprite(picture ? engine::Sprite::FromTexture(picture, "screenshot") : engine::Sprite{});
}

std::optional<engine::Sprite> UIManager::SpriteScreenshotInGame() {
  auto picture = screenshotTexture();
  if (!picture) return std::nullopt;
  return engine::Sprite::FromTexture(picture, "screenshot");
}

void UIManager::Share(const std::string& /*subject*/, const std::string& /*description*/, bool byPlayer) {
  // Filled by Start from storePageUrl, so it is empty until then.
  const std::string& address = UIManagerStatics::Get().shareUrl;
  if (byPlayer && !address.empty()) {
    DesktopLauncher::Open(address);
    return;
  }
  engine::DebugMode::Log("No sharing set up for this platform.");
}

void UIManager::ShareScreenshotInGame(const std::string& subject, const std::string& shareDescription) {
  // An existing file is shared at once, while the press is still being answered; otherwise a new
  // capture is requested and shared later.
  if (engine::FileIO::Exists(screenshotPath()))
    Share(subject, shareDescription, UserAction::active());
  else
    TakeAndShareScreenshot(subject, shareDescription);
}

void UIManager::TakeAndShareScreenshot(const std::string& subject, const std::string& description) {
  engine::RenderSystem::Current().SaveScreenshot(screenshotPath());
  // Whether a press is behind this is read now and carried along as a value, because the routine
  // shares at least 0.1 seconds later, when the press may be over.
  DoStartRoutine(ShareWhenWritten(subject, description, UserAction::active()));
}

// Looks for the file up to ten times, 0.1 seconds apart, and gives up without sharing after about
// a second.
engine::Routine UIManager::ShareWhenWritten(std::string subject, std::string description, bool byPlayer) {
  for (int poll = 0; poll < 10; ++poll) {
    co_await engine::WaitSeconds{0.1f};
    if (engine::FileIO::Exists(screenshotPath())) {
      Share(subject, description, byPlayer);
      co_return;
    }
  }
}

void UIManager::TakeScreenshotAndShare() {
  const bool byPlayer = UserAction::active();
  TakeScreenShot(
      0.f, true,
      [byPlayer](bool) {
        // Restores the press noted above for the length of this callback, since
        // ShareScreenshotInGame asks UserAction::active() again, frames after the button was
        // answered.
        UserAction::Scope scope(byPlayer);
        ShareScreenshotInGame("Screenshot", "");
      },
      false);
}

bool UIManager::OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  if (!UserAction::active()) {
    engine::Log::Info("[UIManager] an address is opened only for a player's press: " + url.substr(0, 80));
    return false;
  }
  return DesktopLauncher::Open(url);
}

// Works byte by byte, so a UTF-8 letter becomes several escapes: é gives %C3%A9, a line break %0A
// and & gives %26. Escape single values, not a whole address, or its separators are encoded too.
std::string UIManager::escapeURL(const std::string& url) {
  std::string out;
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";
    } else {
      // Room for the percent sign, two digits and the terminator; c is unsigned, so it needs no
      // more than two digits.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

namespace {
std::string MemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // sysconf reports failure as -1, which ends as "unknown". Widening before the multiplication
  // keeps large sizes from overflowing where long has 32 bits: 4194304 pages of 4096 bytes give
  // 16384.
  return pages > 0 && size > 0 ? std::to_string(static_cast<long long>(pages) * size / (1024 * 1024)) : "unknown";
}
}  // namespace

void UIManager::Feedback(const std::string& data) {
  if (email.empty()) {
    engine::Log::Info("[UIManager] no feedback address is configured");
    return;
  }
  // The first parameter follows a question mark and later ones an ampersand, so the subject's
  // separator depends on whether a copy address is set.
  std::string link = "mailto:" + email + (emailCC.empty() ? "?subject=" : "?cc=" + emailCC + "&subject=");
  link += escapeURL(std::string("Feedback from ") + kProductName);
  link += "&body=";
  // The body is escaped as one piece, so an ampersand or line break in data cannot end it early.
  link += escapeURL("Please enter your message here\n\n\n\n\n" + data + "!!! Please DO NOT modify this: \n" +
                    appVerstionDetail() + "\nDevice Model: Linux desktop" + "\nSystem Memory: " + MemoryMegabytes() +
                    "\nGraphics Memory: unknown" + "\nGraphics Name: unknown" + "\nGraphics Vendor: unknown" +
                    "\nGraphics Version: unknown");
  // The press rule of OpenUrl applies here too: outside a player's press the link is logged, cut
  // to 80 characters, and not opened.
  OpenUrl(link);
}
