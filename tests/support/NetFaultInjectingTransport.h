#pragma once
// FaultInjectingTransport: wraps any transport and delays, loses, duplicates and reorders what it sends,
// per channel, from a seed; the same seed and frame sequence give the same faults. Channel 0 keeps the
// reliable contract: a "lost" packet arrives after an extra retransmission delay (2 x delay) with the
// later packets held behind it, and it is never duplicated or reordered. Channel 1 gets every fault.
// It also counts what crosses it, for tests and benchmarks.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/math/Random.h"
#include "platform/net/transport/Transport.h"

namespace testsupport {

struct NetFaultModel {
  double loss = 0.0;
  double duplicate = 0.0;
  double reorder = 0.0;
  double delay = 0.0;   // seconds
  double jitter = 0.0;  // seconds, added uniformly in [0, jitter]
};

struct NetTrafficStats {
  std::array<long long, 2> packets{};
  std::array<long long, 2> bytes{};
  std::array<std::size_t, 2> largest{};
  void Count(int channel, std::size_t size);
};

class FaultInjectingTransport final : public net::Transport {
 public:
  using Clock = std::function<double()>;

  // The clock defaults to the current engine's unscaled time.
  FaultInjectingTransport(std::shared_ptr<net::Transport> inner, std::uint64_t seed, Clock clock = {});
  ~FaultInjectingTransport() override;

  std::array<NetFaultModel, 2> faults;
  NetTrafficStats sent;
  NetTrafficStats received;
  net::Transport& Inner() const { return *inner_; }

  bool Available() const override { return inner_->Available(); }
  bool ClientConnected() const override { return inner_->ClientConnected(); }
  void ClientConnect(const std::string& address) override;
  void ClientConnect(const net::Uri& uri) override;
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override;
  net::Uri ServerUri() const override { return inner_->ServerUri(); }
  bool ServerActive() const override { return inner_->ServerActive(); }
  void ServerStart() override { inner_->ServerStart(); }
  void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) override;
  bool ServerDisconnect(int connectionId) override;
  std::string ServerGetClientAddress(int connectionId) const override { return inner_->ServerGetClientAddress(connectionId); }
  void ServerStop() override;
  int GetMaxPacketSize(int channel) const override { return inner_->GetMaxPacketSize(channel); }
  int GetMaxBatchSize(int channel) const override { return inner_->GetMaxBatchSize(channel); }
  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;
  void ClientLateUpdate() override;
  void ServerLateUpdate() override;
  void Shutdown() override;

  std::size_t Pending() const { return pending_.size(); }

 private:
  struct Packet {
    bool toServer;  // a client send
    int connectionId;
    int channel;
    std::vector<std::uint8_t> bytes;
  };

  double Now() const;
  void Queue(bool client, int connectionId, std::span<const std::uint8_t> data, int channel);
  void Release(bool client);
  void DropFor(bool client, int connectionId);

  std::shared_ptr<net::Transport> inner_;
  engine::Random random_;
  Clock clock_;
  std::uint64_t order_ = 0;
  std::map<std::pair<double, std::uint64_t>, Packet> pending_;
  // The release time of the last reliable packet per destination (-1 for the server).
  std::map<int, double> lastReliable_;
};

}  // namespace testsupport
