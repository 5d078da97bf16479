#pragma once
// Turns a host name into an IPv4 address without blocking the frame: dotted IPv4 literals at once,
// names on the network worker. The owner polls from its updates.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/transport/NetWorker.h"

namespace net {

class HostResolver {
 public:
  struct Result {
    bool ok = false;
    std::string address;  // dotted IPv4
    std::string error;
  };

  HostResolver();
  ~HostResolver();
  HostResolver(const HostResolver&) = delete;
  HostResolver& operator=(const HostResolver&) = delete;

  // Replaces a lookup in progress.
  void Start(const std::string& host);
  // The result, once, when it is there.
  std::optional<Result> Poll();
  // Poll for a connect that waits on the lookup: once `timedOut`, a lookup still running is cancelled
  // and ends as a failure, "host-name lookup timed out".
  std::optional<Result> PollUntil(bool timedOut);
  void Cancel();
  bool Pending() const { return pending_; }

  static bool IsIpv4Literal(const std::string& text);

 private:
  struct Shared {
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::optional<Result> result;
  };

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<NetWorker> worker_;
  bool pending_ = false;
};

}  // namespace net
