/*
 * Plays the remote side of a fetch over a real socket, so that the client's whole network path
 * runs. The constructor opens the listener and starts a thread; Serve accepts connections there
 * and Handle reads a request, looks up its path, waits and replies. Meanwhile the test thread
 * calls Script, Url and requests(). The two threads share the answers under a mutex, and the stop
 * flag and the request count as atomics.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for the remote configuration tests: each path answers with a
// scripted status, body and delay. It serves one connection at a time on its own thread, stops when destroyed and
// in any case after `lifetime` seconds, so a broken test can never leave it running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class RemoteTestServer {
 public:
  // Tests fill this by position, as in {200, "{}", 2.0}, so the order of the fields matters.
  struct Answer {
    int status = 200;
    std::string body;
    double delaySeconds = 0.0;
  };

  explicit RemoteTestServer(double lifetime = 30.0) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was,
    // for Url.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(lifetime));
    // Started last, because the thread uses the listener at once.
    thread_ = std::thread([this, deadline] { Serve(deadline); });
  }
  // The thread must have ended before the listener is closed, or it could poll a descriptor that
  // is no longer its own. An idle server notices the flag within about 20 ms; a client that
  // connects but sends nothing can hold it for up to 1 s.
  ~RemoteTestServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  RemoteTestServer(const RemoteTestServer&) = delete;
  RemoteTestServer& operator=(const RemoteTestServer&) = delete;

  // Replaces an earlier answer for the same path and may be called while the server runs.
  void Script(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> guard(lock_);
    answers_[path] = std::move(answer);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Counts requests whose head was read, including unknown paths and those still waiting for their
  // delay.
  int requests() const { return requests_.load(); }

 private:
  void Serve(std::chrono::steady_clock::time_point deadline) {
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }

  void Handle(int client) {
    std::string request;
    char buffer[1024];
    // The head may arrive in several pieces, so reading goes on until its closing blank line or
    // the size limit.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) return;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    ++requests_;
    // For "GET /config HTTP/1.1" the first space is at 3, so the path starts at 4; the next space
    // is at 11, which gives 7 characters, "/config".
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Answer answer{404, "{}", 0.0};
    {
      // The answer is copied, so the lock is free during the delay and a Script call in that time
      // affects later requests only.
      std::lock_guard<std::mutex> guard(lock_);
      if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    // A slow answer waits in small steps so that stopping the server is never held up.
    const auto ready =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(answer.delaySeconds));
    while (!stop_ && std::chrono::steady_clock::now() < ready)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The length tells the client where the body ends. MSG_NOSIGNAL matters when the client has
    // already timed out and closed: sending would otherwise raise SIGPIPE and end the test
    // process.
    const std::string reply =
        "HTTP/1.1 " + std::to_string(answer.status) +
        " Scripted\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
        "\r\nConnection: close\r\n\r\n" + answer.body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex lock_;
  std::map<std::string, Answer> answers_;
  std::thread thread_;
};
