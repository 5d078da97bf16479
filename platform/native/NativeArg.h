#pragma once
// One argument of a call into the native shell: an int, a bool, a text or a callback proxy. The
// constructors are explicit about the kind, so a text literal never turns into a bool.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace native {

class NativeProxy;

class NativeArg {
 public:
  enum class Kind { Int, Bool, Text, Proxy };

  NativeArg(std::int32_t value) : value_(value) {}            // NOLINT(google-explicit-constructor)
  NativeArg(bool value) : value_(value) {}                    // NOLINT(google-explicit-constructor)
  NativeArg(std::string value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  NativeArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}  // NOLINT
  NativeArg(std::shared_ptr<NativeProxy> proxy) : value_(std::move(proxy)) {}           // NOLINT

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  // The value of that kind; another kind throws engine::Error.
  std::int32_t Int() const;
  bool Bool() const;
  const std::string& Text() const;
  const std::shared_ptr<NativeProxy>& Proxy() const;

  // As the shell's log shows it: 20, true, "text", proxy(<interface>).
  std::string Describe() const;

  friend bool operator==(const NativeArg& a, const NativeArg& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::int32_t, bool, std::string, std::shared_ptr<NativeProxy>> value_;
};

}  // namespace native
