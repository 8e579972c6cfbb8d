// The FEN reader and Load: any text either is refused and leaves the position as it was, or
// loads a position that writes back to a FEN that loads to the same position, whose moves make
// and unmake to the same hash.
#include "FuzzInput.h"
#include "rules/ChessMng.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    const std::string fen = fuzz::Text(data, size);
    if (!chess.GameStart(fen)) {
        fuzz::Check(chess.GenerateFEN() == ChessMng::DefaultPos, "a refused FEN changed the board");
        return 0;
    }
    const std::string written = chess.GenerateFEN();
    static ChessMng again;
    fuzz::Check(again.Load(written), "a written FEN does not load", written);
    fuzz::Check(again.GenerateFEN() == written, "a written FEN reads back otherwise", written);
    const int64_t hash = chess.CurrentHash;
    fuzz::Check(hash == chess.GetHashBoard(), "the start hash is not the board's", written);
    for (const Move& move : chess.GetMove(true, -1)) {
        chess.ExecuteMove(move, false);
        fuzz::Check(chess.CurrentHash == chess.GetHashBoard(), "a make breaks the hash", written);
        chess.MoveToSan(move);
        chess.GameOver();
        chess.UndoMove();
        fuzz::Check(chess.GenerateFEN() == written && chess.CurrentHash == hash,
                    "an unmake does not restore", written);
    }
    return 0;
}
