/*
 * Keeps each behaviour registered with the current App, if there is one, from constructor to
 * destructor, and ties its sequences to its node.
 */
#include "platform/scene/Behaviour.h"

#include "platform/app/App.h"

namespace platform {

Behaviour::Behaviour() {
    if (App* app = App::current()) app->registerBehaviour(this);
}

Behaviour::~Behaviour() {
    if (App* app = App::current()) app->unregisterBehaviour(this);
}

// Not usable in a constructor: node() is set only when the component is attached.
SequenceHandle Behaviour::startSequence(Sequence sequence) {
    return platform::startSequence(node(), std::move(sequence));
}

// Also stops sequences that other behaviours started on the same node.
void Behaviour::stopAllSequences() {
    stopSequences(node());
}

}  // namespace platform
