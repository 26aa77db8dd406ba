#include "content/sound/ClipRegistry.h"

#include <atomic>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace content::sound {

using namespace kit::synth;

std::shared_ptr<engine::AudioClip> toClip(std::string name, const Sound& sound) {
    std::vector<float> interleaved(sound.size() * 2);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        interleaved[2 * i] = sound.left()[i];
        interleaved[2 * i + 1] = sound.right()[i];
    }
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(interleaved));
}

void registerClip(const std::string& path, SoundBuilder render) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto failed = std::make_shared<std::atomic<bool>>(false);
    engine::Resources<engine::AudioClip>::add(
        path, [path, name = std::move(name), render = std::move(render), failed]() -> std::shared_ptr<engine::AudioClip> {
            if (failed->load()) return nullptr;
            try {
                return toClip(name, render());
            } catch (const std::exception& e) {
                engine::Log::error("[Sound] --> registerClip(): cannot render '" + path + "': " + e.what());
            } catch (...) {
                engine::Log::error("[Sound] --> registerClip(): cannot render '" + path + "'");
            }
            failed->store(true);
            return nullptr;
        });
}

}  // namespace content::sound
