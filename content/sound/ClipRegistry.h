#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/kit/synth/Sequencer.h"
#include "content/kit/synth/Signal.h"
#include "engine/audio/AudioClip.h"

namespace content::sound {

/// The clip of a rendered sound; samples beyond ±1 are clipped.
std::shared_ptr<engine::AudioClip> toClip(std::string name, const kit::synth::Sound& sound);

/// Renders a sound; a builder may return a mono Signal, which plays centred.
using SoundBuilder = std::function<kit::synth::Sound()>;
/// Writes out a music loop (its notes only; rendering comes later).
using SongBuilder = std::function<kit::synth::Sequence()>;

/// Puts a synthesized clip behind a resource path: the first Resources<AudioClip>::load(path)
/// renders it (or reads what an earlier run of this content rendered from the disk cache) and
/// later loads share the cached clip. The clip is named after the last part of the path
/// ("Audios/Effect/coin_collect" gives "coin_collect"). A render that throws is logged once and
/// the path then loads as null.
void registerClip(const std::string& path, SoundBuilder render);

/// The same for a music loop, rendered at `peak`: loading it only writes out the notes, which
/// gives its length; the samples are rendered (or read from the disk cache) when first read, so
/// a run that never plays sound aloud never synthesizes its music. A render that throws is
/// logged and the loop plays as silence.
void registerLoop(const std::string& path, SongBuilder compose, double peak);

}  // namespace content::sound
