/*
 * Carries length-prefixed frames over asio sockets, for one client link and for a server with many
 * peers. A send copies the framed payload into the peer's outbox, which a chain of single writes
 * empties; a read handler feeds bytes to the peer's frame reader, raises a data callback per frame
 * and starts the next read. Handlers run when an update or a drain polls their io_context. Ends
 * and errors found inside plain calls are stored, and the next early update raises them.
 * Generation counters and the open flag turn handlers of an ended link into no-ops.
 */
#include "platform/net/transport/TcpTransport.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <vector>

#include "platform/net/transport/HostResolver.h"
#include "platform/net/transport/TcpFrameReader.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;
// Handlers run per update at most; a flooding peer cannot hold the frame.
constexpr int kMaxHandlersPerPoll = 1024;

// Rounds down to whole milliseconds; the steady clock does not jump when the system time is set.
long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One connection of either side. Handlers in flight hold it by shared_ptr, so the socket, the read
// buffer and the frame being written outlive its removal from the map.
struct Peer {
  explicit Peer(asio::io_context& io) : socket(io) {}
  tcp::socket socket;
  TcpFrameReader reader;
  std::deque<std::vector<std::uint8_t>> outbox;
  // Bytes in outbox, headers included; a frame counts until it has been written completely.
  std::size_t queued = 0;
  bool writing = false;
  bool open = true;
  // Target of one read, which may hold several frames or part of one: the largest frame is 16,388
  // bytes with its header and needs at least two reads.
  std::array<std::uint8_t, 16384> buffer{};
  std::string address;
  int id = 0;
};

// Clears open first, as handlers test it to learn that the link has ended. Pending operations then
// complete with an error at a later poll, and frames still in the outbox are lost. Raises no
// callback; that is left to the caller.
void Close(Peer& peer) {
  peer.open = false;
  asio::error_code ignored;
  peer.socket.shutdown(tcp::socket::shutdown_both, ignored);
  peer.socket.close(ignored);
}

// An io_context that runs out of work stops itself and would run nothing more, hence the restart.
// The loop ends early when no handler is ready.
void Poll(asio::io_context& io) {
  if (io.stopped()) io.restart();
  for (int i = 0; i < kMaxHandlersPerPoll && io.poll_one() > 0; ++i) {
  }
}

// Runs the handlers that closing has aborted, which releases the peers they hold. Close the
// sockets and raise the generation first, so that these handlers return early; there is no cap
// here as in Poll.
void Drain(asio::io_context& io) {
  io.restart();
  io.poll();
}

}  // namespace

struct TcpTransport::Impl {
  // A literal address goes from Idle straight to Connecting; each end returns to Idle.
  enum class ClientState { Idle, Resolving, Connecting, Connected };
  struct PendingEnd {
    int id;
    std::string error;
  };

  explicit Impl(TcpTransport& o) : owner(o) {}

  TcpTransport& owner;
  // Declared first so that they outlive every socket.
  asio::io_context serverIo;
  // Separate from the server's, so polling one side runs no handler of the other.
  asio::io_context clientIo;

  std::unique_ptr<tcp::acceptor> acceptor;
  std::map<int, std::shared_ptr<Peer>> peers;
  // Ends decided in ServerSend or ServerDisconnect, waiting for ServerEarlyUpdate. An empty error
  // means a plain disconnect.
  std::vector<PendingEnd> pendingEnds;
  // Grows while the server runs, so a late call with an old id finds no peer instead of a newer
  // one.
  int nextId = 1;
  // Raised by start and stop, so an accept handler can tell that it belongs to an earlier run.
  std::uint64_t serverGeneration = 0;

  std::shared_ptr<Peer> client;
  ClientState clientState = ClientState::Idle;
  // Raised by each connect attempt and each end; handlers compare it with the value they captured.
  std::uint64_t clientGeneration = 0;
  // A refused address still owes a disconnected callback; ClientConnect is refused until it has
  // been raised.
  bool clientFailPending = false;
  // The same for a link dropped by a full send queue, with its error text kept beside it.
  bool clientDropPending = false;
  std::string clientDropError;
  Clock::time_point connectStart;
  std::uint16_t connectPort = 0;
  HostResolver resolver;

  // Server

