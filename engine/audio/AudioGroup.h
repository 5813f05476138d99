#pragma once

namespace pb {

// The mixer's buses. Music and SFX each have a volume in decibels ("MusicVolume",
// "SFXVolume") and feed Master, whose output goes through the low-pass filter ("CutoffFreq").
enum class AudioGroup { Master = 0, Music = 1, SFX = 2 };
constexpr int kAudioGroupCount = 3;

}  // namespace pb
