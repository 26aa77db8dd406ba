/*
 * Puts synthesized sounds behind resource paths, with the disk cache tried before any rendering.
 * Short clips are rendered inside the loader and kept as float samples; loops get a clip that
 * knows its length at once and carries a renderer for its 16-bit samples. Both routes interleave
 * the two channels and log failures the same way, but treat a stopped render apart from a failed
 * one.
 */
#include "content/sound/ClipRegistry.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/AssetWork.h"
#include "engine/resources/Resources.h"

namespace content::sound {

using kit::synth::Sequence;
using kit::synth::Sound;

namespace {

// A path without a slash is its own name; one that ends in a slash gives an empty name.
std::string clipName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Clips and loops share these keys but store different sample types, so a path should belong to
// just one of the two.
std::string cacheKey(const std::string& path) { return "sound/" + path; }

// Left goes to even places and right to odd ones: frame 3 lands at 6 and 7.
std::vector<float> interleave(const Sound& sound) {
    std::vector<float> interleaved(sound.size() * 2);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        interleaved[2 * i] = sound.left()[i];
        interleaved[2 * i + 1] = sound.right()[i];
    }
    return interleaved;
}

/// Samples an earlier run kept under `key`; `frames` 0 takes any whole number of frames.
template <typename Sample>
std::optional<std::vector<Sample>> cachedSamples(const std::string& key, std::size_t frames) {
    std::optional<std::string> bytes = engine::AssetCache::read(key);
    constexpr std::size_t kFrameBytes = sizeof(Sample) * engine::AudioClip::kChannels;
    // A cut-off or outdated entry is refused here and rendered anew. With two channels a 16-bit
    // frame is 4 bytes, so 1000 frames must be exactly 4000 bytes.
    if (!bytes || bytes->size() % kFrameBytes != 0 || (frames != 0 && bytes->size() != frames * kFrameBytes))
        return std::nullopt;
    std::vector<Sample> samples(bytes->size() / sizeof(Sample));
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
}

template <typename Sample>
void keep(const std::string& key, const std::vector<Sample>& samples) {
    // The length is passed explicitly because raw samples contain zero bytes, which would end a
    // plain C string.
    engine::AssetCache::write(key, {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(Sample)});
}

void logFailure(const std::string& path, const char* what) {
    engine::Log::error("[Sound] --> registerClip(): cannot render '" + path + "'" + (what ? std::string(": ") + what : ""));
}

}  // namespace

std::shared_ptr<engine::AudioClip> toClip(std::string name, const Sound& sound) {
    return std::make_shared<engine::AudioClip>(std::move(name), interleave(sound));
}

void registerClip(const std::string& path, SoundBuilder render) {
    // Held by shared pointer so that copies of the loader see one flag; atomic so that loads on
    // different threads may touch it.
    auto failed = std::make_shared<std::atomic<bool>>(false);
    engine::Resources<engine::AudioClip>::add(
        path, [path, name = clipName(path), render = std::move(render), failed]() -> std::shared_ptr<engine::AudioClip> {
            if (failed->load()) return nullptr;
            const std::string key = cacheKey(path);
            if (std::optional<std::vector<float>> cached = cachedSamples<float>(key, 0))
                return std::make_shared<engine::AudioClip>(name, std::move(*cached));
            try {
                std::shared_ptr<engine::AudioClip> clip = toClip(name, render());
                // Taken from the finished clip rather than from render(), so a later cached load
                // starts from the samples this clip holds.
                keep(key, std::vector<float>(clip->interleaved().begin(), clip->interleaved().end()));
                return clip;
            } catch (const engine::AssetWorkStopped&) {
                // Returning here skips the flag below, so a stopped render does not mark the path
                // as failed.
                return nullptr;  // quitting: nothing is kept, the next load renders again
            } catch (const std::exception& e) {
                logFailure(path, e.what());
            } catch (...) {
                logFailure(path, nullptr);
            }
            // Reached only after a logged failure; from now on the loader returns null at its
            // first line and neither renders nor logs again.
            failed->store(true);
            return nullptr;
        });
}

void registerLoop(const std::string& path, SongBuilder compose, double peak) {
    engine::Resources<engine::AudioClip>::add(
        path, [path, name = clipName(path), compose = std::move(compose), peak]() -> std::shared_ptr<engine::AudioClip> {
            // Shared because the renderer outlives this loader call and still needs the notes.
            auto song = std::make_shared<Sequence>(compose());
            // Worked out from the notes alone; it sizes the clip now and later checks the cached
            // entry's length.
            const std::size_t frames = kit::synth::framesIn(song->seconds());
            // A loop is long: it keeps (and caches) 16-bit samples.
            const engine::AudioClip::Pcm16Renderer render = [path, song, peak, frames]() -> std::vector<std::int16_t> {
                const std::string key = cacheKey(path);
                // The move is needed: returning *cached by itself would copy the whole loop out of
                // the optional.
                if (auto cached = cachedSamples<std::int16_t>(key, frames)) return std::move(*cached);
                try {
                    std::vector<std::int16_t> samples = engine::AudioClip::toPcm16(interleave(song->render(peak)));
                    keep(key, samples);
                    return samples;
                } catch (const engine::AssetWorkStopped&) {
                    // Rethrown, since returning an empty vector would pass for a finished render
                    // and leave the loop silent.
                    throw;  // quitting: the clip stays unrendered
                } catch (const std::exception& e) {
                    logFailure(path, e.what());
                } catch (...) {
                    logFailure(path, nullptr);
                }
                // No samples after a logged failure. Unlike registerClip, no flag is kept here, so
                // another call of the renderer would try again.
                return {};
            };
            return std::make_shared<engine::AudioClip>(name, frames, render);
        });
}

}  // namespace content::sound
