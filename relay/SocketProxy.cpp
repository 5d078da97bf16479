/*
 * Passes datagrams between a loopback UDP socket and a handler. A factory opens the socket, Start
 * installs the receive loop, Forward writes towards the local peer, and Close or the destructor
 * ends it. The receive callback shares the last-use time and the spoken flag with callers as
 * atomics, and the guest form's client endpoint under a mutex.
 */
#include "relay/SocketProxy.h"

namespace relay {

namespace {

const std::uint32_t kLoopback = 0x7f000001u;

}  // namespace

SocketProxy::SocketProxy(std::shared_ptr<net::UdpSocket> socket, bool hostForm, const net::IpEndpoint& remote,
                         double now)
    : socket_(std::move(socket)), hostForm_(hostForm), remote_(remote), lastInteraction_(now) {}

SocketProxy::~SocketProxy() { Close(); }

std::shared_ptr<SocketProxy> SocketProxy::ForHost(net::IoThread& io, std::uint16_t localServerPort,
                                                  const net::IpEndpoint& remote, double now, std::error_code& error) {
  auto socket = net::UdpSocket::Create(io);
  error = socket->Bind(net::IpEndpoint{kLoopback, 0});
  // Connecting fixes the peer, which is why Forward can call Send without an address in the host
  // form.
  if (!error) error = socket->Connect(net::IpEndpoint{kLoopback, localServerPort});
  if (error) {
    socket->Close();
    return nullptr;
  }
  return std::shared_ptr<SocketProxy>(new SocketProxy(std::move(socket), true, remote, now));
}

std::shared_ptr<SocketProxy> SocketProxy::ForGuest(net::IoThread& io, std::uint16_t port, double now,
                                                   std::error_code& error) {
  auto socket = net::UdpSocket::Create(io);
  error = socket->Bind(net::IpEndpoint{kLoopback, port});
  if (error) return nullptr;
  // The guest form has no remote peer, so its handler gets a default endpoint as `remote`.
  return std::shared_ptr<SocketProxy>(new SocketProxy(std::move(socket), false, {}, now));
}

void SocketProxy::Start(DataReceived handler, std::function<double()> clock) {
  // The socket's handler holds the proxy; the socket lets go of it when its loop ends at Close.
  socket_->StartReceive([self = shared_from_this(), handler = std::move(handler), clock = std::move(clock)](
                            const net::IpEndpoint& sender, std::span<const std::uint8_t> bytes, std::error_code ec) {
    if (ec) return;  // transient (an ICMP answer to an earlier send); the loop goes on
    if (!self->hostForm_) {
      std::lock_guard lock(self->endpointMutex_);
      self->recvEndpoint_ = sender;
    }
    // Set after the endpoint is stored, so a Forward that sees the flag does not read an endpoint
    // that is still empty.
    self->clientInitialRecv_ = true;
    self->lastInteraction_ = clock();
    if (handler) handler(self->remote_, bytes);
  });
}

void SocketProxy::Forward(std::span<const std::uint8_t> bytes, double now) {
  if (hostForm_) {
    socket_->Send(bytes);
    lastInteraction_ = now;
    return;
  }
  if (!clientInitialRecv_) return;
  net::IpEndpoint client;
  {
    std::lock_guard lock(endpointMutex_);
    client = recvEndpoint_;
  }
  socket_->SendTo(client, bytes);
  lastInteraction_ = now;
}

void SocketProxy::Close() {
  if (socket_) socket_->Close();
}

}  // namespace relay
