/*
 * Keeps finished textures, sprites and sound clips in files, one per key, so that a later run can
 * read them back instead of making them again. A Store call lays the item out in a Writer's
 * buffer, which WriteFile puts under the name PathFor derives from the key; a Load call has Open
 * check the file's header and then takes the fields out of a Reader in the same order. A file that
 * is absent, damaged or made for another key gives a null pointer. Both directions go through
 * ArtDiskCache::Directory, chosen once under a lock, and an empty directory means that nothing is
 * read or written.
 */
#include "content/art/ArtDiskCache.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/SystemFonts.h"

namespace {

namespace fs = std::filesystem;

// Bumped when the layout of the files below changes.
constexpr char kMagic[8] = {'P', 'B', 'A', 'R', 'T', '0', '0', '2'};
// The value is written into each file's header, so a file of one kind is refused when another kind
// is asked for.
enum Kind : std::uint32_t { kTexture = 1, kSprite = 2, kClip = 3 };
// Nothing the game makes comes near this; a larger file is not one of ours.
constexpr std::uintmax_t kLargestFile = 64u << 20;
// Four characters long, which the name length check in OpenVersionFolder counts on.
constexpr const char* kVersionPrefix = "art-";

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The result has 16 digits whatever the value, zeros in front: 0x2a gives "000000000000002a". The
// clean-up in OpenVersionFolder recognises folders by that fixed length.
std::string Hex(std::uint64_t value) {
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 15];
  return out;
}

// The GNU build id of the program itself: any change to the code that paints the art gives a
// new one. Empty when the program was linked without one.
std::string ProgramBuildId() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) -> int {
        // The first object reported is the program.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          // The notes are read from the program's own mapped memory: the load address plus the
          // segment's offset, with no file opened.
          const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
          const unsigned char* end = at + ph.p_memsz;
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to a multiple of 4 bytes, so a length of 5 takes
            // up 8 and a length of 20 stays 20.
            const unsigned char* desc = name + ((note->n_namesz + 3u) & ~3u);
            const unsigned char* next = desc + ((note->n_descsz + 3u) & ~3u);
            if (next > end) break;
            // The length 4 counts the zero that ends "GNU", and the comparison covers it too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              // The id is raw bytes and may hold zeros, so its length is passed along.
              static_cast<std::string*>(out)->assign(reinterpret_cast<const char*>(desc), note->n_descsz);
              return 1;
            }
            at = next;
          }
        }
        // A non-zero result ends the walk after the program itself; otherwise a shared library's
        // id could be taken for a program that has none.
        return 1;
      },
      &id);
  return id;
}

// What the art depends on besides the code: the emoji font's file.
std::string FontIdentity() {
  // Path, size and modification time stand for the font's contents, so a replaced font leads to
  // another version folder, as does one installed where there was none.
  struct stat st {};
  const char* path = pb::SystemFontPath(pb::SystemFont::Emoji);
  if (stat(path, &st) != 0) return "none";
  return std::string(path) + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// The first usable setting wins. The program's own variable is taken as it stands, while the other
// two count only when they are absolute paths; with none of them the result is empty and the cache
// stays off.
std::string BaseDirectory() {
  if (const char* own = std::getenv("PB_ART_CACHE_DIR"); own && *own) return own;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/partyboard";
  if (const char* home = std::getenv("HOME"); home && *home && home[0] == '/') return std::string(home) + "/.cache/partyboard";
  return {};
}

// The versioned folder, made if need be; the folders of other versions are removed with it.
std::string OpenVersionFolder(const std::string& base) {
  // Without a build id a changed recipe could not be told from the old one, so nothing is kept on
  // disk then.
  const std::string build = ProgramBuildId();
  if (base.empty() || build.empty()) return {};
  const std::string version = build + "|" + FontIdentity();
  const fs::path folder = fs::path(base) / (kVersionPrefix + Hex(Fnv1a(version.data(), version.size())));
  std::error_code ec;
  // A folder that is already there ends the work here, so old versions are cleared only when a new
  // version's folder is first made.
  if (fs::is_directory(folder, ec)) return folder.string();
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return {};
  // Only folders named as ours are removed, and nothing outside the cache's own folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    // A folder of ours has a name of exactly 20 characters, the prefix and 16 hex digits.
    if (entry.path() == folder || name.rfind(kVersionPrefix, 0) != 0 || name.size() != 4 + 16) continue;
    // is_directory follows links, so a link to a folder has to be ruled out separately.
    if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    fs::remove_all(entry.path(), ec);
  }
  return folder.string();
}

