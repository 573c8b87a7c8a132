#pragma once
// The game's sounds, made by the game itself: the seven effects and the
// music loop as mono samples in -1..1 at a given rate. Every audio backend
// plays these.
#include <vector>

namespace akk {

inline constexpr int kSynthesizedEffects = 7;

// An effect by the number the game plays it with; empty for unknown numbers.
std::vector<float> SynthesizeEffect(int clip, int rate);
// Eight seconds of calm factory music: a chord pad, a bass and a plucked
// pattern over C, A minor, F and G; it loops without a seam.
std::vector<float> SynthesizeMusicLoop(int rate);

} // namespace akk
