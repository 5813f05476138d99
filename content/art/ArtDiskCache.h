#pragma once
#include <memory>
#include <string>

namespace pb {
class AudioClip;
struct Sprite;
struct Texture;
}  // namespace pb

// The art of ArtCache kept on disk between runs, so a board that was set up once before starts
// without painting its pictures or synthesizing its sounds again. Only a speed-up: the game
// never needs it, and everything it reads is checked, so a missing, short, damaged or foreign
// file is simply made again.
//
// Files live in $XDG_CACHE_HOME/partyboard (or ~/.cache/partyboard), in a folder named after
// the content version: the program's build and the emoji font it paints with. A new build or
// font finds an empty folder and the old versions' folders are removed. Each item is one file,
// written to a temporary name and renamed into place, so a reader never sees half of one.
//
// Turned off by PB_ART_CACHE=off (the tests run so, and never touch the player's cache);
// PB_ART_CACHE_DIR names another folder for it. Safe to use from any thread.
class ArtDiskCache {
 public:
  // The folder in use, or empty when the cache is off (switched off, no home folder, or no
  // build id to version it by). Worked out once per run.
  static const std::string& Directory();
  // Points the cache at `directory` (empty: off) for the rest of the run; for tests.
  static void UseDirectory(const std::string& directory);
  // The folder the environment asks for, made now (and the other versions' folders removed);
  // empty when it says off or there is none. Directory() is this, worked out once.
  static std::string FolderFromEnvironment();

  // The item stored under `key`, or null when there is none that reads back whole.
  static std::shared_ptr<pb::Texture> LoadTexture(const std::string& key);
  static std::shared_ptr<pb::Sprite> LoadSprite(const std::string& key);
  static std::shared_ptr<pb::AudioClip> LoadClip(const std::string& key);
  // Stores `item` under `key`; a failure to write is silent (the cache is only a speed-up).
  static void Store(const std::string& key, const pb::Texture& item);
  static void Store(const std::string& key, const pb::Sprite& item);
  static void Store(const std::string& key, const pb::AudioClip& item);
};
