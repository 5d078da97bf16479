#pragma once
// One JSON object read as a record: members are taken by name, each known member is marked, and
// Finish reports every member nobody asked for as unknown. Errors name the file, this record's label
// and the member.
#include <set>
#include <string>
#include <vector>

#include "content/load/JsonValue.h"

namespace content {

class JsonRecord {
 public:
  // `label` names the record in errors, e.g. `backgroundMusics[1] "SlowSplash_Harbour"`; a record that
  // is not an object reports that once and reads as empty.
  JsonRecord(const Json& value, std::string label, LoadContext& context, bool isRoot = false);

  const std::string& Label() const { return label_; }
  LoadContext& Context() { return context_; }
  const std::string& File() const { return context_.file; }
  bool Valid() const { return object_ != nullptr; }

  bool Has(const char* member) const;
  // The member's value, marked as known; null when it is missing.
  const Json* Take(const char* member);
  void Error(const std::string& field, const std::string& message);

  // False (with an error) when the member is missing or unreadable.
  template <class T>
  bool Required(const char* member, T& out) {
    const Json* value = Take(member);
    if (value == nullptr) {
      Error(member, "missing");
      return false;
    }
    return Read(member, *value, out);
  }
  // A missing member keeps `out`; true unless the member is there and unreadable.
  template <class T>
  bool Optional(const char* member, T& out) {
    const Json* value = Take(member);
    return value == nullptr || Read(member, *value, out);
  }

  // The label of a child record: `member[index] "id"` under the root, `label.member[index] "id"` deeper.
  std::string ChildLabel(const std::string& member, std::size_t index, const Json& element) const;
  std::string ChildLabel(const std::string& member) const;

  // Reports the members nobody took.
  void Finish();

 private:
  template <class T>
  bool Read(const char* member, const Json& value, T& out) {
    std::string error;
    if (ReadJson(value, out, error, context_)) return true;
    Error(member, error);
    return false;
  }

  const Json* object_;
  std::string label_;
  LoadContext& context_;
  bool isRoot_;
  std::set<std::string> taken_;
};

// Reads a list of records with `read(JsonRecord&, T&)`, labelling each element.
template <class T, class ReadFn>
bool ReadRecords(JsonRecord& parent, const char* member, std::vector<T>& out, bool required, ReadFn read) {
  const Json* value = parent.Take(member);
  if (value == nullptr) {
    if (required) parent.Error(member, "missing");
    return !required;
  }
  if (!value->is_array()) {
    parent.Error(member, "expected an array, got " + JsonKindName(*value));
    return false;
  }
  std::vector<T> items;
  const std::size_t errorsBefore = parent.Context().errors.Count();
  for (std::size_t i = 0; i < value->size(); ++i) {
    JsonRecord record((*value)[i], parent.ChildLabel(member, i, (*value)[i]), parent.Context());
    T item{};
    if (record.Valid()) read(record, item);
    record.Finish();
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return parent.Context().errors.Count() == errorsBefore;
}

// Reads one nested record member with `read(JsonRecord&, T&)`.
template <class T, class ReadFn>
bool ReadRecord(JsonRecord& parent, const char* member, T& out, bool required, ReadFn read) {
  const Json* value = parent.Take(member);
  if (value == nullptr) {
    if (required) parent.Error(member, "missing");
    return !required;
  }
  JsonRecord record(*value, parent.ChildLabel(member), parent.Context());
  if (record.Valid()) read(record, out);
  record.Finish();
  return true;
}

}  // namespace content
