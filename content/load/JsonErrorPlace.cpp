#include "content/load/JsonErrorPlace.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using Json = nlohmann::json;

// Follows the keys and indexes to the value being read when the reader stops.
class Locator final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& name) override {
    if (!levels_.empty()) levels_.back().key = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    stoppedAt_ = position;
    stopped_ = true;
    return false;
  }

  bool Stopped() const { return stopped_; }
  std::size_t StoppedAt() const { return stoppedAt_; }
  // The record: every level above the one holding the value.
  std::string Record() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) path += Part(levels_[i], !path.empty());
    return path.empty() ? "-" : path;
  }
  std::string Field() const { return levels_.empty() ? "-" : Part(levels_.back(), false); }

 private:
  struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };

  static std::string Part(const Level& level, bool dot) {
    if (level.array) return "[" + std::to_string(level.index) + "]";
    return (dot ? "." : "") + level.key;
  }
  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }
  bool Open(bool array) {
    levels_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    if (!levels_.empty()) levels_.pop_back();
    return Value();
  }

  std::vector<Level> levels_;
  std::size_t stoppedAt_ = 0;
  bool stopped_ = false;
};

}  // namespace

void LineAndColumn(const std::string& text, std::size_t offset, int& line, int& column) {
  offset = std::min(offset, text.size());
  line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  column = static_cast<int>(offset - lineStart) + 1;
}

JsonErrorPlace LocateJsonError(const std::string& text) {
  JsonErrorPlace place;
  Locator locator;
  Json::sax_parse(text, &locator, nlohmann::detail::input_format_t::json, true);
  if (!locator.Stopped()) return place;
  place.found = true;
  LineAndColumn(text, locator.StoppedAt() == 0 ? 0 : locator.StoppedAt() - 1, place.line, place.column);
  place.record = locator.Record();
  place.field = locator.Field();
  return place;
}

}  // namespace content
