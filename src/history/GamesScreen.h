#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "history/GameArchive.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
class Text;
class ScrollView;
}  // namespace platform
class ReplayScreen;

// "Games": every finished game of the games folder, newest first, with its date, mode, the
// player's colour, the result and the number of moves. A tap opens it in the replay; each row
// copies its PGN or deletes it (after asking). Only the rows in view exist, so a long history
// opens and scrolls as fast as a short one.
class GamesScreen : public platform::Behaviour {
public:
    static constexpr float RowHeight = 116;
    static constexpr int PooledRows = 11;

    static GamesScreen* Instance() { return instance; }
    static GamesScreen& Build(platform::Node& parent);

    // Reads the folder (GameArchive::Folder() when empty) and shows the list.
    void Open(const std::filesystem::path& folder = {});
    void Close();
    const std::vector<GameArchive::Entry>& Entries() const { return entries_; }
    // What row `k` of the pool shows (-1: nothing), and its texts, for tests.
    int RowEntry(int k) const { return rows_[k].entry; }
    std::string RowText(int k) const;

    void OpenGame(int entry);
    // The game of a row of the list.
    void CopyGame(int row);
    // Asks first; Confirm(true) deletes.
    void AskDelete(int entry);
    void Confirm(bool yes);
    ReplayScreen& Replay() const { return *replay_; }

    void onUpdate(float dt) override;

    GamesScreen();
    ~GamesScreen() override;

private:
    struct Row {
        platform::Node* node = nullptr;
        platform::Text* date = nullptr;
        platform::Text* mode = nullptr;
        platform::Text* result = nullptr;
        int entry = -1;
    };
    void BuildRow(platform::Node& content, int k);
    void Bind();
    void BindRow(Row& row, int entry);

    static inline GamesScreen* instance = nullptr;
    std::filesystem::path folder_;
    std::vector<GameArchive::Entry> entries_;
    std::array<Row, PooledRows> rows_;
    platform::ScrollView* scroll_ = nullptr;
    platform::Node* content_ = nullptr;
    platform::Text* empty_ = nullptr;
    platform::Node* ask_ = nullptr;
    platform::Text* askText_ = nullptr;
    int asked_ = -1;
    float boundAt_ = -1;
    ReplayScreen* replay_ = nullptr;
};
