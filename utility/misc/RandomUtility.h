#pragma once
// Random picks and shuffles, all drawn from the engine's one seedable generator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/math/Random.h"

namespace utility {

class RandomUtility {
 public:
  // The current engine's generator.
  static engine::Random& Generator();

  // Fisher-Yates from the end; returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    engine::Random& r = Generator();
    for (std::size_t i = list.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(r.Range(0, static_cast<int>(i)));
      std::swap(list[i - 1], list[j]);
    }
    return list;
  }

  // The same seed always gives the same order: element i swaps with (seed's UTF-16 unit i) mod count.
  // Throws when the seed has fewer units than the list has elements.
  template <class T>
  static std::vector<T>& ShuffleWithSeed(std::vector<T>& list, std::string_view seed) {
    const std::u16string units = Utf16Units(seed);
    if (units.size() < list.size()) throw engine::Error("Seed length must more then source length");
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::swap(list[i], list[static_cast<std::size_t>(units[i]) % list.size()]);
    }
    return list;
  }

  // The index drawn in proportion to its weight; -1 when no weight is positive (or the list is empty).
  static int RandomIndexByWeight(const std::vector<int>& weights);

  // Draws up to `pickAmount` items without repeats: each picked pair's weight is set to 0 in `pairs`.
  template <class T>
  static std::vector<T> RandomItemByWeight(std::vector<std::pair<T, int>>& pairs, int pickAmount) {
    std::vector<T> picked;
    for (int n = 0; n < pickAmount; ++n) {
      std::int64_t total = 0;
      for (const auto& p : pairs) total += p.second;
      std::int64_t a = DrawOneTo(total);
      for (auto& p : pairs) {
        a -= p.second;
        if (a <= 0) {
          picked.push_back(p.first);
          p.second = 0;
          break;
        }
      }
    }
    return picked;
  }

  // Lower-case hexadecimal digits of random GUIDs, cut to `length`.
  static std::string GetRandomString(int length);
  // `length` characters of `source`, each drawn uniformly (repeats allowed).
  static std::string Random(std::string_view source, int length);

  // A uniform integer in 1..total (1 when total < 1). Totals in int range draw exactly as Range(1, total + 1).
  static std::int64_t DrawOneTo(std::int64_t total);

  // The UTF-16 code units of UTF-8 text (a byte that is not valid UTF-8 stands for itself).
  static std::u16string Utf16Units(std::string_view text);
};

}  // namespace utility
