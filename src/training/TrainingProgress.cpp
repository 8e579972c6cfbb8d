/*
 * Converts the progress record to one JSON object and back. Writing is a plain listing of the
 * fields, while reading checks presence, type and range and gives up at the first problem. A
 * record is therefore accepted whole or not at all, and the caller gets the reason in fault if it
 * passed a pointer. A field added to the writer must also be added to the key list and the checks
 * of the reader.
 */
#include "training/TrainingProgress.h"

#include <cmath>

namespace {

using nlohmann::json;

// The false result lets the readers above FromJson report and leave in one statement. FromJson
// returns an optional instead, so it discards the false with a comma operator and returns nullopt.
bool Fail(std::string* fault, const std::string& reason) {
    if (fault) *fault = reason;
    return false;
}

bool ReadRating(const json& value, Glicko2::Rating& out, std::string* fault) {
    if (!value.is_object()) return Fail(fault, "\"rating\" is no object");
    const auto number = [&](const char* key, double low, double high, double& into) {
        const auto it = value.find(key);
        if (it == value.end() || !it->is_number()) return false;
        // The value is stored before its range is checked, so out may hold a bad number after a
        // failure; FromJson then drops the whole record.
        into = it->get<double>();
        return std::isfinite(into) && into >= low && into <= high;
    };
    if (!number("rating", 0, 5000, out.rating) || !number("deviation", 0, 1000, out.deviation) ||
        !number("volatility", 0, 1, out.volatility))
        return Fail(fault, "\"rating\" holds no rating, deviation and volatility in range");
    return true;
}

bool ReadFlags(const json& value, const char* name, std::map<std::string, bool, std::less<>>& out,
               std::string* fault) {
    if (!value.is_object()) return Fail(fault, std::string("\"") + name + "\" is no object");
    for (const auto& [key, flag] : value.items()) {
        if (!flag.is_boolean())
            return Fail(fault, std::string("\"") + name + "\" holds a value that is no yes/no");
        out.emplace(key, flag.get<bool>());
    }
    return true;
}

}  // namespace

nlohmann::json TrainingProgress::ToJson() const {
    // The maps become JSON objects keyed by puzzle id or date, and the difficulty is stored as its
    // number, -1 to 1, so renumbering the enum would change the meaning of saved records.
    return json{{"rating",
                 {{"rating", rating.rating},
                  {"deviation", rating.deviation},
                  {"volatility", rating.volatility}}},
                {"history", history},
                {"results", results},
                {"bestStreak", bestStreak},
                {"daily", daily},
                {"difficulty", static_cast<int>(difficulty)},
                {"theme", theme}};
}

std::optional<TrainingProgress> TrainingProgress::FromJson(const nlohmann::json& value,
                                                           std::string* fault) {
    if (!value.is_object()) return Fail(fault, "the record is no object"), std::nullopt;
    TrainingProgress progress;
    // Gives a pointer into value, or null for a missing key. The loop below establishes that all
    // seven keys exist, which is why the later code dereferences the pointer unchecked.
    const auto at = [&](const char* key) -> const json* {
        const auto it = value.find(key);
        return it == value.end() ? nullptr : &*it;
    };
    // Keys written by this build are all present; a missing one is a damaged record.
    for (const char* key :
         {"rating", "history", "results", "bestStreak", "daily", "difficulty", "theme"})
        if (!at(key)) return Fail(fault, std::string("\"") + key + "\" is missing"), std::nullopt;
    if (!ReadRating(*at("rating"), progress.rating, fault)) return std::nullopt;
    if (!at("history")->is_array()) return Fail(fault, "\"history\" is no list"), std::nullopt;
    for (const json& entry : *at("history")) {
        if (!entry.is_number_integer())
            return Fail(fault, "\"history\" holds a non-number"), std::nullopt;
        progress.history.push_back(entry.get<int>());
    }
    if (!ReadFlags(*at("results"), "results", progress.results, fault) ||
        !ReadFlags(*at("daily"), "daily", progress.daily, fault))
        return std::nullopt;
    const json& best = *at("bestStreak");
    const json& difficulty = *at("difficulty");
    // The range is tested on 64 bits before the value is narrowed to int, so 5000000000 is refused
    // rather than wrapped into some smaller count.
    if (!best.is_number_integer() || best.get<int64_t>() < 0 || best.get<int64_t>() > 1000000)
        return Fail(fault, "\"bestStreak\" is no count"), std::nullopt;
    progress.bestStreak = best.get<int>();
    if (!difficulty.is_number_integer() || std::abs(difficulty.get<int64_t>()) > 1)
        return Fail(fault, "\"difficulty\" is not -1, 0 or 1"), std::nullopt;
    progress.difficulty = static_cast<Difficulty>(difficulty.get<int>());
    // Any text passes here, including a theme name that the library does not know.
    if (!at("theme")->is_string()) return Fail(fault, "\"theme\" is no text"), std::nullopt;
    progress.theme = at("theme")->get<std::string>();
    return progress;
}
