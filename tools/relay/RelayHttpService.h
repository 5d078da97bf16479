#pragma once
// A small HTTP GET service on cpp-httplib's threads, with the per-path faults of the development relay
// and a record of every request's path and headers. Bodies are the relay's compressed text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "relay/protocol/RelayAddress.h"

namespace tools {

struct RelayHttpRequest {
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;

  // Case-insensitive, as HTTP header names are.
  std::optional<std::string> Header(const std::string& name) const;
};

struct RelayHttpAnswer {
  int status = 200;
  std::string body;  // already encoded
};

// What a path does instead of its normal answer. Each field left unset keeps the normal behaviour.
struct HttpFault {
  std::optional<int> status;
  std::optional<std::string> body;
  bool hang = false;        // until ReleaseHangs() or Stop()
  bool closeEarly = false;  // promise a body and close the connection half-way
  std::optional<int> generatedRooms;  // a list of this many made-up public rooms
};

class RelayHttpService {
 public:
  using Handler = std::function<RelayHttpAnswer(const RelayHttpRequest&)>;

  RelayHttpService();
  ~RelayHttpService();
  RelayHttpService(const RelayHttpService&) = delete;
  RelayHttpService& operator=(const RelayHttpService&) = delete;

  // Before Start.
  void Route(const std::string& path, Handler handler);
  // Port 0 takes any free port. False (with the reason) when it cannot listen.
  bool Start(const std::string& address, std::uint16_t port, std::string& error);
  std::uint16_t Port() const;
  void Stop();

  void SetFault(const std::string& path, HttpFault fault);
  void ClearFaults();
  void ReleaseHangs();
  // Requests waiting in a hang.
  int Hanging() const;
  // The relay that made-up rooms name as theirs.
  void SetGeneratedRelay(relay::RelayAddress address);

  std::vector<RelayHttpRequest> Requests() const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tools
