#pragma once
// What a WebRequest asks for: a plain HTTP GET, its limits, and an optional step that turns a good
// body into the caller's value on the worker (so decoding never costs the frame).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct WebRequestOptions {
  std::string host;
  std::uint16_t port = 80;
  std::string path = "/";
  std::vector<std::pair<std::string, std::string>> headers;
  double connectTimeout = 3.0;
  double readTimeout = 5.0;
  // A longer body is abandoned: a data-processing error.
  std::size_t maxBodyBytes = 8u << 20;
  // Runs on the worker after a 2xx answer. Returns the value, or none with the reason set: a
  // data-processing error. Must touch nothing but its arguments.
  std::function<std::shared_ptr<void>(const std::string& body, std::string& error)> process;
};

}  // namespace net
