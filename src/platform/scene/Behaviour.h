#pragma once

#include "platform/app/Wake.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace platform {

// Base of the game's controllers, screens and windows. Besides Component's hooks:
//   onStart        once, in the frame loop, before the first onUpdate
//   onUpdate(dt)   every frame while enabled and active in the hierarchy (dt = scaled seconds)
//   nextUpdateIn   how soon onUpdate must run again when nothing else happens, in the scaled
//                  seconds of its dt: 0 for the next frame, kIdle (the default) when onUpdate
//                  only reacts to input or to state that others change. A frame loop with a
//                  window sleeps until the soonest answer, an event or posted work; a
//                  behaviour that follows the clock says when its picture next changes.
//   onAppPaused / onAppResumed / onAppQuitting
//                  application lifecycle (phone background / foreground, desktop minimise or
//                  focus loss / restore; window close and SIGTERM mean quitting, and the
//                  process exits only after every onAppQuitting ran). Delivered to every
//                  behaviour alive, active or not.
// Behaviours need a running App (they register with App::current()).
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // A sequence owned by this behaviour's node.
    SequenceHandle startSequence(Sequence sequence);
    void stopAllSequences();

    virtual void onStart() {}
    virtual void onUpdate(float /*dt*/) {}
    virtual double nextUpdateIn() const { return kIdle; }
    virtual void onAppPaused() {}
    virtual void onAppResumed() {}
    virtual void onAppQuitting() {}

    bool started() const { return started_; }

private:
    friend class App;
    bool started_ = false;
};

}  // namespace platform
