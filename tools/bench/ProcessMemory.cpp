#include "tools/bench/ProcessMemory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tools {

long ReadStatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::size_t length = std::strlen(field);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
  }
  return -1;
}

bool ResetPeakRss() {
  // Free heap kept by earlier work would otherwise count as resident before the case starts.
  malloc_trim(0);
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace tools
