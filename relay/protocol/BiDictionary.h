#pragma once
// Two dictionaries kept in step, first to second and second to first. Used for the member maps
// (relay or direct id to member id) and the host's proxy table (endpoint to proxy).
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace relay {

template <class A, class B, class HashA = std::hash<A>, class HashB = std::hash<B>>
class BiDictionary {
 public:
  static constexpr const char* kDuplicateError = "Duplicate first or second";

  // The error text when either value is already present (nothing changes then), else none.
  std::optional<std::string> Add(const A& first, const B& second) {
    if (byFirst_.contains(first) || bySecond_.contains(second)) return std::string(kDuplicateError);
    byFirst_.emplace(first, second);
    bySecond_.emplace(second, first);
    return std::nullopt;
  }

  bool TryGetByFirst(const A& first, B& second) const {
    const auto it = byFirst_.find(first);
    if (it == byFirst_.end()) return false;
    second = it->second;
    return true;
  }
  bool TryGetBySecond(const B& second, A& first) const {
    const auto it = bySecond_.find(second);
    if (it == bySecond_.end()) return false;
    first = it->second;
    return true;
  }
  const B& GetByFirst(const A& first) const {
    const auto it = byFirst_.find(first);
    if (it == byFirst_.end()) throw std::out_of_range("BiDictionary: no such first value");
    return it->second;
  }
  const A& GetBySecond(const B& second) const {
    const auto it = bySecond_.find(second);
    if (it == bySecond_.end()) throw std::out_of_range("BiDictionary: no such second value");
    return it->second;
  }
  bool ContainsFirst(const A& first) const { return byFirst_.contains(first); }
  bool ContainsSecond(const B& second) const { return bySecond_.contains(second); }

  // Removes the pair of `first` from both sides; false when absent.
  bool Remove(const A& first) {
    const auto it = byFirst_.find(first);
    if (it == byFirst_.end()) return false;
    bySecond_.erase(it->second);
    byFirst_.erase(it);
    return true;
  }

  std::vector<A> GetAllKeys() const {
    std::vector<A> keys;
    keys.reserve(byFirst_.size());
    for (const auto& [first, second] : byFirst_) keys.push_back(first);
    return keys;
  }

  std::size_t Count() const { return byFirst_.size(); }
  void Clear() {
    byFirst_.clear();
    bySecond_.clear();
  }

 private:
  std::unordered_map<A, B, HashA> byFirst_;
  std::unordered_map<B, A, HashB> bySecond_;
};

}  // namespace relay
