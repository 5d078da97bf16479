/*
 * Keeps the live entries and the uncommitted changes side by side: writes and deletes update both,
 * reads look only at the entries, and a commit hands the collected changes to the back end. Save
 * and EndBatch both end in CommitPending, Save at once when no batch is open and EndBatch when the
 * outermost level closes. Restore replaces the entries without recording a change.
 */
#include "platform/prefs/PrefsStore.h"

namespace prefs {

void PrefsStore::Put(std::string_view key, PrefsValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  // Only the last change per key is kept: SetInt(k, 1) and then SetInt(k, 2) leave one pending
  // upsert with 2.
  auto change = pending_.keys.find(key);
  if (change == pending_.keys.end()) {
    pending_.keys.emplace(std::string(key), std::move(value));
  } else {
    change->second = std::move(value);
  }
}

void PrefsStore::SetString(std::string_view key, std::string_view bytes) { Put(key, std::string(bytes)); }
void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

const PrefsValue* PrefsStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const PrefsValue* value = Find(key);
  if (value != nullptr) {
    if (const auto* s = std::get_if<std::string>(value)) return *s;
  }
  return std::string(def);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t def) const {
  const PrefsValue* value = Find(key);
  if (value != nullptr) {
    if (const auto* i = std::get_if<std::int32_t>(value)) return *i;
  }
  return def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const PrefsValue* value = Find(key);
  if (value != nullptr) {
    if (const auto* f = std::get_if<float>(value)) return *f;
  }
  return def;
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  auto change = pending_.keys.find(key);
  if (change == pending_.keys.end()) {
    // After a wipe the committed row is gone already; recording the delete is still harmless.
    pending_.keys.emplace(std::string(key), std::nullopt);
  } else {
    change->second = std::nullopt;
  }
}

void PrefsStore::DeleteAll() {
  entries_.clear();
  // The wipe covers the earlier per-key changes, so they are dropped; changes made after it
  // collect anew and apply on top.
  pending_.keys.clear();
  pending_.deleteAll = true;
}

bool PrefsStore::CommitPending() {
  if (pending_.Empty()) return true;
  if (!Commit(pending_)) return false;
  pending_.Clear();
  ++commitCount_;
  return true;
}

bool PrefsStore::Save() {
  if (batchDepth_ > 0) {
    saveWanted_ = true;
    return true;
  }
  return CommitPending();
}

bool PrefsStore::EndBatch() {
  if (batchDepth_ == 0) return true;
  // With two levels open, the inner close leaves a depth of 1 and returns; the outer one reaches 0
  // and goes on if a save was asked for.
  if (--batchDepth_ > 0 || !saveWanted_) return true;
  // Cleared before the commit, so a failure does not make a later batch save unasked.
  saveWanted_ = false;
  return CommitPending();
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
  std::vector<PrefsEntry> out;
  out.reserve(entries_.size());
  for (const auto& [key, value] : entries_) out.push_back(PrefsEntry{key, value});
  return out;
}

void PrefsStore::Restore(std::map<std::string, PrefsValue, std::less<>> committed) {
  entries_ = std::move(committed);
  pending_.Clear();
}

}  // namespace prefs
