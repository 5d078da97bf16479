/*
 * Turns single JSON values into C++ values and words the message when one does not fit. The
 * ReadJson overloads check the JSON kind first and assign `out` just before answering true, once
 * nothing can fail any more. Composite readers build on the scalar ones: vectors and curve keys go
 * through the float reader, whole-number pairs through the int32 one. References pass ReadRefName,
 * which checks the kind, before the name is looked up in the context's refs.
 */
#include "content/load/JsonValue.h"

#include <limits>

namespace content {

std::string JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    // Left over are the library's binary and discarded kinds, which have no JSON text form.
    default:
      return "another kind of value";
  }
}

bool ReadJson(const Json& value, bool& out, std::string& error, LoadContext& /*context*/) {
  if (!value.is_boolean()) {
    error = "expected true or false, got " + JsonKindName(value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadJson(const Json& value, std::int32_t& out, std::string& error, LoadContext& /*context*/) {
  if (!value.is_number()) {
    error = "expected a number, got " + JsonKindName(value);
    return false;
  }
  double number = 0;
  // The library counts unsigned values as integers too, so the second test keeps them for the next
  // branch. Its parser stores -5 as signed and 5 as unsigned.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
      error = std::to_string(i) + " is outside the 32-bit integers";
      return false;
    }
    out = static_cast<std::int32_t>(i);
    return true;
  }
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    // One bound is enough, since an unsigned value cannot be below zero: 2147483647 passes and
    // 2147483648 is refused.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      error = std::to_string(u) + " is outside the 32-bit integers";
      return false;
    }
    out = static_cast<std::int32_t>(u);
    return true;
  }
  number = value.get<double>();
  // Numbers written with a fraction or exponent arrive as doubles: 3.0 and 1e3 pass as 3 and 1000,
  // 2.5 is refused. Infinity equals its own trunc, so it needs the isfinite test.
  if (!std::isfinite(number) || std::trunc(number) != number) {
    error = "expected a whole number, got " + value.dump();
    return false;
  }
  // A double holds both int32 limits exactly, so the comparison is exact and the cast below cannot
  // overflow.
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    error = value.dump() + " is outside the 32-bit integers";
    return false;
  }
  out = static_cast<std::int32_t>(number);
  return true;
}

bool ReadJson(const Json& value, float& out, std::string& error, LoadContext& /*context*/) {
  if (!value.is_number()) {
    error = "expected a number, got " + JsonKindName(value);
    return false;
  }
  const double number = value.get<double>();
  const auto f = static_cast<float>(number);
  // The narrowed value is tested as well: 1e39 is finite as a double but too large for a float.
  if (!std::isfinite(number) || !std::isfinite(f)) {
    error = "expected a finite number, got " + value.dump();
    return false;
  }
  out = f;
  return true;
}

bool ReadJson(const Json& value, std::string& out, std::string& error, LoadContext& /*context*/) {
  if (!value.is_string()) {
    error = "expected a string, got " + JsonKindName(value);
    return false;
  }
  out = value.get<std::string>();
  return true;
}

namespace {

// Elements are written to `out` as they are read, so a bad second element leaves the first already
// stored. Callers therefore pass a local array and not the member itself.
bool ReadFloats(const Json& value, float* out, std::size_t count, std::string& error, LoadContext& context) {
  if (!value.is_array() || value.size() != count) {
    error = "expected an array of " + std::to_string(count) + " numbers, got " + JsonKindName(value);
    // For an array of the wrong length the kind would say nothing useful, so the message gives the
    // length instead.
    if (value.is_array()) error = "expected " + std::to_string(count) + " numbers, got " + std::to_string(value.size());
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadJson(value[i], out[i], error, context)) return false;
  }
  return true;
}

// Gives 0 to 15 for a hex digit in either case and -1 for other characters: 'b' is 'b' - 'a' + 10
// = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadJson(const Json& value, engine::Vec2& out, std::string& error, LoadContext& context) {
  float v[2];
  if (!ReadFloats(value, v, 2, error, context)) return false;
  out = engine::Vec2(v[0], v[1]);
  return true;
}

bool ReadJson(const Json& value, engine::Vec3& out, std::string& error, LoadContext& context) {
  float v[3];
  if (!ReadFloats(value, v, 3, error, context)) return false;
  out = engine::Vec3(v[0], v[1], v[2]);
  return true;
}

