#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>

#include "content/art/ArtDiskCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/WorkerPool.h"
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
// result changes must change its key or the program. Safe to use from any thread: art may be
// made ahead on the program's workers (Ahead) while a scene is built, and a scene that asks
// for art another thread is making waits for that one instead of making it twice.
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
    NotePicture<T>(key);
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
      NotePicture<T>(key);
      fresh = inserted;
      kept = std::static_pointer_cast<T>(it->second);
    }
    if (fresh && made) ToDisk(key, *made);
    return kept;
  }
  // The art kept under `key`, made by `make` (a shared_ptr<T>) the first time. While one
  // thread makes (or reads from disk) the art of a key, others asking for it wait for it.
  template <class T, class Make>
  static std::shared_ptr<T> Made(const std::string& key, Make&& make) {
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(Lock());
        auto it = Items().find(key);
        if (it != Items().end()) return std::static_pointer_cast<T>(it->second);
        if (Claimed().count(key)) {
          // Another thread is on it; when it ends, look again (a failed maker leaves the key
          // unclaimed and unkept, and this thread then makes it).
          Ended().wait(hold, [&] { return !Claimed().count(key); });
          continue;
        }
        Claimed().insert(key);
      }
      Claim claim{key};
      std::shared_ptr<T> made = FromDisk<T>(key);
      const bool stored = made != nullptr;
      if (!made) made = make();
      std::shared_ptr<T> kept;
      {
        std::lock_guard<std::mutex> hold(Lock());
        kept = std::static_pointer_cast<T>(Items().try_emplace(key, made).first->second);
        NotePicture<T>(key);
      }
      if (!stored && made) ToDisk(key, *made);
      return kept;
    }
  }
  // Runs `recipe` (a call of art functions that keep their art here) on the program's
  // workers (WorkerPool::Shared), for a scene that will ask for that art soon: by then it is
  // kept, or being made and waited for. The recipe must touch nothing but its own data and
  // what it only reads.
  static void Ahead(std::function<void()> recipe) { pb::WorkerPool::Shared().Post(std::move(recipe)); }
  // While one lives on a thread (a scene's build), art that nothing reads until the scene is
  // drawn may be handed out unpainted and painted on the workers (Later); the scope waits for
  // all of it when it ends, before anything draws the scene. Scopes may nest.
  class PaintingScope {
   public:
    PaintingScope() { ++Depth(); }
    ~PaintingScope() {
      if (--Depth() == 0) AwaitLater();
    }
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;
  };
  // True inside a PaintingScope on this thread.
  static bool Deferring() { return Depth() > 0; }
  // Runs `paint` on the workers; the calling thread's PaintingScope waits for it. Outside one,
  // runs it at once.
  static void Later(std::function<void()> paint) {
    if (!Deferring()) {
      paint();
      return;
    }
    {
      std::lock_guard<std::mutex> hold(Lock());
      ++Outstanding();
    }
    pb::WorkerPool::Shared().Post([paint = std::move(paint)] {
      struct Done {
        ~Done() {
          {
            std::lock_guard<std::mutex> hold(Lock());
            --Outstanding();
          }
          Ended().notify_all();
        }
      } done;
      paint();
    });
  }
  // Lets go of the pictures (textures, sprites) that nothing outside the cache holds, for
  // when a scene has gone: its pictures, and their copies in the GL driver, would otherwise
  // stay for the whole run (the menu's while every board of the run is played). The disk
  // keeps them, so one asked for again is read back (or made again with the disk cache
  // off). Sounds are kept: the next scene plays them without asking the cache first.
  // Returns how many went.
  static int ForgetUnusedPictures() {
    std::lock_guard<std::mutex> hold(Lock());
    int forgotten = 0;
    for (auto key = Pictures().begin(); key != Pictures().end();) {
      auto item = Items().find(*key);
      if (item != Items().end() && item->second.use_count() > 1) {
        ++key;
        continue;
      }
      if (item != Items().end()) {
        Items().erase(item);
        ++forgotten;
      }
      key = Pictures().erase(key);
    }
    return forgotten;
  }
  // Forgets the art made in this run (the disk's is kept); for tests that make art again.
  static void ForgetAll() {
    std::lock_guard<std::mutex> hold(Lock());
    Items().clear();
    Pictures().clear();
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
  // Unclaims a key when its maker is done with it, or gave up by an exception.
  struct Claim {
    const std::string& key;
    ~Claim() {
      {
        std::lock_guard<std::mutex> hold(Lock());
        Claimed().erase(key);
      }
      Ended().notify_all();
    }
  };
  // Never destroyed, like the workers that use them: art made ahead may still be in the works
  // while the program's statics are torn down at its exit.
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
  static int& Outstanding() {
    static int outstanding = 0;
    return outstanding;
  }
  // Every painting handed to the workers by Later, of any scope: scenes are built one at a
  // time, so waiting for all is waiting for one's own.
  static void AwaitLater() {
    std::unique_lock<std::mutex> hold(Lock());
    Ended().wait(hold, [] { return Outstanding() == 0; });
  }
  static std::set<std::string>& Claimed() {
    static auto* claimed = new std::set<std::string>();
    return *claimed;
  }
  static std::condition_variable& Ended() {
    static auto* ended = new std::condition_variable();
    return *ended;
  }
  static std::mutex& Lock() {
    static auto* lock = new std::mutex();
    return *lock;
  }
  // The keys of Items() that hold pictures (ForgetUnusedPictures); under Lock().
  static std::set<std::string>& Pictures() {
    static auto* pictures = new std::set<std::string>();
    return *pictures;
  }
  template <class T>
  static void NotePicture(const std::string& key) {
    if constexpr (std::is_same_v<T, pb::Texture> || std::is_same_v<T, pb::Sprite>) Pictures().insert(key);
  }
  static std::map<std::string, std::shared_ptr<void>>& Items() {
    static auto* items = new std::map<std::string, std::shared_ptr<void>>();
    return *items;
  }
};