// Never destroyed: art made ahead on a worker may still be stored while the program exits.
std::mutex& DirectoryLock() {
  static auto* lock = new std::mutex();
  return *lock;
}
// A flag of its own is needed because an empty directory is a valid choice, meaning off.
bool& DirectoryChosen() {
  static bool chosen = false;
  return chosen;
}
std::string& ChosenDirectory() {
  static auto* directory = new std::string();
  return *directory;
}

// Takes DirectoryLock through Directory, so it must not be called with that lock held. Two keys
// with the same hash share a file; Open tells them apart by the full key.
std::string PathFor(const std::string& key) {
  const std::string& folder = ArtDiskCache::Directory();
  if (folder.empty()) return {};
  return folder + "/" + Hex(Fnv1a(key.data(), key.size())) + ".art";
}

// ---- writing -------------------------------------------------------------------------------

struct Writer {
  // Fields are appended one by one without padding, in the machine's own byte order. Any change of
  // order or width here has to be matched in Reader.
  std::vector<unsigned char> bytes;
  void Raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  void U32(std::uint32_t v) { Raw(&v, sizeof v); }
  void I32(std::int32_t v) { Raw(&v, sizeof v); }
  void U64(std::uint64_t v) { Raw(&v, sizeof v); }
  void F32(float v) { Raw(&v, sizeof v); }
  void Text(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  void Header(Kind kind, const std::string& key) {
    Raw(kMagic, sizeof kMagic);
    U32(kind);
    Text(key);
  }
  void TexturePart(const pb::Texture& t) {
    Text(t.name);
    I32(t.width);
    I32(t.height);
    // Bit 0 is linear filtering and bit 1 is repeat, so a texture with both stores 3.
    U32((t.filterLinear ? 1u : 0u) | (t.repeat ? 2u : 0u));
    U64(t.pixels.size());
    Raw(t.pixels.data(), t.pixels.size());
  }
};

void WriteFile(const std::string& key, const Writer& w) {
  const std::string path = PathFor(key);
  if (path.empty()) return;
  static std::atomic<unsigned> serial{0};
  // The process id and the serial keep writers in other processes and threads from sharing a
  // temporary file.
  const std::string temporary = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
    // Closed before the check, since buffered bytes may only fail to reach the disk at this point.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return;
    }
  }
  // The rename stays within one folder and replaces the target in one step, so a reader finds the
  // earlier file or the whole new one, never half of one.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
}

// ---- reading -------------------------------------------------------------------------------