  void StartAccept() {
    auto peer = std::make_shared<Peer>(serverIo);
    const std::uint64_t generation = serverGeneration;
    acceptor->async_accept(peer->socket, [this, peer, generation](const asio::error_code& ec) {
      if (generation != serverGeneration || !acceptor) return;
      if (!ec) {
        asio::error_code ignored;
        peer->socket.set_option(tcp::no_delay(true), ignored);
        tcp::endpoint remote = peer->socket.remote_endpoint(ignored);
        peer->address = ignored ? std::string() : remote.address().to_string();
        peer->id = nextId++;
        peers[peer->id] = peer;
        // The peer is in the map and reading before the callback, so the owner may send to it or
        // disconnect it from there. No data can overtake the connected callback, since asio runs
        // the read handler from a later poll step.
        StartServerRead(peer);
        owner.RaiseServerConnected(peer->id);
      } else if (ec == asio::error::operation_aborted) {
        return;
      }
      // Reached after other accept errors too, so one failed accept does not end listening. The
      // callback may have stopped or restarted the server; a restart began its own accept chain,
      // and a second one must not run beside it.
      if (generation == serverGeneration && acceptor) StartAccept();
    });
  }

  // The open test lets a peer end once, even when its read and its write both fail. It leaves the
  // map before the callbacks, so a send to it from one of them is refused as unknown.
  void EndServerPeer(const std::shared_ptr<Peer>& peer, const std::string& error) {
    if (!peer->open) return;
    Close(*peer);
    peers.erase(peer->id);
    if (!error.empty()) owner.RaiseServerError(peer->id, error);
    owner.RaiseServerDisconnected(peer->id);
  }

  void StartServerRead(const std::shared_ptr<Peer>& peer) {
    peer->socket.async_read_some(asio::buffer(peer->buffer), [this, peer](const asio::error_code& ec, std::size_t n) {
      if (!peer->open) return;
      if (ec) {
        // End of file is the peer's normal close and raises no error.
        EndServerPeer(peer, ec == asio::error::eof ? std::string() : ec.message());
        return;
      }
      const auto result = peer->reader.Feed(std::span<const std::uint8_t>(peer->buffer.data(), n),
                                            [&](std::span<const std::uint8_t> frame) {
                                              // One read can complete several frames, and the
                                              // callback for the first may disconnect the peer;
                                              // the rest are then dropped.
                                              if (peer->open) owner.RaiseServerData(peer->id, frame, 0);
                                            });
      if (!peer->open) return;
      // Frames ahead of the bad header have already been delivered.
      if (result == TcpFrameReader::Result::BadLength) {
        EndServerPeer(peer, "bad frame length; the connection is closed");
        return;
      }
      // Started after Feed has copied the bytes, because the next read overwrites the same buffer.
      StartServerRead(peer);
    });
  }

  // Client

  void EndClient(ClientEndCause cause, const std::string& error) {
    if (client) Close(*client);
    client.reset();
    clientState = ClientState::Idle;
    ++clientGeneration;
    if (!error.empty()) owner.RaiseClientError(error);
    owner.RaiseClientDisconnected(cause);
  }

  void StartConnect(const std::string& address) {
    asio::error_code ec;
    const asio::ip::address_v4 ip = asio::ip::make_address_v4(address, ec);
    if (ec) {
      // Deferred because ClientConnect may call this outside an update; the flag makes the
      // disconnected callback follow the error.
      owner.DeferClientError("bad address '" + address + "'");
      clientFailPending = true;
      clientState = ClientState::Idle;
      return;
    }
    client = std::make_shared<Peer>(clientIo);
    clientState = ClientState::Connecting;
    // Restarts the clock, so lookup and connect each get the full timeout: with the default 3000,
    // about 6 seconds in all.
    connectStart = Clock::now();
    const std::uint64_t generation = ++clientGeneration;
    std::shared_ptr<Peer> peer = client;
    client->socket.async_connect(tcp::endpoint(ip, connectPort), [this, peer, generation](const asio::error_code& e) {
      if (generation != clientGeneration || peer != client) return;
      if (e) {
        EndClient(ClientEndCause::Unknown, "connect failed: " + e.message());
        return;
      }
      asio::error_code ignored;
      peer->socket.set_option(tcp::no_delay(true), ignored);
      clientState = ClientState::Connected;
      // The state is set and the read started before the callback, so the owner can send from
      // inside it.
      StartClientRead(peer, generation);
      owner.RaiseClientConnected();
    });
  }

