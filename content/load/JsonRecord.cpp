/*
 * Wraps one JSON object and remembers which members were asked for, so that Finish can report the
 * rest. It keeps a pointer into the parsed JSON, and Take returns such pointers, so that JSON must
 * outlive the record.
 */
#include "content/load/JsonRecord.h"

namespace content {

JsonRecord::JsonRecord(const Json& value, std::string label, LoadContext& context, bool isRoot)
    : object_(value.is_object() ? &value : nullptr), label_(std::move(label)), context_(context), isRoot_(isRoot) {
  if (object_ == nullptr) {
    context_.errors.Add(context_.file, label_, "-", "expected an object, got " + JsonKindName(value));
  }
}

// Does not mark the member: one that is only tested here is still reported by Finish.
bool JsonRecord::Has(const char* member) const { return object_ != nullptr && object_->contains(member); }

const Json* JsonRecord::Take(const char* member) {
  if (object_ == nullptr) return nullptr;
  taken_.insert(member);
  auto it = object_->find(member);
  return it == object_->end() ? nullptr : &*it;
}

void JsonRecord::Error(const std::string& field, const std::string& message) {
  context_.errors.Add(context_.file, label_, field, message);
}

// The first string among id, Id and name is used, and a non-string id is passed over: {"id": 7,
// "name": "Dash"} at index 2 ends in [2] "Dash".
std::string JsonRecord::ChildLabel(const std::string& member, std::size_t index, const Json& element) const {
  std::string label = (isRoot_ ? "" : label_ + ".") + member + "[" + std::to_string(index) + "]";
  if (element.is_object()) {
    for (const char* idMember : {"id", "Id", "name"}) {
      auto it = element.find(idMember);
      if (it != element.end() && it->is_string()) {
        label += " \"" + it->get<std::string>() + "\"";
        break;
      }
    }
  }
  return label;
}

std::string JsonRecord::ChildLabel(const std::string& member) const { return isRoot_ ? member : label_ + "." + member; }

void JsonRecord::Finish() {
  if (object_ == nullptr) return;
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (!taken_.count(it.key())) Error(it.key(), "unknown member");
  }
}

}  // namespace content
