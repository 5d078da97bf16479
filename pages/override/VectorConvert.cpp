#include "pages/override/VectorConvert.h"

#include <charconv>
#include <vector>

namespace pages {
namespace {

std::string Fixed3(float v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

std::optional<std::vector<float>> Components(const std::string& text, std::size_t count) {
  std::string_view body = VectorConvert::Trim(text);
  if (body.size() >= 2 && body.front() == '(' && body.back() == ')') body = body.substr(1, body.size() - 2);
  std::vector<float> values;
  while (values.size() < count) {
    const std::size_t comma = body.find(',');
    std::optional<float> v = VectorConvert::ParseFloat(body.substr(0, comma));
    if (!v) return std::nullopt;
    values.push_back(*v);
    if (comma == std::string_view::npos) break;
    body.remove_prefix(comma + 1);
  }
  if (values.size() < count) return std::nullopt;
  return values;
}

}  // namespace

std::string_view VectorConvert::Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string VectorConvert::Vector3ToString(engine::Vec3 v) {
  return "(" + Fixed3(v.x) + ", " + Fixed3(v.y) + ", " + Fixed3(v.z) + ")";
}

std::string VectorConvert::Vector2ToString(engine::Vec2 v) { return Vector3ToString({v.x, v.y, 0.0f}); }

std::optional<engine::Vec3> VectorConvert::StringToVector3(const std::string& text) {
  auto c = Components(text, 3);
  if (!c) return std::nullopt;
  return engine::Vec3{(*c)[0], (*c)[1], (*c)[2]};
}

std::optional<engine::Vec2> VectorConvert::StringToVector2(const std::string& text) {
  auto c = Components(text, 2);
  if (!c) return std::nullopt;
  return engine::Vec2{(*c)[0], (*c)[1]};
}

std::string VectorConvert::FloatToString(float v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::optional<float> VectorConvert::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0.0f;
  auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace pages
