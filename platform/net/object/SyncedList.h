/*
 * Keeps a list together with a log of the operations made on it, so that an update can carry the
 * operations instead of the whole list. Each mutator checks its arguments, changes the items and
 * then records the change, which also tells the owning behaviour that a list has changed. On the
 * receiving side a payload is decoded into a staged copy, and the live items change only when the
 * behaviour commits it. Dropping the staged copy leaves the list as it was.
 */
#pragma once
// SyncedList<T>: a synchronised list of a networked behaviour. Its full state is a uint32 count and the
// elements; its changes a uint32 operation count, then per operation a u8 op (0 add, 1 clear, 2 insert,
// 3 set, 4 remove-at), an int32 index (insert, set, remove-at) and an element (add, insert, set).
// Changes are recorded only while the behaviour's object is spawned on the server. Receivers refuse an
// unknown op, an index out of range or more than maxListSize elements, and then change nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/net/codec/NetCodec.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/SyncedListBase.h"

namespace net {

template <class T>
class SyncedList final : public SyncedListBase {
 public:
  // The numeric values are the op bytes on the wire, so writer and reader must agree on them;
  // ReadOperation also relies on RemoveAt being the highest.
  enum class Op : std::uint8_t { Add = 0, Clear = 1, Insert = 2, Set = 3, RemoveAt = 4 };

  explicit SyncedList(NetBehaviour* owner) : SyncedListBase(owner) {}
  // A copy holds the items; it has recorded nothing.
  SyncedList(const SyncedList& other) : SyncedListBase(other), items_(other.items_) {}
  SyncedList& operator=(const SyncedList&) = delete;

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  // Checked access: an index past the end throws std::out_of_range.
  const T& operator[](std::size_t index) const { return items_.at(index); }
  const std::vector<T>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void Add(const T& item) {
    // Runs before the change, so a full list throws with items and records both untouched.
    CheckRoom();
    items_.push_back(item);
    Record(Op::Add, 0, item);
  }
  void Clear() {
    items_.clear();
    Record(Op::Clear, 0, T{});
  }
  void Insert(std::size_t index, const T& item) {
    // An index equal to the size is allowed and appends.
    if (index > items_.size()) throw engine::Error("SyncedList.Insert: index out of range");
    CheckRoom();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    Record(Op::Insert, index, item);
  }
  // Does not compare with the old value: setting an equal item is recorded and sent too.
  void Set(std::size_t index, const T& item) {
    if (index >= items_.size()) throw engine::Error("SyncedList.Set: index out of range");
    items_[index] = item;
    Record(Op::Set, index, item);
  }
  void RemoveAt(std::size_t index) {
    if (index >= items_.size()) throw engine::Error("SyncedList.RemoveAt: index out of range");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    Record(Op::RemoveAt, index, T{});
  }

  bool WriteFull(NetWriter& writer) const override {
    writer.WriteUInt32(static_cast<std::uint32_t>(items_.size()));
    for (const T& item : items_) {
      if (!NetCodec<T>::Write(writer, item)) return false;
    }
    return true;
  }
  // Leaves the records in place, so the same changes can be written again until ClearChanges is
  // called.
  bool WriteChanges(NetWriter& writer) const override {
    writer.WriteUInt32(static_cast<std::uint32_t>(records_.size()));
    for (const Record_& r : records_) {
      writer.WriteU8(static_cast<std::uint8_t>(r.op));
      if (r.op == Op::Insert || r.op == Op::Set || r.op == Op::RemoveAt) writer.WriteInt32(r.index);
      if (r.op == Op::Add || r.op == Op::Insert || r.op == Op::Set) {
        if (!NetCodec<T>::Write(writer, r.item)) return false;
      }
    }
    return true;
  }
  bool HasChanges() const override { return !records_.empty(); }
  void ClearChanges() override { records_.clear(); }

