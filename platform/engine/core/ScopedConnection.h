/*
 * Ties one Connection to a lifetime: the destructor and move assignment disconnect what is held,
 * while Release hands it out and leaves an empty Connection behind.
 */
#pragma once
// ScopedConnection: owns a Connection and disconnects it when destroyed or reassigned.
#include <utility>

#include "platform/engine/core/Connection.h"

namespace engine {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection)  // NOLINT(google-explicit-constructor)
      : connection_(std::move(connection)) {}
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  // Release empties the source, so its destructor does not end the connection moved here.
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(other.Release()) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    // Without this check a self-move would disconnect the very connection it is meant to keep.
    if (this != &other) {
      connection_.Disconnect();
      connection_ = other.Release();
    }
    return *this;
  }
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }
  const Connection& Get() const { return connection_; }

  // Gives up ownership without disconnecting.
  Connection Release() { return std::exchange(connection_, Connection()); }

 private:
  Connection connection_;
};

}  // namespace engine
