#include "tools/bench/net/NetBenchCountingTransport.h"

#include "platform/net/message/NetBatchReader.h"

namespace tools {

NetBenchCountingTransport::NetBenchCountingTransport(std::shared_ptr<net::Transport> inner) : inner_(std::move(inner)) {
  net::Transport& t = *inner_;
  t.OnClientConnected = [this] { RaiseClientConnected(); };
  t.OnClientDataReceived = [this](std::span<const std::uint8_t> data, int channel) {
    Count(receivedPackets, receivedBytes, receivedBytesById, channel, data);
    RaiseClientData(data, channel);
  };
  t.OnClientDisconnected = [this] { RaiseClientDisconnected(inner_->LastClientEndCause()); };
  t.OnClientError = [this](std::string_view text) { RaiseClientError(text); };
  t.OnServerConnected = [this](int id) { RaiseServerConnected(id); };
  t.OnServerDataReceived = [this](int id, std::span<const std::uint8_t> data, int channel) {
    Count(receivedPackets, receivedBytes, receivedBytesById, channel, data);
    RaiseServerData(id, data, channel);
  };
  t.OnServerDisconnected = [this](int id) { RaiseServerDisconnected(id); };
  t.OnServerError = [this](int id, std::string_view text) { RaiseServerError(id, text); };
}

// The inner transport is shared and may outlive this object; handlers left on it would then call
// into a destroyed one.
NetBenchCountingTransport::~NetBenchCountingTransport() {
  net::Transport& t = *inner_;
  t.OnClientConnected = nullptr;
  t.OnClientDataReceived = nullptr;
  t.OnClientDisconnected = nullptr;
  t.OnClientError = nullptr;
  t.OnServerConnected = nullptr;
  t.OnServerDataReceived = nullptr;
  t.OnServerDisconnected = nullptr;
  t.OnServerError = nullptr;
}

void NetBenchCountingTransport::Reset() {
  sentPackets = {};
  sentBytes = {};
  receivedPackets = {};
  receivedBytes = {};
  sentBytesById.clear();
  receivedBytesById.clear();
}

void NetBenchCountingTransport::Count(std::array<long long, 2>& packets, std::array<long long, 2>& bytes,
                                      std::map<std::uint16_t, long long>& byId, int channel,
                                      std::span<const std::uint8_t> data) {
  const auto c = static_cast<std::size_t>(channel == 1 ? 1 : 0);
  ++packets[c];
  bytes[c] += static_cast<long long>(data.size());
  net::NetBatchReader::ForEachEntry(data, [&byId](std::span<const std::uint8_t> entry) {
    byId[net::NetBatchReader::EntryId(entry)] += static_cast<long long>(entry.size() + 2);
  });
}

void NetBenchCountingTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  Count(sentPackets, sentBytes, sentBytesById, channel, data);
  inner_->ClientSend(data, channel);
}

void NetBenchCountingTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  Count(sentPackets, sentBytes, sentBytesById, channel, data);
  inner_->ServerSend(connectionId, data, channel);
}

}  // namespace tools
