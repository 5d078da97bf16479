/*
 * Carries a behaviour's synchronised state and its remote calls. Synchronised members register
 * themselves during construction as byte offsets, and WriteState and ReadState walk those offsets
 * in the same order, lists first and then variables by bit, so the stream needs no names.
 * ReadState stages everything, commits once the whole block has been read and then runs the change
 * hooks. The send methods use the world and the identity unchecked, so CommandAllowed or
 * RemoteAllowed has to pass before them.
 */
#include "platform/net/object/NetBehaviour.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/object/SyncedListBase.h"
#include "platform/net/object/SyncedVarBase.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"

namespace net {
namespace {

// An offset taken in one object finds the matching member in another object of the same class,
// which lets a copied behaviour reuse the tables.
template <class T>
T* AtOffset(const NetBehaviour* self, std::ptrdiff_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<NetBehaviour*>(self)) + offset);
}

std::ptrdiff_t OffsetOf(const NetBehaviour* self, const void* member) {
  return reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(self);
}

}  // namespace

SyncedVarBase::SyncedVarBase(NetBehaviour* owner, int bit) : bit_(bit) {
  // The distance to the owner is kept, not its address; Owner subtracts it again. It holds for a
  // copy only when the member is part of the owner object itself.
  ownerOffset_ = reinterpret_cast<char*>(this) - reinterpret_cast<char*>(owner);
  owner->RegisterVar(this);
}

NetBehaviour& SyncedVarBase::Owner() const {
  return *reinterpret_cast<NetBehaviour*>(reinterpret_cast<char*>(const_cast<SyncedVarBase*>(this)) - ownerOffset_);
}

SyncedListBase::SyncedListBase(NetBehaviour* owner) {
  ownerOffset_ = reinterpret_cast<char*>(this) - reinterpret_cast<char*>(owner);
  owner->RegisterList(this);
}

NetBehaviour& SyncedListBase::Owner() const {
  return *reinterpret_cast<NetBehaviour*>(reinterpret_cast<char*>(const_cast<SyncedListBase*>(this)) - ownerOffset_);
}

// Takes over the layout tables and the interval, but not the identity, the component index or the
// pending changes: those belong to the individual object.
NetBehaviour::NetBehaviour(const NetBehaviour& other)
    : engine::Behaviour(other),
      stateInterval(other.stateInterval),
      varOffsets_(other.varOffsets_),
      listOffsets_(other.listOffsets_),
      declaredMask_(other.declaredMask_) {}

void NetBehaviour::RegisterVar(SyncedVarBase* var) {
  // The bit must lie in 0 to 63, the width of the mask; a larger shift is undefined.
  const std::uint64_t bit = std::uint64_t{1} << var->Bit();
  if ((declaredMask_ & bit) != 0) {
    throw engine::Error("Synchronised bit " + std::to_string(var->Bit()) + " is used twice in " +
                        engine::TypeName(*this));
  }
  declaredMask_ |= bit;
  const std::ptrdiff_t offset = OffsetOf(this, var);
  // Finds the first larger bit, so the table stays sorted whatever the declaration order: with
  // bits 0 and 3 present, bit 2 goes between them. The stream order of the variables follows from
  // this.
  auto at = std::find_if(varOffsets_.begin(), varOffsets_.end(),
                         [&](std::ptrdiff_t o) { return AtOffset<SyncedVarBase>(this, o)->Bit() > var->Bit(); });
  varOffsets_.insert(at, offset);
}

// Lists have no bit to sort by, so registration order is their stream order; reordering list
// members in a class changes the format.
void NetBehaviour::RegisterList(SyncedListBase* list) { listOffsets_.push_back(OffsetOf(this, list)); }

SyncedVarBase* NetBehaviour::VarAt(std::size_t i) const { return AtOffset<SyncedVarBase>(this, varOffsets_[i]); }
SyncedListBase* NetBehaviour::ListAt(std::size_t i) const { return AtOffset<SyncedListBase>(this, listOffsets_[i]); }

// Until AttachIdentity has set the pointer, each call searches the node hierarchy again; the
// result is not stored.
NetIdentity* NetBehaviour::Identity() const {
  if (identity_ != nullptr) return identity_;
  return GetNode().GetComponentInParent<NetIdentity>();
}

void NetBehaviour::AttachIdentity(NetIdentity* identity, std::uint8_t index) {
  identity_ = identity;
  componentIndex_ = index;
}

NetWorld* NetBehaviour::World() const {
  engine::Engine* e = OwnerEngine();
  return e != nullptr ? NetWorld::Find(*e) : nullptr;
}

bool NetBehaviour::IsServerSpawned() const {
  const NetIdentity* id = Identity();
  return id != nullptr && id->onServer && id->networkId != 0;
}

bool NetBehaviour::IsServer() const {
  NetWorld* w = World();
  return w != nullptr && w->Server().Active();
}

bool NetBehaviour::IsClient() const {
  NetWorld* w = World();
  return w != nullptr && w->Client().Active();
}

