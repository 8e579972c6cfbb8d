#include "state/ChessMngSave.h"

#include <cctype>

#include "platform/base/Log.h"
#include "platform/base/ResourceLoader.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    return text.substr(first);
}

// The position a game starts from: its puzzle's level file, or the standard start.
std::string StartText(const GameData& data) {
    if (!data.IsChallenge) return ChessMng::DefaultPos;
    const std::string path = "PuzzleLevels/" + std::to_string(data.ChallengeID);
    // The file ends with a line break that is no part of the position.
    if (std::optional<std::string> text = platform::ResourceLoader().loadText(path))
        return Trimmed(*text);
    platform::Log::warning("No level file " + path + " to compare the saved puzzle with");
    return {};
}

}  // namespace

bool ChessMngSave::SaveToData(ChessMng& chess) {
    GameData& data = GameData::Instance();
    const std::string fen = chess.GenerateFEN();
    if (fen == StartText(data)) return false;
    data.MoveStackforRestore.emplace(chess.History.rbegin(), chess.History.rend());
    data.FenforRestore = fen;
    data.HashRestore = chess.CurrentHash;
    data.HashDictRestore = chess.GetHashDicttoString();
    return true;
}

void ChessMngSave::SaveToDataFromBackup(const std::vector<HistoryMove>& history,
                                        const std::string& fen, int64_t hash,
                                        const std::string& hashCounts) {
    GameData& data = GameData::Instance();
    data.MoveStackforRestore = history;
    data.FenforRestore = fen;
    data.HashRestore = hash;
    data.HashDictRestore = hashCounts;
}

bool ChessMngSave::LoadData(ChessMng& chess, const MoveLogWriter& log) {
    return LoadData(chess, GameData::Instance(), log);
}

bool ChessMngSave::LoadData(ChessMng& chess, const GameData& data, const MoveLogWriter& log) {
    if (!data.FenforRestore || !chess.Load(*data.FenforRestore)) return false;
    LoadHistory(chess, data);
    LoadHash(chess, data);
    if (chess.GetHashBoard() != chess.CurrentHash) {
        platform::Log::error("The stored position hash " + std::to_string(chess.CurrentHash) +
                             " is not the hash of \"" + *data.FenforRestore + "\"");
        return false;
    }
    if (chess.historyHash.get(chess.CurrentHash) < 1) {
        platform::Log::error("The stored repetition counts do not count the stored position");
        return false;
    }
    // Played again from the oldest move, each log line gets the check or mate of its own
    // position, and a move list that does not fit the position is found here. The repetition
    // counts are counted again on the way rather than trusted: doubled stored counts would end
    // the game as a threefold repetition after a position's second visit.
    const auto countFromHere = [&chess] {
        chess.historyHash.clear();
        chess.AddHistoryHash(chess.CurrentHash);
    };
    if (chess.History.empty()) countFromHere();
    int counter = 0;
    return chess.ReplayHistory(
        [&](const Move& move) {
            ++counter;
            if (log)
                log(move, counter % 2 == 1 ? std::to_string((counter + 1) / 2) : std::string());
        },
        [&](const Move&) {
            if (counter == 0) countFromHere();
        });
}

void ChessMngSave::LoadHistory(ChessMng& chess, const GameData& data) {
    if (!data.MoveStackforRestore) return;
    // Newest first in the record; the oldest goes on the stack first.
    chess.History.assign(data.MoveStackforRestore->rbegin(), data.MoveStackforRestore->rend());
}

void ChessMngSave::LoadHash(ChessMng& chess, const GameData& data) {
    chess.CurrentHash = data.HashRestore;
    chess.LoadHashDictfromString(data.HashDictRestore.value_or(""));
}
