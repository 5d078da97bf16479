#include "tests/support/RelayRecordingTransport.h"

namespace testsupport {

RelayRecordingTransport::RelayRecordingTransport(std::shared_ptr<net::Transport> inner) : inner_(std::move(inner)) {
  inner_->OnClientConnected = [this] { RaiseClientConnected(); };
  inner_->OnClientDataReceived = [this](std::span<const std::uint8_t> data, int channel) { RaiseClientData(data, channel); };
  inner_->OnClientDisconnected = [this] { RaiseClientDisconnected(inner_->LastClientEndCause()); };
  inner_->OnClientError = [this](std::string_view text) { RaiseClientError(text); };
}

RelayRecordingTransport::~RelayRecordingTransport() {
  // The handlers capture this, and the shared inner transport may outlive the recorder.
  inner_->OnClientConnected = nullptr;
  inner_->OnClientDataReceived = nullptr;
  inner_->OnClientDisconnected = nullptr;
  inner_->OnClientError = nullptr;
}

// Packets starting 5, 7, 5 give SentCount(5) == 2; empty packets match nothing.
std::size_t RelayRecordingTransport::SentCount(int op) const {
  std::size_t n = 0;
  for (const auto& s : sent_) {
    if (!s.bytes.empty() && s.bytes[0] == op) ++n;
  }
  return n;
}

std::vector<std::uint8_t> RelayRecordingTransport::LastSent(int op) const {
  for (auto s = sent_.rbegin(); s != sent_.rend(); ++s) {
    if (!s->bytes.empty() && s->bytes[0] == op) return s->bytes;
  }
  return {};
}

std::uint16_t RelayRecordingTransport::Port() const {
  const auto* ported = dynamic_cast<const net::PortSetting*>(inner_.get());
  // Port support is optional in the inner transport: without it, Port() gives 0 and SetPort does
  // nothing.
  return ported != nullptr ? ported->Port() : 0;
}

void RelayRecordingTransport::SetPort(std::uint16_t port) {
  if (auto* ported = dynamic_cast<net::PortSetting*>(inner_.get())) ported->SetPort(port);
}

void RelayRecordingTransport::ClientSend(std::span<const std::uint8_t> data, int channel) {
  sent_.push_back(Sent{std::vector<std::uint8_t>(data.begin(), data.end()), channel});
  inner_->ClientSend(data, channel);
}

}  // namespace testsupport
