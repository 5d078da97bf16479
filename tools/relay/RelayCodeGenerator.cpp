/*
 * Makes functions that return a new room code on each call. Their state, a counter or a random
 * engine, sits behind a shared pointer, so copies of one function continue the same series.
 */
#include "tools/relay/RelayCodeGenerator.h"

#include <memory>
#include <random>

namespace tools {

std::function<std::string()> RelayCodeGenerator::Sequence() {
  auto next = std::make_shared<int>(0);
  return [next] {
    const int i = (*next)++;
    std::string code;
    code.push_back(static_cast<char>('A' + (2 * i) % 26));
    code.push_back(static_cast<char>('A' + (2 * i + 1) % 26));
    code.push_back(static_cast<char>('0' + (2 * i + 1) % 10));
    code.push_back(static_cast<char>('0' + (2 * i + 2) % 10));
    // Call 12 gives "YZ56"; call 13 starts the letters again and gives "AB781".
    if (i >= 13) code += std::to_string(i / 13);  // past "YZ", keep codes distinct
    return code;
  };
}

std::function<std::string()> RelayCodeGenerator::Random() {
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine] {
    // sizeof counts the closing null, so the last of the 32 characters is at sizeof - 2 = 31.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::string code;
    for (int i = 0; i < 5; ++i) code.push_back(kAlphabet[pick(*engine)]);
    return code;
  };
}

}  // namespace tools
