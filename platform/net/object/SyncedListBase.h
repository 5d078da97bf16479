#pragma once
// The untyped side of a synchronised list: full state, recorded changes, staged reads.
#include <cstddef>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"

namespace net {

class NetBehaviour;

class SyncedListBase {
 public:
  // Receivers refuse a list longer than this.
  static constexpr std::size_t maxListSize = 1024;

  virtual ~SyncedListBase() = default;
  SyncedListBase& operator=(const SyncedListBase&) = delete;

  virtual bool WriteFull(NetWriter& writer) const = 0;
  virtual bool WriteChanges(NetWriter& writer) const = 0;
  virtual bool HasChanges() const = 0;
  virtual void ClearChanges() = 0;
  // Reads the full state or a change list onto a staged copy; false rejects the payload.
  virtual bool ReadStaged(NetReader& reader, bool initialState) = 0;
  virtual void CommitStaged() = 0;
  virtual void DropStaged() = 0;

 protected:
  explicit SyncedListBase(NetBehaviour* owner);
  SyncedListBase(const SyncedListBase&) = default;

  NetBehaviour& Owner() const;

 private:
  std::ptrdiff_t ownerOffset_ = 0;
};

}  // namespace net
