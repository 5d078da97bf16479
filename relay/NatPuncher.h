#pragma once
// The relay transport's NAT side: the NAT socket, the host's server proxies (one per remote guest
// endpoint) and the guest's proxy, on one I/O thread that starts with the first NAT socket. One mutex
// guards the proxy table, the guest proxy, the announced endpoints and the NAT endpoints; the hosting
// and guest flags are the transport's atomics. Nothing of the engine is touched on the I/O thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/IpEndpoint.h"
#include "platform/net/socket/UdpSocket.h"
#include "relay/SocketProxy.h"
#include "relay/VantorClock.h"
#include "relay/protocol/BiDictionary.h"

namespace relay {

class NatPuncher {
 public:
  // Makes the NAT socket; a factory that gives none leaves punch-through off (the fuzzer's).
  using SocketFactory = std::function<std::shared_ptr<net::UdpSocket>(net::IoThread&)>;
  static constexpr int kBindAttempts = 20;
  static constexpr double kProxyIdleSeconds = 10.0;

  NatPuncher(std::atomic<bool>& hosting, std::atomic<bool>& guest, std::shared_ptr<VantorClock> clock);
  // Closes every socket and joins the I/O thread.
  ~NatPuncher();
  NatPuncher(const NatPuncher&) = delete;
  NatPuncher& operator=(const NatPuncher&) = delete;

  // The NAT socket on (local address, a chosen port), made once; up to kBindAttempts ports are tried.
  // False when none binds (punch-through then stays off).
  bool EnsureSocket(std::uint32_t localAddress, const std::function<std::uint16_t()>& choosePort);
  void SetSocketFactory(SocketFactory factory) { factory_ = std::move(factory); }
  bool HasSocket() const;
  bool Failed() const { return failed_; }
  // P, the NAT socket's port (0 without a socket).
  std::uint16_t Port() const { return port_; }

  void SetRelayEndpoint(const net::IpEndpoint& relay);
  std::optional<net::IpEndpoint> RelayEndpoint() const;
  void SendToRelay(std::span<const std::uint8_t> bytes);
  void SendTo(const net::IpEndpoint& to, std::span<const std::uint8_t> bytes);

  // Host: the endpoints the relay announced for this room; only they reach the proxies.
  void Announce(const net::IpEndpoint& endpoint);
  bool IsAnnouncedAddress(std::uint32_t address) const;
  void ClearAnnouncements();
  void SetServerProxyLimit(int limit);
  std::size_t ServerProxyCount() const;
  bool HasServerProxyFor(const net::IpEndpoint& remote) const;
  void CloseServerProxies();
  // Closes the server proxies unused for more than kProxyIdleSeconds.
  std::size_t PruneIdleProxies();

  // Guest: the offered host endpoint, the only sender accepted.
  void SetOfferedHost(const net::IpEndpoint& host);
  bool EnsureGuestProxy();
  bool HasGuestProxy() const;
  void DropGuestProxy();

 private:
  void OnNatDatagram(const net::IpEndpoint& sender, std::span<const std::uint8_t> bytes);
  std::shared_ptr<SocketProxy> MakeGuestProxy();
  double Now() const { return clock_->Now(); }

  std::atomic<bool>& hosting_;
  std::atomic<bool>& guest_;
  std::shared_ptr<VantorClock> clock_;
  std::unique_ptr<net::IoThread> io_;
  SocketFactory factory_;
  std::atomic<bool> failed_{false};
  std::atomic<std::uint16_t> port_{0};

  mutable std::mutex mutex_;
  std::shared_ptr<net::UdpSocket> socket_;
  std::optional<net::IpEndpoint> relayEndpoint_;
  std::unordered_set<net::IpEndpoint> announced_;
  BiDictionary<net::IpEndpoint, std::shared_ptr<SocketProxy>> serverProxies_;
  int serverProxyLimit_ = 10;
  std::optional<net::IpEndpoint> offeredHost_;
  std::shared_ptr<SocketProxy> clientProxy_;
};

}  // namespace relay
