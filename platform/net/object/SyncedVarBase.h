#pragma once
// The untyped side of a synchronised variable, as its behaviour drives it: write, read into a staging
// slot, validate, commit, run the hook. A variable finds its behaviour by its fixed offset inside it,
// so a copied behaviour's variables point at the copy without any fix-up.
#include <cstddef>
#include <string>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"

namespace net {

class NetBehaviour;

class SyncedVarBase {
 public:
  virtual ~SyncedVarBase() = default;
  SyncedVarBase& operator=(const SyncedVarBase&) = delete;

  int Bit() const { return bit_; }

  virtual bool WriteValue(NetWriter& writer) const = 0;
  virtual bool ReadStaged(NetReader& reader) = 0;
  virtual bool StagedPassesValidator() const = 0;
  virtual void DropStaged() = 0;
  // Assigns the staged value; true when it differs from the old one.
  virtual bool CommitStaged() = 0;
  virtual bool HasHook() const = 0;
  // The hook with the value before the last commit and the current one.
  virtual void RunHookAfterCommit() = 0;

 protected:
  SyncedVarBase(NetBehaviour* owner, int bit);
  // Keeps the offset: the copy sits at the same place in the copy of its behaviour.
  SyncedVarBase(const SyncedVarBase&) = default;

  NetBehaviour& Owner() const;

 private:
  std::ptrdiff_t ownerOffset_ = 0;
  int bit_ = 0;
};

}  // namespace net
