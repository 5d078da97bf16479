#pragma once
// The problems found while loading and checking content, one line each:
// "file: record: field: message" (or "file:line:column: syntax error: ...").
#include <string>
#include <vector>

namespace content {

class ContentErrors {
 public:
  void Add(const std::string& file, const std::string& record, const std::string& field, const std::string& message);
  void AddSyntax(const std::string& file, int line, int column, const std::string& message);
  void AddLine(std::string line) { lines_.push_back(std::move(line)); }
  void Warn(const std::string& file, const std::string& record, const std::string& field, const std::string& message);

  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  bool Empty() const { return lines_.empty(); }
  std::size_t Count() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
};

}  // namespace content
