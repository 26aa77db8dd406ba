#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/kit/synth/Signal.h"
#include "engine/audio/AudioClip.h"

namespace content::sound {

/// The clip of a rendered sound; samples beyond ±1 are clipped.
std::shared_ptr<engine::AudioClip> toClip(std::string name, const kit::synth::Sound& sound);

/// Renders a sound; a builder may return a mono Signal, which plays centred.
using SoundBuilder = std::function<kit::synth::Sound()>;

/// Puts a synthesized clip behind a resource path: the first Resources<AudioClip>::load(path)
/// renders it and later loads share the cached clip. The clip is named after the last part of the
/// path ("Audios/Effect/coin_collect" gives "coin_collect"). A render that throws is logged once
/// and the path then loads as null.
void registerClip(const std::string& path, SoundBuilder render);

}  // namespace content::sound
