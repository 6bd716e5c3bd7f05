#pragma once
// Working memory that outlives the thread that used it. A searching thread
// takes a piece from the shelf the first time it needs one and puts it back
// when it ends, instead of giving it back to the system. On the largest
// fields that memory runs to tens of megabytes, and handing it back could
// hold up the one waiting for a cancelled search to end; the next search
// takes it from the shelf again. A piece that has grown far beyond what a
// later, smaller field needs is let go by that search, at its own pace; the
// piece that has waited longest is taken first, so that every piece on the
// shelf comes into use again, and is let go of, in turn.

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace pebble::solver {

template <typename Scratch>
class ScratchShelf {
 public:
  // This thread's piece; the same one for as long as the thread lives.
  static Scratch& ForThisThread() {
    thread_local Lease lease;
    return *lease.scratch;
  }

 private:
  struct Lease {
    std::unique_ptr<Scratch> scratch = Shelf().Take();
    Lease() = default;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { Shelf().Put(std::move(scratch)); }
  };

  std::unique_ptr<Scratch> Take() {
    const std::lock_guard lock(mutex_);
    if (pieces_.empty()) return std::make_unique<Scratch>();
    std::unique_ptr<Scratch> piece = std::move(pieces_.front());
    pieces_.pop_front();
    return piece;
  }
  void Put(std::unique_ptr<Scratch> piece) {
    const std::lock_guard lock(mutex_);
    pieces_.push_back(std::move(piece));
  }
  // Never taken down: a thread that ends while the program itself ends
  // still finds it, whatever order the runtime ends things in.
  static ScratchShelf& Shelf() {
    static auto* const shelf = new ScratchShelf;
    return *shelf;
  }

  std::mutex mutex_;
  std::deque<std::unique_ptr<Scratch>> pieces_;
};

// Whether memory held for `held` cells is far more than a board of `needed`
// cells will use, and worth letting go: only what large fields leave behind.
inline bool FarTooRoomy(std::size_t held, std::size_t needed) {
  constexpr std::size_t kAlwaysKept = std::size_t{1} << 16;
  return held > kAlwaysKept && held > 4 * needed;
}

}  // namespace pebble::solver
