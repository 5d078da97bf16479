/*
 * Resolves one name at a time on a worker thread and lets the owner poll for the outcome. The
 * owner and the worker meet only in the mutex-guarded Shared state, whose generation decides
 * whether a finished lookup still counts. The worker does not touch pending_, which therefore
 * needs no lock.
 */
#include "platform/net/transport/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

namespace net {

HostResolver::HostResolver() : shared_(std::make_shared<Shared>()) {}

HostResolver::~HostResolver() { Cancel(); }

bool HostResolver::IsIpv4Literal(const std::string& text) {
  in_addr address{};
  return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

void HostResolver::Start(const std::string& host) {
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    generation = ++shared_->generation;
    shared_->result.reset();
  }
  pending_ = true;
  if (IsIpv4Literal(host)) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->result = Result{true, host, {}};
    return;
  }
  if (!worker_) worker_ = std::make_unique<NetWorker>();
  std::shared_ptr<Shared> shared = shared_;
  // The job holds shared and not this, and compares generations when it ends: after a first Start
  // for a and a second for b, a's job carries 1 against 2 and its result is dropped.
  worker_->Post([shared, generation, host] {
    Result result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status == 0 && found != nullptr) {
      char text[INET_ADDRSTRLEN] = {};
      // The AF_INET hint makes this cast valid.
      const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
      if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) {
        result.ok = true;
        result.address = text;
      }
    }
    if (!result.ok) result.error = "cannot resolve '" + host + "': " + (status != 0 ? gai_strerror(status) : "no IPv4 address");
    if (found != nullptr) freeaddrinfo(found);
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->generation == generation) shared->result = std::move(result);
  });
}

std::optional<HostResolver::Result> HostResolver::Poll() {
  if (!pending_) return std::nullopt;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->result) return std::nullopt;
  pending_ = false;
  std::optional<Result> out = std::move(shared_->result);
  // Moving out of an optional leaves it engaged, so it is emptied by hand.
  shared_->result.reset();
  return out;
}

std::optional<HostResolver::Result> HostResolver::PollUntil(bool timedOut) {
  std::optional<Result> result = Poll();
  // A result that is ready wins over the timeout.
  if (result || !timedOut) return result;
  Cancel();
  return Result{false, "", "host-name lookup timed out"};
}

void HostResolver::Cancel() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->generation;
  shared_->result.reset();
  pending_ = false;
}

}  // namespace net
