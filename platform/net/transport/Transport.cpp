/*
 * Passes transport events to the owner's callbacks, skipping those not set, and logs whatever they
 * throw. Errors found outside an update are queued by the Defer methods and later leave, oldest
 * first, through the same Raise methods.
 */
#include "platform/net/transport/Transport.h"

#include <exception>
#include <typeinfo>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeName.h"

namespace net {
namespace {

// A throw ends this one callback; the update loop or socket handler that raised it goes on as if
// it had returned.
template <class Fn>
void Contained(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    engine::Log::Error(std::string("Exception in the transport callback ") + what + ": " +
                       engine::FullText(std::current_exception()));
  }
}

}  // namespace

Transport::~Transport() = default;

// typeid on a polymorphic object gives the derived class, so subclasses need no override.
std::string Transport::TypeName() const { return engine::PlainTypeName(typeid(*this)); }

void Transport::RaiseClientConnected() {
  if (OnClientConnected) Contained("OnClientConnected", [&] { OnClientConnected(); });
}

void Transport::RaiseClientData(std::span<const std::uint8_t> data, int channel) {
  if (OnClientDataReceived) Contained("OnClientDataReceived", [&] { OnClientDataReceived(data, channel); });
}

void Transport::RaiseClientDisconnected(ClientEndCause cause) {
  // Stored even when no callback is set, so LastClientEndCause() stays current.
  clientEndCause_ = cause;
  if (OnClientDisconnected) Contained("OnClientDisconnected", [&] { OnClientDisconnected(); });
}

void Transport::RaiseClientError(std::string_view text) {
  if (OnClientError) Contained("OnClientError", [&] { OnClientError(text); });
}

void Transport::RaiseServerConnected(int connectionId) {
  if (OnServerConnected) Contained("OnServerConnected", [&] { OnServerConnected(connectionId); });
}

void Transport::RaiseServerData(int connectionId, std::span<const std::uint8_t> data, int channel) {
  if (OnServerDataReceived) {
    Contained("OnServerDataReceived", [&] { OnServerDataReceived(connectionId, data, channel); });
  }
}

void Transport::RaiseServerDisconnected(int connectionId) {
  if (OnServerDisconnected) Contained("OnServerDisconnected", [&] { OnServerDisconnected(connectionId); });
}

void Transport::RaiseServerError(int connectionId, std::string_view text) {
  if (OnServerError) Contained("OnServerError", [&] { OnServerError(connectionId, text); });
}

void Transport::DeferClientError(std::string text) { deferredClientErrors_.push_back(std::move(text)); }

void Transport::DeferServerError(int connectionId, std::string text) {
  deferredServerErrors_.emplace_back(connectionId, std::move(text));
}

void Transport::RaiseDeferredClientErrors() {
  // Moved out before the loop, because a callback may cause a new error. That one goes to the
  // emptied member and waits for the next call, instead of growing the vector being walked.
  auto errors = std::move(deferredClientErrors_);
  deferredClientErrors_.clear();
  for (const auto& text : errors) RaiseClientError(text);
}

void Transport::RaiseDeferredServerErrors() {
  auto errors = std::move(deferredServerErrors_);
  deferredServerErrors_.clear();
  for (const auto& [id, text] : errors) RaiseServerError(id, text);
}

void Transport::DropDeferredErrors() {
  deferredClientErrors_.clear();
  deferredServerErrors_.clear();
}

}  // namespace net
