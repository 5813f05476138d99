#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Art (pictures, textures, synthesized sounds) made once per run of the program and shared by every game and scene load of the run:
// the pictures, textures and materials the boards draw with are made on the CPU from fixed
// recipes, so a second game of `--games N` (or the same board set up again) finds them here
// instead of painting them again.
//
// Only art that nobody changes after it is made may be kept (sprites, their textures, sound
// clips); a key names the recipe and every argument that shapes the result.
// Safe to use from any thread.
class ArtCache {
 public:
  template <class T>
  static std::shared_ptr<T> Find(const std::string& key) {
    std::lock_guard<std::mutex> hold(Lock());
    auto it = Items().find(key);
    return it == Items().end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // Keeps `made` under `key` and hands it back (the first one kept when two threads race).
  template <class T>
  static std::shared_ptr<T> Keep(const std::string& key, std::shared_ptr<T> made) {
    std::lock_guard<std::mutex> hold(Lock());
    auto [it, fresh] = Items().try_emplace(key, made);
    return std::static_pointer_cast<T>(it->second);
  }
  // The art kept under `key`, made by `make` (a shared_ptr<T>) the first time.
  template <class T, class Make>
  static std::shared_ptr<T> Made(const std::string& key, Make&& make) {
    if (auto kept = Find<T>(key)) return kept;
    return Keep<T>(key, make());
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::map<std::string, std::shared_ptr<void>>& Items() {
    static std::map<std::string, std::shared_ptr<void>> items;
    return items;
  }
};
