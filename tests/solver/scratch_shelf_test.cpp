// The searches' working memory outlives the threads that used it: a cancelled
// search on a huge field must not make its caller wait while tens of
// megabytes go back to the system. And memory a huge field left behind must
// not spoil the moves of a small one.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "solver/heuristic.h"
#include "solver/scratch_shelf.h"
#include "support/solver_fields.h"

namespace pebble::solver {
namespace {

struct Piece {
  std::vector<int> cells;
};

TEST(ScratchShelf, AThreadThatEndsLeavesItsPieceWholeForTheNext) {
  const Piece* used = nullptr;
  std::thread([&] {
    Piece& piece = ScratchShelf<Piece>::ForThisThread();
    piece.cells.assign(1 << 20, 7);
    used = &piece;
  }).join();
  const Piece* taken = nullptr;
  std::size_t found = 0;
  std::thread([&] {
    taken = &ScratchShelf<Piece>::ForThisThread();
    found = taken->cells.size();
  }).join();
  EXPECT_EQ(taken, used);
  EXPECT_EQ(found, std::size_t{1} << 20);
}

TEST(ScratchShelf, ThreadsAtWorkTogetherNeverShareAPiece) {
  constexpr int kThreads = 4;
  std::vector<const Piece*> pieces(kThreads);
  std::latch allHoldOne(kThreads);
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      pieces[static_cast<std::size_t>(t)] = &ScratchShelf<Piece>::ForThisThread();
      allHoldOne.arrive_and_wait();
    });
  }
  threads.clear();
  for (int a = 0; a < kThreads; ++a) {
    for (int b = a + 1; b < kThreads; ++b) EXPECT_NE(pieces[static_cast<std::size_t>(a)], pieces[static_cast<std::size_t>(b)]);
  }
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