  void StartClientRead(const std::shared_ptr<Peer>& peer, std::uint64_t generation) {
    peer->socket.async_read_some(asio::buffer(peer->buffer), [this, peer, generation](const asio::error_code& ec,
                                                                                      std::size_t n) {
      if (!peer->open || generation != clientGeneration) return;
      if (ec) {
        if (ec == asio::error::eof) {
          EndClient(ClientEndCause::ClosedByPeer, "");
        } else {
          EndClient(ClientEndCause::Lost, ec.message());
        }
        return;
      }
      const auto result = peer->reader.Feed(std::span<const std::uint8_t>(peer->buffer.data(), n),
                                            [&](std::span<const std::uint8_t> frame) {
                                              // A callback may disconnect, or even connect again,
                                              // between two frames of one read; the later frames
                                              // belong to the old link and are dropped.
                                              if (peer->open && generation == clientGeneration) {
                                                owner.RaiseClientData(frame, 0);
                                              }
                                            });
      if (!peer->open || generation != clientGeneration) return;
      if (result == TcpFrameReader::Result::BadLength) {
        EndClient(ClientEndCause::Lost, "bad frame length from the server; the connection is closed");
        return;
      }
      StartClientRead(peer, generation);
    });
  }

  // Both

  void StartWrite(const std::shared_ptr<Peer>& peer, bool isClient) {
    // One write per peer at a time, since overlapping writes could mix their frames in the stream.
    // The front frame stays in the outbox until it is written, and push_back on a deque does not
    // move it, so asio's buffer stays valid while more is queued.
    if (peer->writing || peer->outbox.empty() || !peer->open) return;
    peer->writing = true;
    asio::async_write(peer->socket, asio::buffer(peer->outbox.front()),
                      [this, peer, isClient](const asio::error_code& ec, std::size_t) {
                        peer->writing = false;
                        if (!peer->open) return;
                        if (ec) {
                          if (isClient) {
                            if (peer == client) EndClient(ClientEndCause::Lost, ec.message());
                          } else {
                            EndServerPeer(peer, ec.message());
                          }
                          return;
                        }
                        peer->queued -= peer->outbox.front().size();
                        peer->outbox.pop_front();
                        StartWrite(peer, isClient);
                      });
  }

  // False when the queue would pass its limit.
  static bool Enqueue(Peer& peer, std::span<const std::uint8_t> data) {
    // The 4 is the header. Of the largest frames, 16,388 bytes each, 63 fit (1,032,444) and the
    // 64th would make 1,048,832, over 1,048,576, and is refused.
    if (peer.queued + data.size() + 4 > kMaxQueuedBytes) return false;
    std::vector<std::uint8_t> frame;
    frame.reserve(data.size() + 4);
    TcpFrameReader::AppendHeader(frame, static_cast<std::uint32_t>(data.size()));
    frame.insert(frame.end(), data.begin(), data.end());
    peer.queued += frame.size();
    peer.outbox.push_back(std::move(frame));
    return true;
  }
};

TcpTransport::TcpTransport() : impl_(std::make_unique<Impl>(*this)) {}

// Drains the handlers while the Impl they point to still exists.
TcpTransport::~TcpTransport() { Shutdown(); }

// Equals TcpFrameReader::kMaxFrame; change both together, or the receiver will treat an accepted
// packet as a bad length.
int TcpTransport::GetMaxPacketSize(int channel) const { return channel == 0 || channel == 1 ? kMaxPacket : 0; }

// Client

bool TcpTransport::ClientConnected() const { return impl_->clientState == Impl::ClientState::Connected; }

void TcpTransport::ClientConnect(const std::string& address) {
  // An end not yet raised also refuses a new attempt, as its disconnected callback would seem to
  // belong to the new link.
  if (impl_->clientState != Impl::ClientState::Idle || impl_->clientFailPending || impl_->clientDropPending) {
    DeferClientError("already connecting or connected");
    return;
  }
  // Copied now, because a lookup finishes in a later update, when port_ may hold another value
  // again.
  impl_->connectPort = port_;
  impl_->connectStart = Clock::now();
  if (HostResolver::IsIpv4Literal(address)) {
    impl_->StartConnect(address);
    return;
  }
  impl_->clientState = Impl::ClientState::Resolving;
  impl_->resolver.Start(address);
}

