#pragma once
// A texture GET by address, polled once per frame by its owner (the file helpers' download sequence). This build has
// no network stack: "file://" addresses load the picture from disk at once, other addresses fail with an error text.
// Tests replace the factory to play slow or stalled downloads. Main thread.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;

class TextureRequest {
 public:
  virtual ~TextureRequest() = default;
  virtual bool isDone() const = 0;
  // 0..1.
  virtual float downloadProgress() const = 0;
  // A network error or an error status from the server; empty while none.
  virtual std::string error() const = 0;
  virtual void Abort() = 0;
  virtual std::shared_ptr<Texture> texture() const = 0;

  using Factory = std::function<std::unique_ptr<TextureRequest>(const std::string& url)>;
  static std::unique_ptr<TextureRequest> Get(const std::string& url);
  // Replaces how requests are made; an empty factory restores the built-in one.
  static void SetFactory(Factory factory);
};

}  // namespace engine
