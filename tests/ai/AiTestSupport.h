#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "ai/ChessAIMng.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"

// Board, opponent and limits in a known state: no clock, level 3, no stop request, and stores
// that never touch the player's files.
class AiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::PreferenceStore::useMemoryOnly(); }

    void SetUp() override {
        limits = {.level = 3, .whiteClock = &whiteClock, .blackClock = &blackClock};
        ai.SetLimits(limits);
        ai.ForceQuit = false;
        ai.OnIterationDone = nullptr;
        ai.ply = 0;
    }
    void TearDown() override {
        ai.StopSearch();
        ai.OnIterationDone = nullptr;
    }

    // Starts a game from the FEN and plays the moves, given as e2e4 or e7e8q.
    void Start(const std::string& fen, const std::vector<std::string>& moves = {}) {
        ASSERT_TRUE(chess.GameStart(fen)) << fen;
        for (const std::string& move : moves) ASSERT_TRUE(Play(move)) << move;
        ai.ResetData();
    }
    bool Play(const std::string& text) {
        for (const Move& move : chess.GetMove(true, -1)) {
            if (Text(move) == text) return chess.ExecuteMove(move, true);
        }
        return false;
    }
    static std::string Text(const Move& move) {
        if (move == Move::Empty) return "0000";
        std::string text = Helper::GetAlge(move.from) + Helper::GetAlge(move.to);
        if (move.promotion != 0) text += move.promotion;
        return text;
    }
    bool IsLegal(const Move& move) {
        for (const Move& legal : chess.GetMove(true, -1)) {
            if (legal == move) return true;
        }
        return false;
    }
    // Searches synchronously as the worker would, at the level's depth; returns the move played.
    std::string SearchAt(int level) {
        SetLevel(level);
        ai.ResetData();
        ai.Think(ai.DepthSet[level - 1]);
        return Text(ai.resultMove);
    }

    ChessMng& chess = ChessMng::Instance();
    void SetLevel(int level) {
        limits.level = level;
        ai.SetLimits(limits);
    }
    void SetPlayerWhite(bool white) {
        limits.playerWhite = white;
        ai.SetLimits(limits);
    }
    void SetClocked(bool clocked) {
        limits.clocked = clocked;
        ai.SetLimits(limits);
    }

    ChessAIMng& ai = ChessAIMng::Instance();
    SearchLimits limits;
    std::atomic<float> whiteClock{0};
    std::atomic<float> blackClock{0};
};

inline const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
