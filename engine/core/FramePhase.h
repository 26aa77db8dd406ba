#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// The places of a frame, in the order they run. The engine does its own work (scene swap,
/// behaviour hooks, routines, destroys) at the head of its phases; every subsystem registers
/// into its own phase, so the order never depends on which system happened to be used first.
/// Within one phase, callbacks run in the order they were registered.
enum class FramePhase : unsigned char {
    Platform,      // the platform's own events: foregrounds taking or giving back the screen, ad
                   //   network deliveries; it runs in every frame, also while the game's frames
                   //   are suspended (then nothing after it runs)
    Input,         // queued pointer events reach Input and its listeners
    Hover,         // the UI learns what the pointer is over now
    SceneSwap,     // pending scene loads replace the loaded scene
    StepStart,     // the four fixed phases repeat for every fixed step due this frame: where
                   //   moving bodies stand before the step's code moves them
    FixedUpdate,   //   behaviours' FixedUpdate
    Physics,       //   the physics step
    Contacts,      //   contact and trigger callbacks of that step
    Update,        // Start where due, then Update
    Routines,      // routines whose wait is over
    Tweens,        // tweens advance by the frame's delta
    LateUpdate,
    Skeletons,     // skeleton animations advance by the frame's delta
    Audio,         // the mixer forgets sounds that have ended
    Render,        // moving bodies are drawn between their last two fixed steps
    EndOfFrame,    // routines waiting for the end of the frame
    Destroys,      // deferred destroys take effect
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Destroys) + 1;

/// The phases of one fixed step, first and last.
inline constexpr FramePhase kFirstFixedPhase = FramePhase::StepStart;
inline constexpr FramePhase kLastFixedPhase = FramePhase::Contacts;

/// Each phase's name, for logs and tests.
inline constexpr std::array<std::string_view, kFramePhaseCount> kFramePhaseNames = {
    "Platform", "Input",  "Hover",      "SceneSwap", "StepStart", "FixedUpdate", "Physics",    "Contacts", "Update",
    "Routines", "Tweens", "LateUpdate", "Skeletons", "Audio",     "Render",      "EndOfFrame", "Destroys",
};

constexpr std::string_view phaseName(FramePhase phase) { return kFramePhaseNames[static_cast<std::size_t>(phase)]; }

}  // namespace engine
