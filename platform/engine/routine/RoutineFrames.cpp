#include "platform/engine/routine/RoutineFrames.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MURLO_RECYCLE_ROUTINE_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MURLO_RECYCLE_ROUTINE_FRAMES 0
#endif
#endif
#ifndef MURLO_RECYCLE_ROUTINE_FRAMES
#define MURLO_RECYCLE_ROUTINE_FRAMES 1
#endif

namespace engine {

#if MURLO_RECYCLE_ROUTINE_FRAMES
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB; larger ones are rare and go to the heap
// Bounds what a thread keeps after a burst (a full page change ends a few hundred routines at once).
constexpr std::size_t kKeptBytesPerClass = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  FreeBlock* heads[kClasses] = {};
  std::size_t counts[kClasses] = {};
  ~FreeLists();
};

// Trivially destructible, so that it still reads true for frames freed while statics are torn down,
// after the thread's own objects.
thread_local bool listsClosed = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
  listsClosed = true;
  for (std::size_t c = 0; c < kClasses; ++c) {
    while (FreeBlock* block = heads[c]) {
      heads[c] = block->next;
      ::operator delete(block);
    }
    counts[c] = 0;
  }
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  // Always the class's full size: another thread may keep the block when the frame ends there.
  if (listsClosed) return ::operator new((c + 1) * kGranule);
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    --lists.counts[c];
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || listsClosed || lists.counts[c] * (c + 1) * kGranule >= kKeptBytesPerClass) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = lists.heads[c];
  lists.heads[c] = block;
  ++lists.counts[c];
}

bool RoutineFrames::Recycles() { return true; }

#else

void* RoutineFrames::Allocate(std::size_t size) { return ::operator new(size); }
void RoutineFrames::Free(void* frame, std::size_t /*size*/) noexcept { ::operator delete(frame); }
bool RoutineFrames::Recycles() { return false; }

#endif

}  // namespace engine
