/*
 * Each sound effect is a small recipe that layers tones, sweeps, noise or buzzes onto a Synth at
 * given start times. A table pairs each recipe with a file name and a length, and a sound's number
 * is its place in that table. writeAll gives each entry a fresh Synth, runs the recipe, levels the
 * result and saves it.
 */
#include "SoundArt.h"

#include <string>

#include "Synth.h"

namespace assetgen {

namespace {

constexpr double C4 = 261.63, Eb4 = 311.13, G4 = 392.0, A4 = 440.0, C5 = 523.25, E5 = 659.25,
                 G5 = 783.99, C6 = 1046.5;

void buttonClick(Synth& s) {
    s.tone(0, 1500, 0.06, 0.7, 0.001, 0.008, 2);
    s.noise(0, 0.01, 0.5, 6000, 0.002, 7);
}

void draw(Synth& s) {
    s.tone(0, C5, 0.9, 0.6, 0.01, 0.35, 3);
    s.tone(0.28, G4, 0.62, 0.6, 0.01, 0.3, 3);
}

void defeat(Synth& s) {
    s.tone(0, G4, 0.4, 0.5, 0.02, 0.25, 3);
    s.tone(0.3, Eb4, 0.4, 0.5, 0.02, 0.25, 3);
    s.tone(0.6, C4, 0.7, 0.6, 0.02, 0.4, 3);
    s.tone(0.6, C4 / 2, 0.7, 0.3, 0.05, 0.4, 2);
}

void victory(Synth& s) {
    const double notes[] = {C5, E5, G5, C6};
    // Each later note is shorter by its delay, so all four stop together at 1.3 s: the third
    // starts at 0.22 and lasts 1.08.
    for (int i = 0; i < 4; ++i) s.tone(i * 0.11, notes[i], 1.3 - i * 0.11, 0.45, 0.005, 0.35, 3);
    s.tone(0.44, C6 * 2, 0.8, 0.08, 0.01, 0.2);
}

void move(Synth& s) {
    s.sweep(0, 240, 150, 0.12, 0.8, 0.03);
    s.noise(0, 0.05, 0.6, 1800, 0.008, 11);
}

void capture(Synth& s) {
    s.sweep(0, 360, 200, 0.1, 0.7, 0.025);
    s.noise(0, 0.05, 0.8, 3500, 0.01, 13);
    s.sweep(0.07, 260, 160, 0.15, 0.7, 0.04);
    s.noise(0.07, 0.06, 0.6, 2200, 0.012, 17);
}

void refused(Synth& s) {
    s.buzz(0, 140, 0.09, 0.4);
    s.buzz(0.14, 120, 0.12, 0.4);
}

void promotion(Synth& s) {
    s.sweep(0, 400, 1600, 0.35, 0.5, 0.3);
    s.tone(0.3, G5 * 2, 0.35, 0.35, 0.005, 0.12, 2);
    s.tone(0.36, C6 * 2, 0.3, 0.3, 0.005, 0.12, 2);
}

void undo(Synth& s) {
    s.sweep(0, 900, 300, 0.22, 0.7, 0.12);
}

void chime(Synth& s) {
    s.tone(0, A4 * 2, 0.5, 0.6, 0.005, 0.18, 3);
}

void pageButton(Synth& s) {
    s.sweep(0, 620, 320, 0.08, 0.8, 0.025);
    s.noise(0, 0.01, 0.2, 2500, 0.003, 19);
}

// seconds fixes the Synth's length, and whatever a recipe places beyond it is cut. capture ends at
// 0.07 + 0.15 = 0.22 s, inside its 0.24.
struct Effect {
    const char* name;
    double seconds;
    void (*make)(Synth&);
};

constexpr Effect kEffects[SoundArt::kCount] = {
    {"ButtonClick", 0.07, buttonClick},
    {"Draw", 0.95, draw},
    {"Defeat", 1.35, defeat},
    {"Victory", 1.4, victory},
    {"Move", 0.14, move},
    {"Capture", 0.24, capture},
    {"MoveRefused", 0.28, refused},
    {"Promotion", 0.68, promotion},
    {"Undo", 0.24, undo},
    {"Chime", 0.5, chime},
    {"PageButton", 0.09, pageButton},
};

}  // namespace

// number must be 0 to kCount - 1, since it indexes the table directly.
const char* SoundArt::fileName(int number) {
    return kEffects[number].name;
}

bool SoundArt::writeAll(const std::filesystem::path& root) const {
    bool ok = true;
    for (const Effect& effect : kEffects) {
        Synth synth(effect.seconds);
        effect.make(synth);
        // Levelling to one peak makes a recipe's amplitudes count only relative to each other.
        synth.finish(0.8);
        // Saving stands before && so one failed file does not stop the rest.
        ok = synth.save(root / "Sounds" / (std::string(effect.name) + ".wav")) && ok;
    }
    return ok;
}

}  // namespace assetgen
