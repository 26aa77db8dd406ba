/*
 * A process-wide first-in, first-out queue of textures, with one mutex held through each access to
 * it.
 */
#include "engine/render/TextureUploads.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::shared_ptr<const Texture>> waiting;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void TextureUploads::offer(std::shared_ptr<const Texture> texture) {
    // A null in the queue would look to take()'s caller like an empty queue.
    if (!texture) return;
    std::lock_guard lock(queue().mutex);
    queue().waiting.push_back(std::move(texture));
}

std::shared_ptr<const Texture> TextureUploads::take() {
    std::lock_guard lock(queue().mutex);
    if (queue().waiting.empty()) return nullptr;
    std::shared_ptr<const Texture> next = std::move(queue().waiting.front());
    queue().waiting.pop_front();
    return next;
}

void TextureUploads::clear() {
    std::lock_guard lock(queue().mutex);
    queue().waiting.clear();
}

}  // namespace engine
