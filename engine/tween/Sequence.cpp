/*
 * Forwards the edits made on a sequence handle to the shared SequenceCore, which does the checking
 * and placing. The handle keeps a weak reference, so each edit locks it first and does nothing
 * when the lock comes back empty. Edits return the handle itself, so calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(const std::shared_ptr<detail::SequenceCore>& core)
    : TweenSettings<Sequence>(std::weak_ptr<detail::TweenCore>(core)) {}

std::shared_ptr<detail::SequenceCore> Sequence::sequence() const {
    // Only the constructor above fills a Sequence's handle, always with a sequence.
    return std::static_pointer_cast<detail::SequenceCore>(lock());
}

Sequence& Sequence::append(const TweenHandle& tween) {
    // An expired tween handle arrives in the core as null, which adopt() refuses with a warning.
    if (const auto core = sequence()) core->append(tween.core_.lock());
    return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    if (const auto core = sequence()) core->join(tween.core_.lock());
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const TweenHandle& tween) {
    if (const auto core = sequence()) core->insert(atSeconds, tween.core_.lock());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (const auto core = sequence()) core->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (const auto core = sequence()) core->prependInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // The callback is stored in the core, so whatever it captures must stay valid until the
    // sequence is done with it.
    if (const auto core = sequence()) core->appendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    if (const auto core = sequence()) core->insertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