bool ReadJson(const Json& value, engine::Vec2Int& out, std::string& error, LoadContext& context) {
  if (!value.is_array() || value.size() != 2) {
    error = value.is_array() ? "expected 2 whole numbers, got " + std::to_string(value.size())
                             : "expected an array of 2 whole numbers, got " + JsonKindName(value);
    return false;
  }
  // Both halves go to locals, so a bad y does not leave `out` with a new x.
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!ReadJson(value[0], x, error, context) || !ReadJson(value[1], y, error, context)) return false;
  out = engine::Vec2Int(x, y);
  return true;
}

bool ReadJson(const Json& value, engine::Color& out, std::string& error, LoadContext& /*context*/) {
  // A value that is not a string becomes empty text and fails the length test, so text[0] below
  // exists whenever it is read.
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  if (text.size() != 7 && text.size() != 9) {
    error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + (value.is_string() ? value.dump() : JsonKindName(value));
    return false;
  }
  float channels[4] = {0, 0, 0, 1};
  bool ok = text[0] == '#';
  // Each step reads the digits at i + 1 and i + 2 into channel i / 2. "#FF8000" runs for i = 0, 2
  // and 4 and gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at 1. With nine
  // characters i = 6 fills alpha.
  for (std::size_t i = 0; ok && i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    ok = high >= 0 && low >= 0;
    if (ok) channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!ok) {
    error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + value.dump();
    return false;
  }
  out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

bool ReadJson(const Json& value, engine::AnimationCurve& out, std::string& error, LoadContext& context) {
  // The contains test must precede value["keys"], because indexing a const object by an absent key
  // is undefined in the library. The size test refuses members beside keys.
  if (!value.is_object() || !value.contains("keys") || value.size() != 1 || !value["keys"].is_array()) {
    error = "expected a curve {\"keys\": [...]}, got " + JsonKindName(value);
    return false;
  }
  std::vector<engine::Keyframe> keys;
  for (const Json& key : value["keys"]) {
    if (!key.is_object()) {
      error = "a curve key must be an object";
      return false;
    }
    engine::Keyframe k;
    static const char* const kMembers[] = {"time", "value", "inTangent", "outTangent"};
    // Runs parallel to kMembers: the member named by entry i is stored through entry i here, so
    // both lists must keep the same order.
    float* targets[] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
    for (int i = 0; i < 4; ++i) {
      if (!key.contains(kMembers[i])) {
        error = "a curve key needs " + std::string(kMembers[i]);
        return false;
      }
      if (!ReadJson(key[kMembers[i]], *targets[i], error, context)) return false;
    }
    // All four names were found above, so another size means an extra member.
    if (key.size() != 4) {
      error = "a curve key has exactly time, value, inTangent and outTangent";
      return false;
    }
    keys.push_back(k);
  }
  out = engine::AnimationCurve(std::move(keys));
  return true;
}

// An empty name with a true answer stands for null, and the readers below test for it before they
// look anything up.
bool ReadRefName(const Json& value, const char* kind, std::string& name, std::string& error) {
  if (value.is_null()) {
    name.clear();
    return true;
  }
  if (!value.is_string()) {
    error = "expected a reference \"" + std::string(kind) + ":<name>\" or null, got " + JsonKindName(value);
    return false;
  }
  const auto parsed = ContentRefs::Parse(value.get_ref<const std::string&>());
  if (!parsed || parsed->kind != kind) {
    error = value.dump() + " is not a reference \"" + std::string(kind) + ":<name>\"";
    return false;
  }
  name = parsed->name;
  return true;
}

bool ReadJson(const Json& value, systems::SpriteRef& out, std::string& error, LoadContext& context) {
  std::string name;
  if (!ReadRefName(value, "sprite", name, error)) return false;
  out = name.empty() ? nullptr : context.refs.Sprite(name);
  return true;
}

bool ReadJson(const Json& value, systems::TemplateRef& out, std::string& error, LoadContext& context) {
  std::string name;
  if (!ReadRefName(value, "template", name, error)) return false;
  out = name.empty() ? nullptr : context.refs.Template(name);
  return true;
}

bool ReadJson(const Json& value, systems::AudioClipRef& out, std::string& error, LoadContext& context) {
  std::string name;
  if (!ReadRefName(value, "clip", name, error)) return false;
  if (name.empty()) {
    out = nullptr;
    return true;
  }
  audio::AudioClip* clip = context.refs.Clip(name);
  if (clip == nullptr) {
    error = "clip:" + name + " does not exist";
    return false;
  }
  out = clip;
  return true;
}

}  // namespace content