void TcpTransport::ClientConnect(const Uri& uri) {
  // port_ is lent to the call below, which copies it, and then restored, since the server side
  // uses it too.
  const std::uint16_t saved = port_;
  if (uri.port) port_ = *uri.port;
  ClientConnect(uri.host);
  port_ = saved;
}

void TcpTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  if (impl_->clientState != Impl::ClientState::Connected || !impl_->client) {
    DeferClientError("send while not connected");
    return;
  }
  if ((channel != 0 && channel != 1) || data.empty() || data.size() > static_cast<std::size_t>(kMaxPacket)) {
    DeferClientError("packet of " + std::to_string(data.size()) + " bytes refused");
    return;
  }
  if (!Impl::Enqueue(*impl_->client, data)) {
    // Ends the link at once but leaves the callbacks to ClientEarlyUpdate, so the owner is not
    // called from inside its own send.
    Close(*impl_->client);
    impl_->client.reset();
    impl_->clientState = Impl::ClientState::Idle;
    ++impl_->clientGeneration;
    impl_->clientDropPending = true;
    impl_->clientDropError = "send queue over 1 MiB; the connection is dropped";
    return;
  }
  impl_->StartWrite(impl_->client, true);
}

// Also drops a disconnected callback still owed. Deferred error texts stay and come with the next
// early update.
void TcpTransport::ClientDisconnect() {
  impl_->resolver.Cancel();
  impl_->clientFailPending = false;
  impl_->clientDropPending = false;
  if (impl_->client) Close(*impl_->client);
  impl_->client.reset();
  impl_->clientState = Impl::ClientState::Idle;
  ++impl_->clientGeneration;
}

// Raises what is owed, then advances the lookup, then checks the timeout and last runs socket
// handlers. The flags are cleared before their callbacks, so the owner may connect again from
// them.
void TcpTransport::ClientEarlyUpdate() {
  RaiseDeferredClientErrors();
  if (impl_->clientFailPending) {
    impl_->clientFailPending = false;
    RaiseClientDisconnected(ClientEndCause::Unknown);
    return;
  }
  if (impl_->clientDropPending) {
    impl_->clientDropPending = false;
    RaiseClientError(impl_->clientDropError);
    RaiseClientDisconnected(ClientEndCause::Lost);
    return;
  }
  if (impl_->clientState == Impl::ClientState::Resolving) {
    // The argument turns true once the lookup has used up its time; without a result the client
    // stays in Resolving until the next update.
    std::optional<HostResolver::Result> result =
        impl_->resolver.PollUntil(MillisecondsSince(impl_->connectStart) > connectTimeoutMs);
    if (!result) return;
    if (!result->ok) {
      impl_->clientState = Impl::ClientState::Idle;
      RaiseClientError(result->error);
      RaiseClientDisconnected(ClientEndCause::Unknown);
      return;
    }
    impl_->StartConnect(result->address);
    // Already inside an update, so a resolved address that does not parse is reported now.
    RaiseDeferredClientErrors();
    if (impl_->clientFailPending) {
      impl_->clientFailPending = false;
      RaiseClientDisconnected(ClientEndCause::Unknown);
      return;
    }
  }
  // Elapsed time is rounded down, so with the default 3000 the attempt ends from 3001 on.
  if (impl_->clientState == Impl::ClientState::Connecting && MillisecondsSince(impl_->connectStart) > connectTimeoutMs) {
    impl_->EndClient(ClientEndCause::Lost, "connect timed out");
    return;
  }
  Poll(impl_->clientIo);
}

// Moves on the frames queued since the early update, as each further write starts from the handler
// of the one before.
void TcpTransport::ClientLateUpdate() { Poll(impl_->clientIo); }

// Server

bool TcpTransport::ServerActive() const { return impl_->acceptor != nullptr; }

Uri TcpTransport::ServerUri() const {
  // The wildcard bind address is no destination to connect to, so loopback takes its place.
  return Uri{"tcp", bindAddress == "0.0.0.0" ? std::string("127.0.0.1") : bindAddress, port_};
}

