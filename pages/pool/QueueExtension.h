#pragma once
// Removing an item from a queue: every occurrence goes, the others keep their order.
#include <algorithm>
#include <deque>

namespace pages {

class QueueExtension {
 public:
  template <class T, class U>
  static void Remove(std::deque<T>& queue, const U& item) {
    queue.erase(std::remove(queue.begin(), queue.end(), item), queue.end());
  }
};

}  // namespace pages