  // False means the payload is refused; staged_ is then empty, because it is reset first and
  // assigned only after a complete read.
  bool ReadStaged(NetReader& reader, bool initialState) override {
    staged_.reset();
    const std::uint32_t count = reader.ReadUInt32();
    if (!reader.Ok()) return false;
    if (initialState) {
      // Both limits are tested before the vector is allocated, so a large count in a short payload
      // costs no memory. With a minimum size of 4, a count of 10 needs at least 40 remaining
      // bytes.
      if (count > maxListSize || count * NetCodec<T>::kMinSize > reader.Remaining()) return false;
      std::vector<T> items(count);
      for (T& item : items) {
        if (!NetCodec<T>::Read(reader, item)) return false;
      }
      staged_ = std::move(items);
      return true;
    }
    // No operations is a valid update; nothing is staged, and the commit then keeps the current
    // items.
    if (count == 0) return true;
    if (count > reader.Remaining()) return false;  // every operation takes at least its op byte
    // Operations are applied in order to a copy, since each index refers to the list as the
    // operations before it left it.
    std::vector<T> items = items_;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!ReadOperation(reader, items)) return false;
    }
    staged_ = std::move(items);
    return true;
  }
  void CommitStaged() override {
    if (staged_) items_ = std::move(*staged_);
    staged_.reset();
  }
  void DropStaged() override { staged_.reset(); }

 private:
  struct Record_ {
    Op op;
    std::int32_t index;
    T item;
  };

  void CheckRoom() const {
    if (items_.size() >= maxListSize) {
      throw engine::Error("SyncedList holds at most " + std::to_string(maxListSize) + " items");
    }
  }

  // Must be called after items_ has changed, because the rewrite below copies the current items.
  void Record(Op op, std::size_t index, const T& item) {
    if (!Owner().IsServerSpawned()) return;
    records_.push_back(Record_{op, static_cast<std::int32_t>(index), item});
    // Past the size of a rewrite, a clear and the items say the same in fewer bytes.
    if (records_.size() > items_.size() + 1) {
      // With 2 items, a fourth record exceeds 2 + 1, and the log becomes one clear and two adds, 3
      // records. That is exactly the limit, so the rewrite does not trigger itself again.
      records_.clear();
      records_.push_back(Record_{Op::Clear, 0, T{}});
      for (const T& current : items_) records_.push_back(Record_{Op::Add, 0, current});
    }
    Owner().MarkListChanged();
  }

  // Decodes the whole operation before touching the list, then checks the index against the list's
  // size at that point.
  static bool ReadOperation(NetReader& reader, std::vector<T>& items) {
    const std::uint8_t op = reader.ReadU8();
    if (!reader.Ok() || op > static_cast<std::uint8_t>(Op::RemoveAt)) return false;
    const auto kind = static_cast<Op>(op);
    std::int32_t index = 0;
    if (kind == Op::Insert || kind == Op::Set || kind == Op::RemoveAt) index = reader.ReadInt32();
    T item{};
    if (kind == Op::Add || kind == Op::Insert || kind == Op::Set) {
      if (!NetCodec<T>::Read(reader, item)) return false;
    }
    if (!reader.Ok()) return false;
    // Signed and wider than the index, so a negative index compares correctly.
    const auto size = static_cast<std::int64_t>(items.size());
    switch (kind) {
      case Op::Add:
        if (items.size() >= maxListSize) return false;
        items.push_back(std::move(item));
        return true;
      case Op::Clear:
        items.clear();
        return true;
      case Op::Insert:
        // Inserting into 3 items accepts 0 to 3, while set and remove-at accept 0 to 2.
        if (index < 0 || index > size || items.size() >= maxListSize) return false;
        items.insert(items.begin() + index, std::move(item));
        return true;
      case Op::Set:
        if (index < 0 || index >= size) return false;
        items[static_cast<std::size_t>(index)] = std::move(item);
        return true;
      case Op::RemoveAt:
        if (index < 0 || index >= size) return false;
        items.erase(items.begin() + index);
        return true;
    }
    return false;
  }

  std::vector<T> items_;
  std::vector<Record_> records_;
  std::optional<std::vector<T>> staged_;
};

}  // namespace net
