/*
 * Formats each problem as one line of text and appends it to one of two lists. Errors and syntax
 * errors share the first list, which Empty and Count look at; warnings go to the second and change
 * neither.
 */
#include "content/load/ContentErrors.h"

namespace content {

void ContentErrors::Add(const std::string& file, const std::string& record, const std::string& field,
                        const std::string& message) {
  lines_.push_back(file + ": " + record + ": " + field + ": " + message);
}

void ContentErrors::AddSyntax(const std::string& file, int line, int column, const std::string& message) {
  lines_.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": syntax error: " + message);
}

void ContentErrors::Warn(const std::string& file, const std::string& record, const std::string& field,
                         const std::string& message) {
  warnings_.push_back(file + ": " + record + ": " + field + ": " + message);
}

}  // namespace content
