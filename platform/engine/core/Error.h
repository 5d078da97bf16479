#pragma once
// The project's one exception type, and the full text of any failure for logs.
#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// what() for engine::Error; "Type: what()" for another std::exception; "unknown exception" otherwise.
std::string FullText(std::exception_ptr failure);
std::string FullText(const std::exception& failure);

}  // namespace engine
