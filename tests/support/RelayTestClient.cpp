/*
 * Drives one transport as a bare relay device. Packets go out through Send or SendBytes, and Pump
 * gives the transport its updates. Its callbacks set the connection state and append raw bytes to
 * received_, which are decoded only when a test asks for them.
 */
#include "tests/support/RelayTestClient.h"

#include "relay/protocol/RelayPacketFormat.h"

namespace testsupport {

RelayTestClient::RelayTestClient(std::shared_ptr<net::Transport> transport) : transport_(std::move(transport)) {
  transport_->OnClientConnected = [this] { connected_ = true; };
  transport_->OnClientDisconnected = [this] {
    connected_ = false;
    ++disconnects_;
  };
  transport_->OnClientDataReceived = [this](std::span<const std::uint8_t> bytes, int channel) {
    // The span is only a view, so the bytes are copied for later decoding.
    received_.push_back(Received{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), channel});
  };
  transport_->OnClientError = [](std::string_view) {};
}

RelayTestClient::~RelayTestClient() {
  // The callbacks capture this and the transport is shared, so they are cleared before Shutdown
  // could raise one.
  transport_->OnClientConnected = nullptr;
  transport_->OnClientDisconnected = nullptr;
  transport_->OnClientDataReceived = nullptr;
  transport_->OnClientError = nullptr;
  transport_->Shutdown();
}

void RelayTestClient::Connect(const std::string& address) { transport_->ClientConnect(address); }

void RelayTestClient::Disconnect() {
  transport_->ClientDisconnect();
  // Connected() is false at once, whether or not the transport reports the disconnect;
  // disconnects_ counts only reported ones.
  connected_ = false;
}

void RelayTestClient::Pump() {
  transport_->ClientEarlyUpdate();
  transport_->ClientLateUpdate();
}

void RelayTestClient::Send(const relay::RelayPacket& packet, int channel) {
  const auto bytes = relay::RelayPacketCodec::Encode(packet);
  transport_->ClientSend(bytes, channel);
}

void RelayTestClient::SendBytes(std::span<const std::uint8_t> bytes, int channel) {
  transport_->ClientSend(bytes, channel);
}

std::vector<std::string> RelayTestClient::Texts() const {
  std::vector<std::string> texts;
  for (const auto& r : received_) {
    // Decoding uses the current receiver_, so SetReceiver also changes how packets already stored
    // are read.
    const auto decoded = relay::RelayPacketCodec::Decode(r.bytes, receiver_);
    texts.push_back(decoded.packet ? relay::RelayPacketFormat::Describe(*decoded.packet, relay::KeyDisplay::Shown)
                                   : "bad: " + decoded.error);
  }
  return texts;
}

std::size_t RelayTestClient::Count(int op) const {
  std::size_t count = 0;
  for (const auto& r : received_) {
    if (!r.bytes.empty() && r.bytes[0] == op) ++count;
  }
  return count;
}

}  // namespace testsupport
