#pragma once
// A UDP socket on an IoThread. Every operation runs on the I/O thread: Bind and Connect wait for their
// result, sends and Close are posted. The receive loop hands (sender, bytes, error) to its handler on the
// I/O thread and re-arms itself; transient errors (ECONNREFUSED from an earlier send, for example) are
// reported and the loop goes on; Close ends it. Hold it by shared_ptr; it must not outlive its IoThread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <system_error>

#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/IpEndpoint.h"

namespace net {

class UdpSocket : public std::enable_shared_from_this<UdpSocket> {
 public:
  using ReceiveHandler =
      std::function<void(const IpEndpoint& sender, std::span<const std::uint8_t> bytes, std::error_code error)>;

  static std::shared_ptr<UdpSocket> Create(IoThread& io);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // No address reuse unless asked: a taken port is an error.
  std::error_code Bind(const IpEndpoint& local, bool reuseAddress = false);
  // Fixes the peer for Send; an unbound socket gets an ephemeral port.
  std::error_code Connect(const IpEndpoint& remote);
  IpEndpoint LocalEndpoint() const;
  bool IsOpen() const;

  void SendTo(const IpEndpoint& to, std::span<const std::uint8_t> bytes);
  void Send(std::span<const std::uint8_t> bytes);
  void StartReceive(ReceiveHandler handler);
  void Close();

 private:
  struct Impl;
  explicit UdpSocket(IoThread& io);
  void ArmReceive();

  IoThread& io_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
