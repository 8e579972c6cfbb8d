#pragma once

#include "platform/tween/Ease.h"

// The timings of one window's opening and closing: the backdrop, the content and the pressed
// button. Designated initialisers name what differs from the family's usual pace.
struct WindowTiming {
    // Opening.
    bool fadeBackdrop = true;  // false: the backdrop is left as it is, both ways
    float backdropIn = 0.4f;
    float contentAlphaIn = 0.4f;
    float contentMoveIn = 0.5f;
    platform::Ease easeIn = platform::Ease::OutCirc;
    // The content starts when the backdrop's fade has ended rather than after a delay as long.
    bool contentAfterBackdrop = false;
    // The content fades in from clear rather than from where it is.
    bool contentFromClear = true;
    // Closing.
    float backdropOut = 0.25f;
    float contentAlphaOut = 0.25f;
    float moveBack = 0.25f;
    platform::Ease easeBack = platform::Ease::OutQuad;
    // The pressed button: down, then back up.
    float press = 0.1f;
    float pressBack = 0.1f;
    // The closing waits for the press to be back up (and cuts the button's other tweens short).
    bool closeAfterPress = false;
    bool clickSound = true;
};

// Every window's opening and closing, side by side, so that their paces are tuned together.
namespace WindowTimings {

using platform::Ease;

// The usual pace: the backdrop, then the content from clear.
inline constexpr WindowTiming Usual{};
inline constexpr WindowTiming History = Usual;
inline constexpr WindowTiming Theme = Usual;
// No backdrop fade: the content slides in and out from where it is.
inline constexpr WindowTiming Rules{.fadeBackdrop = false,
                                    .backdropIn = 0,
                                    .contentAlphaIn = 0.5f,
                                    .contentMoveIn = 0.5f,
                                    .easeIn = Ease::OutSine,
                                    .contentFromClear = false,
                                    .contentAlphaOut = 0.3f,
                                    .moveBack = 0.3f,
                                    .easeBack = Ease::InSine,
                                    .clickSound = false};
// The content waits for the backdrop, which is slower to go than the content.
inline constexpr WindowTiming GameOver{
    .contentAfterBackdrop = true, .backdropOut = 0.4f, .pressBack = 0.2f};
// Only the backdrop fades; the choices come and go with it.
inline constexpr WindowTiming Promotion{.backdropIn = 0.3f, .backdropOut = 0.3f};
// The backdrop stays as it is; only the content fades and moves.
inline constexpr WindowTiming Statistics{.backdropIn = 0, .press = 0.2f, .pressBack = 0.2f};
inline constexpr WindowTiming Settings{
    .contentMoveIn = 0.15f, .easeIn = Ease::OutSine, .moveBack = 0.15f};
inline constexpr WindowTiming Rating{
    .backdropIn = 0.3f, .contentMoveIn = 0.15f, .moveBack = 0.15f, .easeBack = Ease::InSine};
inline constexpr WindowTiming NewGame{
    .backdropIn = 0.3f, .contentMoveIn = 0.15f, .moveBack = 0.15f, .easeBack = Ease::InSine};
inline constexpr WindowTiming VsPlayer{
    .contentMoveIn = 0.15f, .easeIn = Ease::OutSine, .moveBack = 0.15f, .easeBack = Ease::InSine};
inline constexpr WindowTiming VsAi{.backdropIn = 0.3f,
                                   .contentMoveIn = 0.15f,
                                   .easeIn = Ease::OutSine,
                                   .moveBack = 0.15f,
                                   .easeBack = Ease::InSine};
// The click sound is the buttons' own, before a level that cannot be played is refused.
inline constexpr WindowTiming Play{.contentMoveIn = 0.15f,
                                   .easeIn = Ease::OutSine,
                                   .backdropOut = 0.4f,
                                   .moveBack = 0.15f,
                                   .easeBack = Ease::InSine,
                                   .closeAfterPress = true,
                                   .clickSound = false};
// The sheet of more choices slides up from the bottom edge and back down.
inline constexpr WindowTiming More{.contentMoveIn = 0.5f, .moveBack = 0.5f};

}  // namespace WindowTimings