bool NetBehaviour::IsOwnedHere() const {
  const NetIdentity* id = Identity();
  return id != nullptr && id->isOwnedHere;
}

bool NetBehaviour::IsLocalPlayer() const {
  const NetIdentity* id = Identity();
  return id != nullptr && id->isLocalPlayerObject;
}

// True when one world runs the server together with an active client that is local to it.
bool NetBehaviour::HostClientActive() const {
  NetWorld* w = World();
  return w != nullptr && w->Server().Active() && w->Client().Active() && w->Client().IsLocal();
}

bool NetBehaviour::WriteState(NetWriter& writer, bool initialState) {
  for (std::size_t i = 0; i < listOffsets_.size(); ++i) {
    SyncedListBase* list = ListAt(i);
    if (!(initialState ? list->WriteFull(writer) : list->WriteChanges(writer))) return false;
  }
  const std::uint64_t mask = initialState ? declaredMask_ : dirtyMask_;
  // Only updates carry the mask. With bits 0 and 2 declared and bit 2 dirty, the mask 4 goes out,
  // followed by that one value. An initial state has no mask, so both sides must declare the same
  // bits.
  if (!initialState) writer.WriteUInt64(mask);
  for (std::size_t i = 0; i < varOffsets_.size(); ++i) {
    SyncedVarBase* var = VarAt(i);
    if ((mask & (std::uint64_t{1} << var->Bit())) == 0) continue;
    if (!var->WriteValue(writer)) return false;
  }
  return !writer.Failed();
}

bool NetBehaviour::ReadState(NetReader& reader, bool initialState) {
  // Shared way out for a refused block: discards what was staged, so the current values stay, and
  // returns false for the caller to pass on.
  auto dropAll = [&] {
    for (std::size_t i = 0; i < listOffsets_.size(); ++i) ListAt(i)->DropStaged();
    for (std::size_t i = 0; i < varOffsets_.size(); ++i) VarAt(i)->DropStaged();
    return false;
  };
  for (std::size_t i = 0; i < listOffsets_.size(); ++i) {
    if (!ListAt(i)->ReadStaged(reader, initialState)) return dropAll();
  }
  std::uint64_t mask = declaredMask_;
  if (!initialState) {
    mask = reader.ReadUInt64();
    // The length of an undeclared value is unknown, so nothing after it could be read. Declared
    // 0b0101 and received 0b0110 leave 0b0010, and the block is refused.
    if (!reader.Ok() || (mask & ~declaredMask_) != 0) return dropAll();
  }
  for (std::size_t i = 0; i < varOffsets_.size(); ++i) {
    SyncedVarBase* var = VarAt(i);
    if ((mask & (std::uint64_t{1} << var->Bit())) == 0) continue;
    if (!var->ReadStaged(reader)) return dropAll();
  }
  // The last test that can refuse the whole block; it comes before the first commit, so a block is
  // never half applied because of its format.
  if (!reader.AtEnd()) return dropAll();

  for (std::size_t i = 0; i < varOffsets_.size(); ++i) {
    SyncedVarBase* var = VarAt(i);
    if ((mask & (std::uint64_t{1} << var->Bit())) == 0 || var->StagedPassesValidator()) continue;
    // A failed validator costs only this value; the rest of the block is still committed.
    var->DropStaged();
    if (NetWorld* w = World()) {
      w->Drops().Report(-1, "Synchronised value refused by its validator",
                        engine::TypeName(*this) + " bit " + std::to_string(var->Bit()) + ", kept the old value");
    }
  }
  for (std::size_t i = 0; i < listOffsets_.size(); ++i) ListAt(i)->CommitStaged();
  // Hooks wait until all lists and variables are committed, so a hook that reads another member
  // sees the new state and not a mix.
  std::vector<SyncedVarBase*> changed;
  for (std::size_t i = 0; i < varOffsets_.size(); ++i) {
    SyncedVarBase* var = VarAt(i);
    if (var->CommitStaged() && var->HasHook()) changed.push_back(var);
  }
  for (SyncedVarBase* var : changed) {
    // Each hook has its own try, so a throwing one does not keep the later ones from running. The
    // values are already committed, and the read still counts as successful.
    try {
      var->RunHookAfterCommit();
    } catch (...) {
      engine::Log::Error("Exception in a change hook of " + engine::TypeName(*this) + ": " +
                         engine::FullText(std::current_exception()));
    }
  }
  return true;
}

bool NetBehaviour::HasPendingState() const {
  if (dirtyMask_ != 0) return true;
  // The flag spares the walk over the lists when none was touched. When it is set, the lists
  // themselves decide.
  if (!listChanged_) return false;
  for (std::size_t i = 0; i < listOffsets_.size(); ++i) {
    if (ListAt(i)->HasChanges()) return true;
  }
  return false;
}

