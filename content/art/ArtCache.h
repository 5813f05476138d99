#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "content/art/ArtDiskCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

// Art (pictures, textures, synthesized sounds) made once per run of the program and shared by every game and scene load of the run:
// the pictures, textures and materials the boards draw with are made on the CPU from fixed
// recipes, so a second game of `--games N` (or the same board set up again) finds them here
// instead of painting them again.
//
// Only art that nobody changes after it is made may be kept (sprites, their textures, sound
// clips); a key names the recipe and every argument that shapes the result, since sprites,
// textures and clips are also kept on disk for the next run (ArtDiskCache): a recipe whose
// result changes must change its key or the program. Safe to use from any thread.
class ArtCache {
 public:
  // The art under `key` made earlier in this run, or in an earlier run and kept on disk.
  template <class T>
  static std::shared_ptr<T> Find(const std::string& key) {
    {
      std::lock_guard<std::mutex> hold(Lock());
      auto it = Items().find(key);
      if (it != Items().end()) return std::static_pointer_cast<T>(it->second);
    }
    std::shared_ptr<T> stored = FromDisk<T>(key);
    if (!stored) return nullptr;
    std::lock_guard<std::mutex> hold(Lock());
    auto [it, fresh] = Items().try_emplace(key, stored);
    return std::static_pointer_cast<T>(it->second);
  }
  // Keeps `made` under `key` and hands it back (the first one kept when two threads race).
  template <class T>
  static std::shared_ptr<T> Keep(const std::string& key, std::shared_ptr<T> made) {
    bool fresh = false;
    std::shared_ptr<T> kept;
    {
      std::lock_guard<std::mutex> hold(Lock());
      auto [it, inserted] = Items().try_emplace(key, made);
      fresh = inserted;
      kept = std::static_pointer_cast<T>(it->second);
    }
    if (fresh && made) ToDisk(key, *made);
    return kept;
  }
  // The art kept under `key`, made by `make` (a shared_ptr<T>) the first time.
  template <class T, class Make>
  static std::shared_ptr<T> Made(const std::string& key, Make&& make) {
    if (auto kept = Find<T>(key)) return kept;
    return Keep<T>(key, make());
  }

 private:
  template <class T>
  static constexpr bool kOnDisk =
      std::is_same_v<T, pb::Texture> || std::is_same_v<T, pb::Sprite> || std::is_same_v<T, pb::AudioClip>;
  template <class T>
  static std::shared_ptr<T> FromDisk(const std::string& key) {
    if constexpr (std::is_same_v<T, pb::Texture>) return ArtDiskCache::LoadTexture(key);
    else if constexpr (std::is_same_v<T, pb::Sprite>) return ArtDiskCache::LoadSprite(key);
    else if constexpr (std::is_same_v<T, pb::AudioClip>) return ArtDiskCache::LoadClip(key);
    else return nullptr;
  }
  template <class T>
  static void ToDisk(const std::string& key, const T& made) {
    if constexpr (kOnDisk<T>) ArtDiskCache::Store(key, made);
  }
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::map<std::string, std::shared_ptr<void>>& Items() {
    static std::map<std::string, std::shared_ptr<void>> items;
    return items;
  }
};
