#pragma once
// One local UDP relay point of a punched direct link. The host form is connected to the local
// direct-connect server and serves one remote guest endpoint; the guest form is bound on 127.0.0.1 for
// the local direct-connect client and passes datagrams to it only once that client has spoken.
// Its receive handler runs on the I/O thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>

#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/IpEndpoint.h"
#include "platform/net/socket/UdpSocket.h"

namespace relay {

class SocketProxy : public std::enable_shared_from_this<SocketProxy> {
 public:
  using DataReceived = std::function<void(const net::IpEndpoint& remote, std::span<const std::uint8_t> bytes)>;

  // Host form: a socket connected to 127.0.0.1:localServerPort, serving `remote`.
  static std::shared_ptr<SocketProxy> ForHost(net::IoThread& io, std::uint16_t localServerPort,
                                              const net::IpEndpoint& remote, double now, std::error_code& error);
  // Guest form: a socket bound to 127.0.0.1:port.
  static std::shared_ptr<SocketProxy> ForGuest(net::IoThread& io, std::uint16_t port, double now,
                                               std::error_code& error);
  ~SocketProxy();

  // Starts receiving; each datagram refreshes the last use and goes to `handler` on the I/O thread.
  void Start(DataReceived handler, std::function<double()> clock);
  // Host form: to the local server. Guest form: to the local client, once it has sent something.
  void Forward(std::span<const std::uint8_t> bytes, double now);
  void Close();

  double LastInteractionTime() const { return lastInteraction_.load(); }
  const net::IpEndpoint& RemoteEndpoint() const { return remote_; }
  bool ClientSpoke() const { return clientInitialRecv_.load(); }
  bool IsHostForm() const { return hostForm_; }

 private:
  SocketProxy(std::shared_ptr<net::UdpSocket> socket, bool hostForm, const net::IpEndpoint& remote, double now);

  std::shared_ptr<net::UdpSocket> socket_;
  const bool hostForm_;
  const net::IpEndpoint remote_;
  std::atomic<double> lastInteraction_;
  std::atomic<bool> clientInitialRecv_{false};
  std::mutex endpointMutex_;
  net::IpEndpoint recvEndpoint_;
};

}  // namespace relay
