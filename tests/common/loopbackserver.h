#pragma once

// A tiny HTTP server on 127.0.0.1 for transfer tests: one connection at a time, answered by a
// handler; it stops by itself after a number of requests or seconds, and at destruction.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vardelo::test {

struct TLoopbackReply {
  int Status = 200;
  std::string Body;
  std::string Location;  // a redirect target
  bool AnnounceLength = true;
  // Sends the headers, then nothing until the client gives up or the server stops.
  bool Hang = false;

  static TLoopbackReply Ok(std::string body) { return With(200, std::move(body)); }
  static TLoopbackReply With(int status, std::string body) {
    TLoopbackReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    return reply;
  }
  static TLoopbackReply Redirect(std::string location) {
    TLoopbackReply reply = With(302, "");
    reply.Location = std::move(location);
    return reply;
  }
  static TLoopbackReply Hanging() {
    TLoopbackReply reply;
    reply.Hang = true;
    return reply;
  }
};

class TLoopbackServer {
 public:
  using THandler = std::function<TLoopbackReply(const std::string& target)>;

  explicit TLoopbackServer(THandler handler, int maxRequests = 50, int lifetimeSeconds = 60)
      : m_handler(std::move(handler)),
        m_maxRequests(maxRequests),
        m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(lifetimeSeconds)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~TLoopbackServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  std::string HostPort() const { return "127.0.0.1:" + std::to_string(m_port); }
  std::vector<std::string> Targets() const {
    std::lock_guard lock(m_mutex);
    return m_targets;
  }

 private:
  bool Running() const { return !m_stop && std::chrono::steady_clock::now() < m_deadline; }

  // Waits for `events` on `fd` in short steps while the server runs.
  bool WaitFor(int fd, short events) const {
    while (Running()) {
      pollfd p{fd, events, 0};
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }

  void Serve() {
    int served = 0;
    while (served < m_maxRequests && WaitFor(m_listen, POLLIN)) {
      const int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      ++served;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
           WaitFor(client, POLLIN)) {
      const auto n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return;
    const std::string target = request.substr(first + 1, second - first - 1);
    {
      std::lock_guard lock(m_mutex);
      m_targets.push_back(target);
    }
    const TLoopbackReply reply = m_handler(target);
    std::string head = "HTTP/1.0 " + std::to_string(reply.Status) + " Status\r\nContent-Type: text/plain\r\n";
    if (!reply.Location.empty()) head += "Location: " + reply.Location + "\r\n";
    if (reply.AnnounceLength && !reply.Hang)
      head += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
    head += "\r\n";
    Send(client, head);
    if (reply.Hang) {
      // Until the client closes (a readable socket that reads 0 bytes) or the server stops.
      while (WaitFor(client, POLLIN))
        if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
      return;
    }
    Send(client, reply.Body);
  }

  static void Send(int client, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const auto n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  THandler m_handler;
  int m_maxRequests;
  std::chrono::steady_clock::time_point m_deadline;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_targets;
};

}  // namespace vardelo::test
