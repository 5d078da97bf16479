#pragma once
// The contract between the layer and a transport. Channel 0 is reliable and ordered, channel 1
// unreliable. Connection ids are 1 or more: 0 is the layer's own local connection. The owner (the layer,
// or a transport that wraps this one) sets the callbacks; our transports raise them only from their four
// updates, and a span is valid only during its callback. No exception crosses a callback.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/transport/ClientEndCause.h"
#include "platform/net/transport/Uri.h"

namespace net {

class Transport {
 public:
  Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;
  virtual ~Transport();

  // In slot order.
  virtual bool Available() const = 0;
  virtual bool ClientConnected() const = 0;
  // Never blocks: host names resolve off the main thread; the result comes by callback.
  virtual void ClientConnect(const std::string& address) = 0;
  virtual void ClientConnect(const Uri& uri) = 0;
  // Over the size limit or not connected: an error callback and nothing is sent.
  virtual void ClientSend(std::span<const std::uint8_t> data, int channel) = 0;
  // Raises no disconnected callback for itself.
  virtual void ClientDisconnect() = 0;
  virtual Uri ServerUri() const = 0;
  virtual bool ServerActive() const = 0;
  virtual void ServerStart() = 0;
  virtual void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) = 0;
  // True for a known connection, whose disconnected callback follows.
  virtual bool ServerDisconnect(int connectionId) = 0;
  // Text naming the peer, never parsed by the layer ("" when unknown).
  virtual std::string ServerGetClientAddress(int connectionId) const = 0;
  // Raises no per-connection callbacks.
  virtual void ServerStop() = 0;
  virtual int GetMaxPacketSize(int channel) const = 0;
  virtual int GetMaxBatchSize(int channel) const { return GetMaxPacketSize(channel); }
  virtual void ClientEarlyUpdate() {}
  virtual void ServerEarlyUpdate() {}
  virtual void ClientLateUpdate() {}
  virtual void ServerLateUpdate() {}
  // Closes everything; no callbacks afterwards.
  virtual void Shutdown() = 0;
  virtual void OnQuit() { Shutdown(); }

  // The plain class name ("EnetTransport").
  std::string TypeName() const;
  // Set before OnClientDisconnected is raised.
  ClientEndCause LastClientEndCause() const { return clientEndCause_; }

  std::function<void()> OnClientConnected;
  std::function<void(std::span<const std::uint8_t> data, int channel)> OnClientDataReceived;
  std::function<void()> OnClientDisconnected;
  std::function<void(std::string_view text)> OnClientError;
  std::function<void(int connectionId)> OnServerConnected;
  std::function<void(int connectionId, std::span<const std::uint8_t> data, int channel)> OnServerDataReceived;
  std::function<void(int connectionId)> OnServerDisconnected;
  // connectionId -1: no connection (the server itself).
  std::function<void(int connectionId, std::string_view text)> OnServerError;

 protected:
  // Each raises a callback if set and keeps any exception of the owner from crossing back.
  void RaiseClientConnected();
  void RaiseClientData(std::span<const std::uint8_t> data, int channel);
  void RaiseClientDisconnected(ClientEndCause cause);
  void RaiseClientError(std::string_view text);
  void RaiseServerConnected(int connectionId);
  void RaiseServerData(int connectionId, std::span<const std::uint8_t> data, int channel);
  void RaiseServerDisconnected(int connectionId);
  void RaiseServerError(int connectionId, std::string_view text);

  // Errors found outside the updates (a refused send, a failed bind) wait for the next update.
  void DeferClientError(std::string text);
  void DeferServerError(int connectionId, std::string text);
  void RaiseDeferredClientErrors();
  void RaiseDeferredServerErrors();
  void DropDeferredErrors();

 private:
  ClientEndCause clientEndCause_ = ClientEndCause::Unknown;
  std::vector<std::string> deferredClientErrors_;
  std::vector<std::pair<int, std::string>> deferredServerErrors_;
};

}  // namespace net
