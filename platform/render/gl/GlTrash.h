#pragma once
// GL names whose CPU owners died, waiting for their device to delete them with its context current. Any
// thread may hand names in.
#include <mutex>
#include <utility>
#include <vector>

namespace render {

class GlTrash {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

  void Add(Kind kind, unsigned name) {
    if (name == 0) return;
    std::lock_guard lock(mutex_);
    names_.push_back({kind, name});
  }
  struct Entry {
    Kind kind;
    unsigned name;
  };
  std::vector<Entry> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(names_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Entry> names_;
};

}  // namespace render
