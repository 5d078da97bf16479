/*
 * Passes datagrams between one NAT socket and local proxies, for a host or for a guest.
 * EnsureSocket comes first: it starts the I/O thread, binds the socket and routes received
 * datagrams to OnNatDatagram, which filters them by sender and gives them to a proxy. Traffic from
 * a proxy returns through callbacks that send on the NAT socket. The mutex is not recursive, and
 * those callbacks take it themselves.
 */
#include "relay/NatPuncher.h"

#include <vector>

namespace relay {

NatPuncher::NatPuncher(std::atomic<bool>& hosting, std::atomic<bool>& guest, std::shared_ptr<VantorClock> clock)
    : hosting_(hosting), guest_(guest), clock_(std::move(clock)) {}

// The socket and proxies are taken out under the lock but closed outside it; a proxy callback that
// gets the lock afterwards finds no socket and sends nothing. The callbacks hold this, so the
// thread must be gone before the members are.
NatPuncher::~NatPuncher() {
  std::vector<std::shared_ptr<SocketProxy>> proxies;
  std::shared_ptr<net::UdpSocket> socket;
  {
    std::lock_guard lock(mutex_);
    for (const auto& key : serverProxies_.GetAllKeys()) proxies.push_back(serverProxies_.GetByFirst(key));
    serverProxies_.Clear();
    if (clientProxy_) proxies.push_back(std::move(clientProxy_));
    socket = std::move(socket_);
  }
  for (const auto& proxy : proxies) proxy->Close();
  if (socket) socket->Close();
  proxies.clear();
  socket.reset();
  if (io_) {
    // The closes, then the aborted receives they cause, run before the thread stops.
    io_->Run([] {});
    io_->Run([] {});
    io_.reset();
  }
}

bool NatPuncher::EnsureSocket(std::uint32_t localAddress, const std::function<std::uint16_t()>& choosePort) {
  if (HasSocket()) return true;
  // A failure is final: later calls return at once without trying more ports.
  if (failed_) return false;
  if (!io_) io_ = std::make_unique<net::IoThread>();
  for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
    auto socket = factory_ ? factory_(*io_) : net::UdpSocket::Create(*io_);
    // A factory without a socket ends the attempts, as another port would not help.
    if (!socket) break;
    // A true result from Bind is an error, and the next round asks for another port.
    const std::uint16_t port = choosePort();
    // No shared address or reuse: on Linux they would let two sockets share a port silently.
    if (socket->Bind(net::IpEndpoint{localAddress, port})) continue;
    // Set before receiving starts, because OnNatDatagram derives the proxy port from it.
    port_ = port;
    {
      std::lock_guard lock(mutex_);
      socket_ = socket;
    }
    socket->StartReceive([this](const net::IpEndpoint& sender, std::span<const std::uint8_t> bytes, std::error_code ec) {
      if (!ec) OnNatDatagram(sender, bytes);
    });
    return true;
  }
  failed_ = true;
  return false;
}

bool NatPuncher::HasSocket() const {
  std::lock_guard lock(mutex_);
  return socket_ != nullptr;
}

void NatPuncher::SetRelayEndpoint(const net::IpEndpoint& relay) {
  std::lock_guard lock(mutex_);
  relayEndpoint_ = relay;
}

std::optional<net::IpEndpoint> NatPuncher::RelayEndpoint() const {
  std::lock_guard lock(mutex_);
  return relayEndpoint_;
}

// Dropped silently while there is no socket or no relay endpoint.
void NatPuncher::SendToRelay(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  if (socket_ && relayEndpoint_) socket_->SendTo(*relayEndpoint_, bytes);
}

void NatPuncher::SendTo(const net::IpEndpoint& to, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  if (socket_) socket_->SendTo(to, bytes);
}

void NatPuncher::Announce(const net::IpEndpoint& endpoint) {
  std::lock_guard lock(mutex_);
  announced_.insert(endpoint);
}

// Compares the address alone, whatever the port, whereas OnNatDatagram wants the whole endpoint to
// match.
bool NatPuncher::IsAnnouncedAddress(std::uint32_t address) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : announced_) {
    if (e.address == address) return true;
  }
  return false;
}

void NatPuncher::ClearAnnouncements() {
  std::lock_guard lock(mutex_);
  announced_.clear();
}

void NatPuncher::SetServerProxyLimit(int limit) {
  std::lock_guard lock(mutex_);
  serverProxyLimit_ = limit;
}

std::size_t NatPuncher::ServerProxyCount() const {
  std::lock_guard lock(mutex_);
  return serverProxies_.Count();
}

bool NatPuncher::HasServerProxyFor(const net::IpEndpoint& remote) const {
  std::lock_guard lock(mutex_);
  return serverProxies_.ContainsFirst(remote);
}

// The announcements stay, so while hosting, an announced guest that sends again gets a new proxy.
void NatPuncher::CloseServerProxies() {
  std::lock_guard lock(mutex_);
  for (const auto& key : serverProxies_.GetAllKeys()) serverProxies_.GetByFirst(key)->Close();
  serverProxies_.Clear();
}