void TcpTransport::ServerStart() {
  if (impl_->acceptor) return;
  asio::error_code ec;
  const asio::ip::address_v4 address = asio::ip::make_address_v4(bindAddress, ec);
  if (ec) {
    DeferServerError(-1, "bad bind address '" + bindAddress + "'");
    return;
  }
  // Kept local until it listens, so a failed start leaves ServerActive() false.
  auto acceptor = std::make_unique<tcp::acceptor>(impl_->serverIo);
  acceptor->open(tcp::v4(), ec);
  // Each step runs if the one before succeeded, so ec keeps the first failure for the message.
  if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor->bind(tcp::endpoint(address, port_), ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    DeferServerError(-1, "cannot listen on " + bindAddress + ":" + std::to_string(port_) + ": " + ec.message());
    return;
  }
  const tcp::endpoint bound = acceptor->local_endpoint(ec);
  // Replaces a requested 0 by the port the system chose, which a later start then asks for again.
  if (!ec) port_ = bound.port();
  impl_->acceptor = std::move(acceptor);
  impl_->nextId = 1;
  // Must come before StartAccept, which captures it.
  ++impl_->serverGeneration;
  impl_->StartAccept();
}

void TcpTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  auto it = impl_->peers.find(connectionId);
  if (it == impl_->peers.end()) {
    DeferServerError(connectionId, "send to an unknown connection");
    return;
  }
  if ((channel != 0 && channel != 1) || data.empty() || data.size() > static_cast<std::size_t>(kMaxPacket)) {
    DeferServerError(connectionId, "packet of " + std::to_string(data.size()) + " bytes refused");
    return;
  }
  std::shared_ptr<Peer> peer = it->second;
  if (!Impl::Enqueue(*peer, data)) {
    // Out of the map at once, so further sends to this id are refused, while both callbacks wait
    // for the next early update.
    Close(*peer);
    impl_->peers.erase(it);
    impl_->pendingEnds.push_back(Impl::PendingEnd{connectionId, "send queue over 1 MiB; the connection is dropped"});
    return;
  }
  impl_->StartWrite(peer, false);
}

// A second call for the same id returns false, so one disconnected callback is queued.
bool TcpTransport::ServerDisconnect(int connectionId) {
  auto it = impl_->peers.find(connectionId);
  if (it == impl_->peers.end()) return false;
  Close(*it->second);
  impl_->peers.erase(it);
  impl_->pendingEnds.push_back(Impl::PendingEnd{connectionId, {}});
  return true;
}

std::string TcpTransport::ServerGetClientAddress(int connectionId) const {
  auto it = impl_->peers.find(connectionId);
  return it != impl_->peers.end() ? it->second->address : std::string();
}

// Disconnects still owed are dropped with the peers. The new generation and the closed peers come
// before the drain, so no aborted handler raises a callback or accepts again.
void TcpTransport::ServerStop() {
  if (!impl_->acceptor) return;
  ++impl_->serverGeneration;
  asio::error_code ignored;
  impl_->acceptor->close(ignored);
  for (auto& [id, peer] : impl_->peers) Close(*peer);
  impl_->peers.clear();
  impl_->pendingEnds.clear();
  Drain(impl_->serverIo);
  impl_->acceptor.reset();
}

void TcpTransport::ServerEarlyUpdate() {
  RaiseDeferredServerErrors();
  // Taken out first, because a callback may disconnect another peer and so change pendingEnds;
  // such an end waits for the next early update.
  auto ends = std::move(impl_->pendingEnds);
  impl_->pendingEnds.clear();
  for (const auto& end : ends) {
    if (!end.error.empty()) RaiseServerError(end.id, end.error);
    RaiseServerDisconnected(end.id);
  }
  Poll(impl_->serverIo);
}

void TcpTransport::ServerLateUpdate() { Poll(impl_->serverIo); }

// Can be called again, as the destructor does: each step does nothing on what is already closed.
// The errors are dropped last, so none comes up in a later update.
void TcpTransport::Shutdown() {
  ClientDisconnect();
  ServerStop();
  Drain(impl_->clientIo);
  Drain(impl_->serverIo);
  DropDeferredErrors();
}

}  // namespace net