void NetBehaviour::ClearPendingState() {
  dirtyMask_ = 0;
  listChanged_ = false;
  for (std::size_t i = 0; i < listOffsets_.size(); ++i) ListAt(i)->ClearChanges();
}

// Asks for an active server, not for the absence of a client, so a host passes both this guard and
// the RPC guards.
bool NetBehaviour::GuardCommand(const std::string& name) const {
  if (IsServer()) return true;
  engine::Log::Error("Command " + name + " called on client.", this);
  return false;
}

bool NetBehaviour::GuardRpc(const std::string& name) const {
  if (IsClient()) return true;
  engine::Log::Error("RPC " + name + " called on server.", this);
  return false;
}

bool NetBehaviour::GuardTargetRpc(const std::string& name) const {
  if (IsClient()) return true;
  engine::Log::Error("TargetRPC " + name + " called on server.", this);
  return false;
}

// False means either that the class has no function with this id or that the function's invoke
// returned false.
bool NetBehaviour::InvokeLocally(std::uint16_t functionId, std::span<const std::uint8_t> arguments) {
  const NetFunctionTable* table = Functions();
  const NetFunction* f = table != nullptr ? table->Find(functionId) : nullptr;
  if (f == nullptr) return false;
  NetReader reader(arguments);
  return f->invoke(*this, reader);
}

const NetFunction* NetBehaviour::FunctionFor(std::uint16_t id, NetFunctionKind kind,
                                              const std::type_info& args) const {
  const NetFunctionTable* table = Functions();
  const NetFunction* f = table != nullptr ? table->Find(id) : nullptr;
  if (f == nullptr) throw engine::Error("No networked function with id " + std::to_string(id) + " in " +
                                        engine::TypeName(*this));
  if (f->kind != kind) throw engine::Error(f->nameText + " of " + engine::TypeName(*this) + " is another kind of call");
  // type_info compares exact types, so being convertible is not enough: int does not match float.
  if (*f->argumentTypes != args) {
    throw engine::Error("The arguments given to " + f->nameText + " differ from its parameters");
  }
  return f;
}

// The drop log limits lines by connection and reason. The kind and name of the function form the
// reason here, so each function has its own limit, while different causes for one function share
// it.
void NetBehaviour::Refuse(const NetFunction& f, const char* reason) const {
  NetWorld* w = World();
  const char* kind = f.kind == NetFunctionKind::Command ? "Command " : f.kind == NetFunctionKind::Remote ? "RPC " : "TargetRPC ";
  const std::string what = kind + f.nameText + " refused";
  if (w != nullptr) {
    w->Drops().Report(-1, what, reason);
  } else {
    engine::Log::Warning(what + ": " + reason, this);
  }
}

bool NetBehaviour::CommandAllowed(const NetFunction& f) const {
  NetWorld* w = World();
  if (w == nullptr || !w->Client().Connected()) {
    Refuse(f, "the client is not connected");
    return false;
  }
  const NetIdentity* id = Identity();
  // A network id of 0 stands for an object that is not spawned; onClient also demands that the
  // spawn is known on the client side.
  if (id == nullptr || id->networkId == 0 || !id->onClient) {
    Refuse(f, "the object is not spawned");
    return false;
  }
  if (!id->isOwnedHere) {
    Refuse(f, "the object is not owned here");
    return false;
  }
  return true;
}

bool NetBehaviour::RemoteAllowed(const NetFunction& f) const {
  if (!IsServer()) {
    Refuse(f, "only the server sends it");
    return false;
  }
  if (!IsServerSpawned()) {
    Refuse(f, "the object is not spawned");
    return false;
  }
  return true;
}

// The world's scratch writer is cleared on each request, so the bytes of one call must be sent
// before the next call asks for it.
NetWriter* NetBehaviour::ArgumentWriter() const {
  NetWorld* w = World();
  if (w == nullptr) return nullptr;
  NetWriter& writer = w->ArgumentScratch();
  writer.Clear();
  return &writer;
}

bool NetBehaviour::ArgumentsRefused(const NetFunction& f) const {
  engine::Log::Error("The arguments of " + f.nameText + " cannot be written", this);
  return false;
}

bool NetBehaviour::SendCommandBytes(const NetFunction& f, std::span<const std::uint8_t> arguments) {
  NetInvokeCommand m;
  m.networkId = Identity()->networkId;
  m.component = componentIndex_;
  m.functionId = f.id;
  m.arguments = arguments;
  return World()->Client().Send(m, 0);
}

bool NetBehaviour::SendRemoteBytes(const NetFunction& f, std::span<const std::uint8_t> arguments) {
  NetServer& server = World()->Server();
  NetIdentity& id = *Identity();
  // A targeted call goes to the owner and is refused without one; a plain remote call does not
  // need an owner.
  if (f.kind == NetFunctionKind::Targeted && id.owner == nullptr) {
    Refuse(f, "the object has no owner");
    return false;
  }
  return server.SendInvoke(id, componentIndex_, f, arguments);
}

}  // namespace net