std::size_t NatPuncher::PruneIdleProxies() {
  // Read once before the lock. A proxy used after this moment shows no idle time and is kept.
  const double now = Now();
  std::lock_guard lock(mutex_);
  std::size_t closed = 0;
  for (const auto& key : serverProxies_.GetAllKeys()) {
    const auto proxy = serverProxies_.GetByFirst(key);
    // Strictly greater: a proxy idle for exactly 10 s stays, and one idle for 10.1 s is closed.
    if (now - proxy->LastInteractionTime() > kProxyIdleSeconds) {
      proxy->Close();
      serverProxies_.Remove(key);
      ++closed;
    }
  }
  return closed;
}

void NatPuncher::SetOfferedHost(const net::IpEndpoint& host) {
  std::lock_guard lock(mutex_);
  offeredHost_ = host;
}

std::shared_ptr<SocketProxy> NatPuncher::MakeGuestProxy() {
  // Caller holds the lock; on the I/O thread the bind runs in place, so this never waits on it.
  std::error_code error;
  // The guest's proxy takes the port below the NAT socket's and the host side uses the one above:
  // with P = 5000, these are 4999 and 5001.
  const std::uint16_t port = static_cast<std::uint16_t>(port_ - 1);
  auto proxy = SocketProxy::ForGuest(*io_, port, Now(), error);
  if (!proxy) return nullptr;
  // The callback locks mutex_, which the caller already holds, so it must run later and not inside
  // Start.
  proxy->Start(
      [this](const net::IpEndpoint&, std::span<const std::uint8_t> bytes) {
        // From the local direct-connect client: out through the NAT socket to the host.
        std::lock_guard lock(mutex_);
        if (socket_ && offeredHost_) socket_->SendTo(*offeredHost_, bytes);
      },
      [clock = clock_] { return clock->Now(); });
  return proxy;
}

// Must be called without the lock: the work takes it on the I/O thread while this call waits for
// the result. It returns true as well when the proxy already exists.
bool NatPuncher::EnsureGuestProxy() {
  if (!io_ || port_ == 0) return false;
  bool made = false;
  // Made on the I/O thread, where binds do not wait, and installed under the lock.
  io_->Run([&] {
    std::lock_guard lock(mutex_);
    if (!clientProxy_) clientProxy_ = MakeGuestProxy();
    made = clientProxy_ != nullptr;
  });
  return made;
}

bool NatPuncher::HasGuestProxy() const {
  std::lock_guard lock(mutex_);
  return clientProxy_ != nullptr;
}

void NatPuncher::DropGuestProxy() {
  std::lock_guard lock(mutex_);
  if (clientProxy_) clientProxy_->Close();
  clientProxy_.reset();
  // Without an offered host, a guest's datagrams are ignored until SetOfferedHost is called again.
  offeredHost_.reset();
}

void NatPuncher::OnNatDatagram(const net::IpEndpoint& sender, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  // Matches on the address alone, so nothing from the relay's machine is taken for a peer,
  // whatever its port.
  if (relayEndpoint_ && sender.address == relayEndpoint_->address) return;
  // Hosting is tested first, and each path in it returns, so the guest branch does not run when
  // both flags are set.
  if (hosting_) {
    if (!announced_.contains(sender)) return;
    std::shared_ptr<SocketProxy> proxy;
    if (serverProxies_.TryGetByFirst(sender, proxy)) {
      // Datagrams of one or two bytes are not forwarded and pass no new time to the proxy.
      if (bytes.size() > 2) proxy->Forward(bytes, Now());
      return;
    }
    // With the default limit of 10, an eleventh guest is ignored until a proxy is removed.
    if (static_cast<int>(serverProxies_.Count()) >= serverProxyLimit_) return;
    std::error_code error;
    proxy = SocketProxy::ForHost(*io_, static_cast<std::uint16_t>(port_ + 1), sender, Now(), error);
    // Nothing was stored, so the sender's next datagram tries again.
    if (!proxy) return;
    proxy->Start(
        [this](const net::IpEndpoint& remote, std::span<const std::uint8_t> data) {
          // From the local direct-connect server: out through the NAT socket to that guest.
          std::lock_guard inner(mutex_);
          if (socket_) socket_->SendTo(remote, data);
        },
        [clock = clock_] { return clock->Now(); });
    serverProxies_.Add(sender, proxy);
    return;  // the datagram that made the proxy is not forwarded
  }
  if (guest_) {
    if (!offeredHost_ || sender != *offeredHost_) return;
    if (clientProxy_) {
      clientProxy_->Forward(bytes, Now());
    } else {
      // As on the host side, the datagram that makes the proxy is not forwarded; if making it
      // fails, the next one tries again.
      clientProxy_ = MakeGuestProxy();
    }
  }
}

}  // namespace relay
