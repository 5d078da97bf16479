/*
 * Wraps an asio UDP socket so that its socket calls, apart from the destructor's close, run on the
 * I/O thread whichever thread asks. Bind or Connect opens the socket, then StartReceive stores the
 * handler and arms the first receive; each completion arms the next until the socket closes.
 * Posted jobs and the pending receive hold a shared_ptr to the socket, which keeps its buffers
 * alive until they finish.
 */
#include "platform/net/socket/UdpSocket.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <vector>

namespace net {

namespace {

asio::ip::udp::endpoint ToAsio(const IpEndpoint& e) {
  return asio::ip::udp::endpoint(asio::ip::address_v4(e.address), e.port);
}

// asio reports system errors in its own category; callers compare with std::errc.
std::error_code Portable(const asio::error_code& ec) {
  if (ec && ec.category() == asio::system_category()) return std::error_code(ec.value(), std::system_category());
  return ec;
}

IpEndpoint FromAsio(const asio::ip::udp::endpoint& e) {
  if (!e.address().is_v4()) return {};
  return IpEndpoint{e.address().to_v4().to_uint(), e.port()};
}

}  // namespace

struct UdpSocket::Impl {
  explicit Impl(asio::io_context& context) : socket(context) {}
  asio::ip::udp::socket socket;
  asio::ip::udp::endpoint sender;
  // Larger than the biggest UDP datagram, so nothing received is cut short.
  std::array<std::uint8_t, 65536> buffer{};
  ReceiveHandler handler;
  // Atomic because Close and IsOpen touch it on the caller's thread while Bind and Connect set it
  // on the I/O thread.
  std::atomic<bool> open{false};
  IpEndpoint local;
};

// The constructor is private, so make_shared can't reach it.
std::shared_ptr<UdpSocket> UdpSocket::Create(IoThread& io) { return std::shared_ptr<UdpSocket>(new UdpSocket(io)); }

UdpSocket::UdpSocket(IoThread& io) : io_(io), impl_(std::make_unique<Impl>(io.Context())) {}

UdpSocket::~UdpSocket() {
  // The last owner may be a handler on the I/O thread or the owner's thread; closing here is safe in
  // both because no operation can be pending once no handler holds the socket.
  asio::error_code ec;
  if (impl_->socket.is_open()) impl_->socket.close(ec);
}

// Each step runs only if the ones before it succeeded. A failure closes the socket, so a later
// Bind opens a fresh one.
std::error_code UdpSocket::Bind(const IpEndpoint& local, bool reuseAddress) {
  asio::error_code ec;
  io_.Run([&] {
    if (!impl_->socket.is_open()) impl_->socket.open(asio::ip::udp::v4(), ec);
    if (!ec && reuseAddress) impl_->socket.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl_->socket.bind(ToAsio(local), ec);
    if (!ec) {
      // Read back from the system because binding to port 0 lets it choose the port.
      impl_->local = FromAsio(impl_->socket.local_endpoint(ec));
      impl_->open = true;
    } else {
      asio::error_code ignored;
      impl_->socket.close(ignored);
    }
  });
  return Portable(ec);
}

std::error_code UdpSocket::Connect(const IpEndpoint& remote) {
  asio::error_code ec;
  io_.Run([&] {
    // A socket that is already bound is kept, along with its local port.
    if (!impl_->socket.is_open()) impl_->socket.open(asio::ip::udp::v4(), ec);
    if (!ec) impl_->socket.connect(ToAsio(remote), ec);
    if (!ec) {
      impl_->local = FromAsio(impl_->socket.local_endpoint(ec));
      impl_->open = true;
    }
  });
  return Portable(ec);
}

IpEndpoint UdpSocket::LocalEndpoint() const {
  IpEndpoint local;
  // Bind and Connect write local on the I/O thread; reading it there too avoids a race.
  io_.Run([&] { local = impl_->local; });
  return local;
}

bool UdpSocket::IsOpen() const { return impl_->open; }

void UdpSocket::SendTo(const IpEndpoint& to, std::span<const std::uint8_t> bytes) {
  // The bytes are copied because the caller's span may be gone when a posted job runs. A send
  // error is dropped, since nobody waits for the result.
  auto job = [self = shared_from_this(), to, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
    if (!self->impl_->socket.is_open()) return;
    asio::error_code ec;
    self->impl_->socket.send_to(asio::buffer(data), ToAsio(to), 0, ec);
  };
  if (io_.InThisThread()) {
    job();
  } else {
    io_.Post(std::move(job));
  }
}

// Works like SendTo but names no destination, so Connect must have set the peer first.
void UdpSocket::Send(std::span<const std::uint8_t> bytes) {
  auto job = [self = shared_from_this(), data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
    if (!self->impl_->socket.is_open()) return;
    asio::error_code ec;
    self->impl_->socket.send(asio::buffer(data), 0, ec);
  };
  if (io_.InThisThread()) {
    job();
  } else {
    io_.Post(std::move(job));
  }
}

void UdpSocket::StartReceive(ReceiveHandler handler) {
  io_.Run([&] {
    impl_->handler = std::move(handler);
    ArmReceive();
  });
}

void UdpSocket::ArmReceive() {
  // Without an open socket no receive starts, so Bind or Connect has to come before StartReceive.
  if (!impl_->socket.is_open()) return;
  impl_->socket.async_receive_from(
      asio::buffer(impl_->buffer), impl_->sender, [self = shared_from_this()](asio::error_code ec, std::size_t n) {
        Impl& impl = *self->impl_;
        // The handler is dropped only here, outside its own call: it may hold what holds this socket.
        if (ec == asio::error::operation_aborted || !impl.socket.is_open()) {
          impl.handler = nullptr;
          return;
        }
        try {
          if (impl.handler) {
            impl.handler(FromAsio(impl.sender), std::span<const std::uint8_t>(impl.buffer.data(), ec ? 0 : n),
                         Portable(ec));
          }
        } catch (...) {
          // A handler's failure must not end the I/O thread or the loop.
        }
        // The handler may have called Close, which on this thread closes at once. No receive is
        // pending then to report the abort, so the handler is dropped here.
        if (!impl.socket.is_open()) {
          impl.handler = nullptr;
          return;
        }
        self->ArmReceive();
      });
}

// IsOpen turns false at once, while the socket itself closes on the I/O thread. That aborts a
// pending receive, whose completion releases the handler and ends the loop.
void UdpSocket::Close() {
  impl_->open = false;
  auto job = [self = shared_from_this()] {
    asio::error_code ec;
    if (self->impl_->socket.is_open()) self->impl_->socket.close(ec);
  };
  if (io_.InThisThread()) {
    job();
  } else {
    io_.Post(std::move(job));
  }
}

}  // namespace net
