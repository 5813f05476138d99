#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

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
  struct Painting;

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
  // drawn may be handed out unpainted and painted on the workers (Later, SpriteLater,
  // TextureLater); the scope waits for the paintings handed out in it when it ends, painting
  // those no worker has begun itself, before anything draws the scene. Scopes may nest (on a
  // worker too); each waits for its own.
  class PaintingScope {
   public:
    PaintingScope() : outer_(Current()) { Current() = &paintings_; }
    ~PaintingScope() {
      Current() = outer_;
      for (const std::shared_ptr<Painting>& p : paintings_) p->RunIfFirst();
      for (const std::shared_ptr<Painting>& p : paintings_) p->Await();
    }
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;

   private:
    // The paintings handed out in this scope, and the scope it was opened in.
    std::vector<std::shared_ptr<Painting>> paintings_;
    std::vector<std::shared_ptr<Painting>>* outer_;
  };
  // True inside a PaintingScope on this thread.
  static bool Deferring() { return Current() != nullptr; }
  // Runs `paint` on the workers; the calling thread's PaintingScope waits for it. Outside one,
  // runs it at once.
  static void Later(std::function<void()> paint) {
    std::vector<std::shared_ptr<Painting>>* scope = Current();
    if (!scope) {
      paint();
      return;
    }
    auto painting = std::make_shared<Painting>();
    painting->paint = std::move(paint);
    Hand(painting);
  }
  // The sprite kept under `key`, made by `make` (as for Made) from a recipe whose sprite is
  // FromTexture(name, a texture `width` x `height` named `name`). Inside a PaintingScope it is
  // handed out at once and painted on a worker, so `make` must own what it uses (and take an
  // emoji face of its thread's own); only for sprites that nothing but drawing reads before the
  // scope ends. The sprite handed out is the one kept, and the one handed out again to whoever
  // asks before it is painted (whose scope then waits for it too).
  template <class Make>
  static std::shared_ptr<pb::Sprite> SpriteLater(const std::string& key, const std::string& name, int width,
                                                 int height, Make make) {
    if (std::shared_ptr<pb::Sprite> found = Find<pb::Sprite>(key)) return found;
    if (!Deferring()) return Made<pb::Sprite>(key, make);
    return HandOut<pb::Sprite>(
        key, [&] { return pb::Sprite::FromTexture(name, pb::Texture::Make(name, width, height)); }, std::move(make));
  }
  // The same for a texture `width` x `height` named `name` (a material's, say).
  template <class Make>
  static std::shared_ptr<pb::Texture> TextureLater(const std::string& key, const std::string& name, int width,
                                                   int height, Make make) {
    if (std::shared_ptr<pb::Texture> found = Find<pb::Texture>(key)) return found;
    if (!Deferring()) return Made<pb::Texture>(key, make);
    return HandOut<pb::Texture>(key, [&] { return pb::Texture::Make(name, width, height); }, std::move(make));
  }
  // Makes the texture of `key` into `target`, a texture handed out before it was painted (for
  // art whose key is only known once the pictures it is made of are painted): what `make`
  // makes is moved into it and `target` kept, or the one already kept is copied into it.
  template <class Make>
  static void MadeInto(const std::string& key, const std::shared_ptr<pb::Texture>& target, Make&& make) {
    auto kept = Made<pb::Texture>(key, [&]() -> std::shared_ptr<pb::Texture> {
      std::shared_ptr<pb::Texture> painted = make();
      if (!painted) return nullptr;
      Take(key, *target, *painted, true);
      return target;
    });
    if (kept && kept != target) Take(key, *target, *kept, false);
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
  // One picture handed to the workers by Later: whoever comes first paints it (a worker, or
  // the scope that waits for it).
  struct Painting {
    std::function<void()> paint;
    std::atomic<bool> begun{false};
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    void RunIfFirst() {
      if (begun.exchange(true)) return;
      try {
        paint();
      } catch (...) {
        // Like art made ahead: the scene then has the picture unpainted, as without the art.
      }
      {
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        paint = nullptr;
      }
      ended.notify_all();
    }
    void Await() {
      std::unique_lock<std::mutex> hold(lock);
      ended.wait(hold, [this] { return done; });
    }
  };
  // Hands out `blank()` for the art of `key` (or the one handed out already, not yet painted)
  // and gives its painting by `make` to the workers; the art handed out is the one kept.
  template <class T, class Blank, class Make>
  static std::shared_ptr<T> HandOut(const std::string& key, Blank&& blank, Make make) {
    std::shared_ptr<T> art;
    std::shared_ptr<Painting> painting;
    {
      // Asked for again before it is painted: the same art, and this scope waits for it too.
      std::lock_guard<std::mutex> hold(Lock());
      auto it = Pending().find(key);
      if (it != Pending().end()) {
        Current()->push_back(it->second.painting);
        return std::static_pointer_cast<T>(it->second.art);
      }
      art = blank();
      painting = std::make_shared<Painting>();
      Pending().emplace(key, PendingArt{art, painting});
    }
    painting->paint = [key, art, make = std::move(make)]() mutable {
      struct Unlist {
        const std::string& key;
        ~Unlist() {
          std::lock_guard<std::mutex> hold(Lock());
          Pending().erase(key);
        }
      } unlist{key};
      auto kept = Made<T>(key, [&]() -> std::shared_ptr<T> {
        std::shared_ptr<T> painted = make();
        if (!painted) return nullptr;
        Take(key, *art, *painted, true);
        return art;
      });
      if (kept && kept != art) Take(key, *art, *kept, false);
    };
    Hand(painting);
    return art;
  }
  // Gives a painting to the workers, and to this thread's scope to wait for.
  static void Hand(const std::shared_ptr<Painting>& painting) {
    Current()->push_back(painting);
    pb::WorkerPool::Shared().Post([painting] { painting->RunIfFirst(); });
  }
  // The art handed out by SpriteLater and TextureLater and not yet kept, by key.
  struct PendingArt {
    std::shared_ptr<void> art;
    std::shared_ptr<Painting> painting;
  };
  static std::map<std::string, PendingArt>& Pending() {
    static auto* pending = new std::map<std::string, PendingArt>();
    return *pending;
  }
  static std::vector<std::shared_ptr<Painting>>*& Current() {
    thread_local std::vector<std::shared_ptr<Painting>>* current = nullptr;
    return current;
  }
  // Fills a texture handed out unpainted with the painted one's pixels (moved when `take`).
  // The two must agree on all else, which the code that handed it out promised.
  static void Take(const std::string& key, pb::Texture& into, pb::Texture& from, bool take) {
    if (into.width != from.width || into.height != from.height || into.name != from.name ||
        from.pixels.size() != into.pixels.size()) {
      Mismatch(key, into.name + " " + std::to_string(into.width) + "x" + std::to_string(into.height),
               from.name + " " + std::to_string(from.width) + "x" + std::to_string(from.height));
      return;
    }
    into.filterLinear = from.filterLinear;
    into.repeat = from.repeat;
    into.version = from.version;
    if (take) into.pixels = std::move(from.pixels);
    else into.pixels = from.pixels;
  }
  static void Take(const std::string& key, pb::Sprite& into, pb::Sprite& from, bool take) {
    if (into.name != from.name || into.rect.x != from.rect.x || into.rect.y != from.rect.y ||
        into.rect.width != from.rect.width || into.rect.height != from.rect.height || into.pivot.x != from.pivot.x ||
        into.pivot.y != from.pivot.y || into.pixelsPerUnit != from.pixelsPerUnit || into.border != from.border ||
        !from.texture) {
      Mismatch(key, "sprite " + into.name, "sprite " + from.name);
      return;
    }
    Take(key, *into.texture, *from.texture, take);
  }
  // A recipe that painted something else than was handed out for it: a fault of the program,
  // said loudly; the picture stays unpainted.
  static void Mismatch(const std::string& key, const std::string& handedOut, const std::string& painted) {
    std::fprintf(stderr, "partyboard: the art '%s' was handed out as %s but painted as %s\n", key.c_str(),
                 handedOut.c_str(), painted.c_str());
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