struct Reader {
  std::vector<unsigned char> bytes;
  std::size_t at = 0;
  // Once false it stays false and later number reads give 0, so a caller may read many fields and
  // check once at the end.
  bool ok = true;
  bool Raw(void* out, std::size_t size) {
    // `at` never passes the end of `bytes`, so the subtraction cannot wrap.
    if (!ok || size > bytes.size() - at) return ok = false;
    std::memcpy(out, bytes.data() + at, size);
    at += size;
    return true;
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::int32_t I32() {
    std::int32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  float F32() {
    float v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::string Text() {
    std::uint32_t size = U32();
    // The stored length is checked against what is left before any string of that size is made.
    if (!ok || size > bytes.size() - at) {
      ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes.data() + at), size);
    at += size;
    return s;
  }
  // Bytes left over count as damage too, not only missing ones.
  bool done() const { return ok && at == bytes.size(); }

  std::shared_ptr<pb::Texture> TexturePart() {
    std::string name = Text();
    std::int32_t width = I32(), height = I32();
    std::uint32_t flags = U32();
    std::uint64_t size = U64();
    // The pixel count must follow from the sides, four bytes a pixel: 64 by 32 needs 8192. With
    // the sides limited first and the size held to what the file still has, the resize below
    // cannot be driven to a huge allocation.
    if (!ok || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        size != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u || size > bytes.size() - at) {
      ok = false;
      return nullptr;
    }
    auto t = std::make_shared<pb::Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->filterLinear = (flags & 1u) != 0;
    t->repeat = (flags & 2u) != 0;
    t->pixels.resize(static_cast<std::size_t>(size));
    Raw(t->pixels.data(), t->pixels.size());
    return ok ? t : nullptr;
  }
};

// The file under `key` when it is whole, of `kind` and made for exactly this key.
bool Open(const std::string& key, Kind kind, Reader& r) {
  const std::string path = PathFor(key);
  if (path.empty()) return false;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestFile || !fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  r.bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(r.bytes.data()), static_cast<std::streamsize>(size));
  // Catches a file that became shorter after its size was taken.
  if (in.gcount() != static_cast<std::streamsize>(size)) return false;
  char magic[sizeof kMagic];
  r.Raw(magic, sizeof magic);
  if (!r.ok || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
  if (r.U32() != kind) return false;
  // The full key settles hash collisions: another key's file counts as absent. On success the
  // reader stands at the first field after the header.
  return r.Text() == key && r.ok;
}

}  // namespace

// The environment is looked at on the first call only, and not at all when UseDirectory came
// earlier.
const std::string& ArtDiskCache::Directory() {
  std::lock_guard<std::mutex> hold(DirectoryLock());
  if (!DirectoryChosen()) {
    DirectoryChosen() = true;
    ChosenDirectory() = FolderFromEnvironment();
  }
  return ChosenDirectory();
}

std::string ArtDiskCache::FolderFromEnvironment() {
  const char* setting = std::getenv("PB_ART_CACHE");
  const bool off = setting && (std::strcmp(setting, "off") == 0 || std::strcmp(setting, "0") == 0);
  return off ? std::string() : OpenVersionFolder(BaseDirectory());
}

// The directory is used as given, with no version folder added and none created; an empty one
// turns the cache off.
void ArtDiskCache::UseDirectory(const std::string& directory) {
  std::lock_guard<std::mutex> hold(DirectoryLock());
  DirectoryChosen() = true;
  ChosenDirectory() = directory;
}

std::shared_ptr<pb::Texture> ArtDiskCache::LoadTexture(const std::string& key) {
  Reader r;
  if (!Open(key, kTexture, r)) return nullptr;
  auto t = r.TexturePart();
  return r.done() ? t : nullptr;
}

std::shared_ptr<pb::Sprite> ArtDiskCache::LoadSprite(const std::string& key) {
  Reader r;
  if (!Open(key, kSprite, r)) return nullptr;
  auto s = std::make_shared<pb::Sprite>();
  s->name = r.Text();
  // Braced initialisers are evaluated from left to right, so these reads follow the order in which
  // Store wrote the values.
  s->rect = {r.F32(), r.F32(), r.F32(), r.F32()};
  s->pivot = {r.F32(), r.F32()};
  s->pixelsPerUnit = r.F32();
  s->border = r.F32();
  const bool textured = r.U32() != 0;
  if (textured) s->texture = r.TexturePart();
  // A sprite stored without a texture is valid; one whose texture was announced but could not be
  // read is not.
  return r.done() && (!textured || s->texture) ? s : nullptr;
}

std::shared_ptr<pb::AudioClip> ArtDiskCache::LoadClip(const std::string& key) {
  Reader r;
  if (!Open(key, kClip, r)) return nullptr;
  std::string name = r.Text();
  std::int32_t channels = r.I32(), rate = r.I32();
  float scale = r.F32();
  std::uint64_t count = r.U64();
  // The division comes first because count times 2 could wrap: a count of 2^63 would give 0 and
  // pass the second test on an exhausted file.
  if (!r.ok || count > (r.bytes.size() - r.at) / sizeof(std::int16_t) ||
      count * sizeof(std::int16_t) != r.bytes.size() - r.at)
    return nullptr;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  r.Raw(samples.data(), samples.size() * sizeof(std::int16_t));
  if (!r.done()) return nullptr;
  // Channels, rate, scale and sample count are checked again here.
  return pb::AudioClip::FromPcm16(std::move(name), std::move(samples), scale, channels, rate);
}

void ArtDiskCache::Store(const std::string& key, const pb::Texture& item) {
  // Pixels that do not match the sides would be refused by Reader::TexturePart, so such a texture
  // is not written at all.
  if (Directory().empty() || item.pixels.size() != static_cast<std::size_t>(item.width) * item.height * 4u) return;
  Writer w;
  w.Header(kTexture, key);
  w.TexturePart(item);
  WriteFile(key, w);
}

void ArtDiskCache::Store(const std::string& key, const pb::Sprite& item) {
  if (Directory().empty()) return;
  const pb::Texture* t = item.texture.get();
  if (t && t->pixels.size() != static_cast<std::size_t>(t->width) * t->height * 4u) return;
  Writer w;
  w.Header(kSprite, key);
  w.Text(item.name);
  for (float v : {item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.pivot.x, item.pivot.y,
                  item.pixelsPerUnit, item.border})
    w.F32(v);
  // Tells LoadSprite whether a texture part follows.
  w.U32(t ? 1u : 0u);
  if (t) w.TexturePart(*t);
  WriteFile(key, w);
}

void ArtDiskCache::Store(const std::string& key, const pb::AudioClip& item) {
  if (Directory().empty()) return;
  Writer w;
  w.Header(kClip, key);
  w.Text(item.name());
  w.I32(item.channels());
  w.I32(item.sampleRate());
  w.F32(item.pcmScale());
  w.U64(item.pcm().size());
  // The samples come last and fill the rest of the file, which LoadClip checks against the count.
  w.Raw(item.pcm().data(), item.pcm().size() * sizeof(std::int16_t));
  WriteFile(key, w);
}
