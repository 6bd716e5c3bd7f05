// The searches' working memory outlives the threads that used it: a cancelled
// search on a huge field must not make its caller wait while tens of
// megabytes go back to the system. And memory a huge field left behind must
// not spoil the moves of a small one.

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "solver/heuristic.h"
#include "solver/scratch_shelf.h"
#include "support/solver_fields.h"

namespace pebble::solver {
namespace {

// A kind of piece per test, so that each test starts with an empty shelf.
template <int kTest>
struct Piece {
  std::vector<int> cells;
};

TEST(ScratchShelf, AThreadThatEndsLeavesItsPieceWholeForTheNext) {
  using Kept = Piece<1>;
  const Kept* used = nullptr;
  std::thread([&] {
    Kept& piece = ScratchShelf<Kept>::ForThisThread();
    piece.cells.assign(1 << 20, 7);
    used = &piece;
  }).join();
  const Kept* taken = nullptr;
  std::size_t found = 0;
  std::thread([&] {
    taken = &ScratchShelf<Kept>::ForThisThread();
    found = taken->cells.size();
  }).join();
  EXPECT_EQ(taken, used);
  EXPECT_EQ(found, std::size_t{1} << 20);
}

// The pieces `threads` threads hold while all of them are at work at once.
template <typename Kept>
std::set<const Kept*> HeldTogether(int threads) {
  std::vector<const Kept*> pieces(static_cast<std::size_t>(threads));
  std::latch allHoldOne(threads);
  std::vector<std::jthread> workers;
  for (std::size_t t = 0; t < pieces.size(); ++t) {
    workers.emplace_back([&, t] {
      pieces[t] = &ScratchShelf<Kept>::ForThisThread();
      allHoldOne.arrive_and_wait();
    });
  }
  workers.clear();
  return {pieces.begin(), pieces.end()};
}

TEST(ScratchShelf, ThreadsAtWorkTogetherNeverShareAPiece) {
  EXPECT_EQ(HeldTogether<Piece<2>>(4).size(), 4u);
}

// After a search on many threads, searches on one thread at a time take
// every piece in turn, so that each is fitted to the field again; one
// piece taken again and again would leave the others as large as ever.
TEST(ScratchShelf, ThreadsOneAfterAnotherTakeEveryPieceInTurn) {
  using Kept = Piece<3>;
  const std::set<const Kept*> shelved = HeldTogether<Kept>(3);
  std::set<const Kept*> taken;
  for (int t = 0; t < 3; ++t) std::thread([&] { taken.insert(&ScratchShelf<Kept>::ForThisThread()); }).join();
  EXPECT_EQ(taken, shelved);
}

// A small field's moves and quick game, on a fresh thread and on one that
// has just worked on a field far too large for the memory to be kept
// (260 x 260 stones), with and without bombs and rockets.
TEST(ScratchShelf, ASmallFieldAfterAHugeOnePlaysAsOnAFreshThread) {
  for (const bool specials : {false, true}) {
    SCOPED_TRACE(specials ? "with special stones" : "plain");
    const Board small = DealtGame(QuietGame(12, 9, 4, specials), 31).MakeBoard();
    const Board huge = DealtGame(QuietGame(260, 260, 5, specials), 32).MakeBoard();
    const auto quickGame = [](const Board& board, std::chrono::milliseconds time) {
      Rollout game;
      RolloutRandom random{17};
      const StopRule stop{nullptr, std::chrono::steady_clock::now() + time};
      PlayOutOnBoard(Goal::StandardScoring, board, 0, board.Moves(), random, game, stop);
      return game.moves;
    };
    constexpr std::chrono::minutes kWhole{10};
    std::vector<Move> freshMoves, freshGame, afterMoves, afterGame;
    std::thread([&] {
      freshMoves = small.Moves();
      freshGame = quickGame(small, kWhole);
    }).join();
    std::thread([&] {
      quickGame(huge, std::chrono::milliseconds(20));  // sizes the thread's memory to the huge field
      afterMoves = small.Moves();
      afterGame = quickGame(small, kWhole);
    }).join();
    EXPECT_FALSE(freshGame.empty());
    EXPECT_EQ(afterMoves, freshMoves);
    EXPECT_EQ(afterGame, freshGame);
  }
}

}  // namespace
}  // namespace pebble::solver
