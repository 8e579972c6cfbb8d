/*
 * Checks upper-casing of UTF-8 text across several alphabets, and that ChangeUpper::Start applies
 * it to captions reached through getter and setter pairs.
 */
#include "Language/ChangeUpper.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeUpper, CapitalisesTheLettersOfThePackagedLanguages) {
    // The letter ß stays because its usual capital is two letters, and both σ and ς would share Σ.
    // The sign ÷ lies among the Latin-1 small letters, so a plain offset would turn it into ×.
    const std::pair<const char*, const char*> cases[] = {
        {"play", "PLAY"},
        {"Difficulté à régler", "DIFFICULTÉ À RÉGLER"},
        {"Schwierigkeit: Züge, ÄÖÜ, straße", "SCHWIERIGKEIT: ZÜGE, ÄÖÜ, STRAßE"},
        {"¡Jaque mate! ñandú", "¡JAQUE MATE! ÑANDÚ"},
        {"Você não", "VOCÊ NÃO"},
        {"Сложность: ёж, ґ", "СЛОЖНОСТЬ: ЁЖ, Ґ"},
        {"łódź żółć ő ş ș ț", "ŁÓDŹ ŻÓŁĆ Ő Ş Ș Ț"},
        {"ματ ς ά ώ", "ΜΑΤ Σ Ά Ώ"},
        {"Tiếng Việt", "TIẾNG VIỆT"},
        {"÷ 1-2 ♔ 将", "÷ 1-2 ♔ 将"},
        {"\xff broken", "\xff broken"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ToUpperText(text), expected) << text;
}

TEST(ChangeUpper, StartCapitalisesEveryBoundCaption) {
    std::string play = "Play", undo = "Annuler";
    ChangeUpper upper;
    // The last binding has no getter or setter, and Start has to pass over it.
    upper.BtnName = {{[&] { return play; }, [&](const std::string& t) { play = t; }},
                     {[&] { return undo; }, [&](const std::string& t) { undo = t; }},
                     {}};
    upper.Start();
    EXPECT_EQ(play, "PLAY");
    EXPECT_EQ(undo, "ANNULER");
}

}  // namespace
