/*
 * Get asks the installed factory for a request, or, when none is installed, makes a local one that
 * has already succeeded or failed by the time the caller first polls it.
 */
#include "engine/storage/TextureRequest.h"

#include <mutex>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Completes at construction: reading a local picture needs no waiting.
class LocalTextureRequest : public TextureRequest {
 public:
  explicit LocalTextureRequest(const std::string& url) {
    const std::string prefix = "file://";
    if (url.compare(0, prefix.size(), prefix) != 0) {
      error_ = "Cannot connect to destination host: " + url;
      return;
    }
    std::string message;
    texture_ = Texture::Load(url.substr(prefix.size()), &message);
    if (!texture_) error_ = message;
  }
  bool isDone() const override { return true; }
  float downloadProgress() const override { return 1.f; }
  std::string error() const override { return error_; }
  void Abort() override {}
  std::shared_ptr<Texture> texture() const override { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::string error_;
};

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

TextureRequest::Factory& CurrentFactory() {
  static TextureRequest::Factory factory;
  return factory;
}

}  // namespace

std::unique_ptr<TextureRequest> TextureRequest::Get(const std::string& url) {
  // The factory is copied under the lock and called after its release, so a factory that itself
  // calls Get or SetFactory does not deadlock.
  Factory factory;
  {
    std::lock_guard<std::mutex> guard(FactoryLock());
    factory = CurrentFactory();
  }
  if (factory) return factory(url);
  return std::make_unique<LocalTextureRequest>(url);
}

void TextureRequest::SetFactory(Factory factory) {
  std::lock_guard<std::mutex> guard(FactoryLock());
  CurrentFactory() = std::move(factory);
}

}  // namespace engine
