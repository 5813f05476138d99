// A seeded mutation fuzzer for the game's file readers: the board layout reader and checker,
// the preference store's reader and the WAV reader. It starts from the files the game ships,
// mutates them (bit flips, byte runs, cuts, splices, numbers swapped for extreme ones) and
// feeds every mutant to its reader. Each input must load or be refused with a message, within
// a second of processor time; crashes and out-of-bounds reads are the sanitizers' to catch (the asan build
// runs this too). A seed replays a run exactly.
//
//   fuzz_readers <layout|prefs|wav> <seconds> <seed> <content directory>
//   fuzz_readers <layout|prefs|wav> replay <file>      feeds one kept input again
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/board/BoardLayout.h"

namespace fs = std::filesystem;

namespace {

// Processor time of this thread: a busy machine must not make a quick input look slow.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> Corpus(const std::string& reader, const fs::path& content) {
  std::vector<std::string> corpus;
  if (reader == "layout") {
    for (const auto& entry : fs::directory_iterator(content / "boards"))
      if (entry.path().extension() == ".txt") corpus.push_back(ReadAll(entry.path()));
  } else if (reader == "wav") {
    for (const auto& entry : fs::recursive_directory_iterator(content / "sound"))
      if (entry.path().extension() == ".wav") corpus.push_back(ReadAll(entry.path()));
  } else {
    corpus.push_back("partyboard-preferences 1\nMusicVolume -80\nSFXVolume 0\nend\n");
    corpus.push_back("partyboard-preferences 1\nend\n");
  }
  return corpus;
}

// Numbers that have broken readers before: huge, tiny, negative, not finite, off by one.
const char* const kExtremes[] = {"0", "-1", "1e39", "-1e39", "3.4e38", "nan", "inf", "-inf", "200001", "2147483648",
                                 "-2147483649", "0.0000001", "99999999999999999999", "1e-45", "7", "6", "200"};

std::string Mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
  const int rounds = 1 + static_cast<int>(rng() % 4);
  for (int round = 0; round < rounds; ++round) {
    switch (rng() % 8) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << (rng() % 8));
        break;
      case 1:  // overwrite a run with random bytes
        for (std::size_t i = pick(s.size()), n = 1 + rng() % 16; n-- && i < s.size(); ++i)
          s[i] = static_cast<char>(rng());
        break;
      case 2:  // cut a piece out
        if (!s.empty()) {
          std::size_t at = pick(s.size());
          s.erase(at, 1 + rng() % std::min<std::size_t>(s.size() - at, 64));
        }
        break;
      case 3:  // repeat a piece
        if (!s.empty()) {
          std::size_t at = pick(s.size()), n = 1 + rng() % std::min<std::size_t>(s.size() - at, 256);
          s.insert(at, s.substr(at, n));
        }
        break;
      case 4: {  // splice in part of another input
        const std::string& other = corpus[pick(corpus.size())];
        if (!other.empty()) {
          std::size_t from = pick(other.size());
          s.insert(pick(s.size() + 1), other.substr(from, 1 + rng() % 128));
        }
        break;
      }
      case 5: {  // swap a number for an extreme one
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < s.size(); ++i)
          if ((s[i] >= '0' && s[i] <= '9') && (i == 0 || !(s[i - 1] >= '0' && s[i - 1] <= '9'))) starts.push_back(i);
        if (starts.empty()) break;
        std::size_t at = starts[pick(starts.size())], end = at;
        while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.')) ++end;
        s.replace(at, end - at, kExtremes[pick(std::size(kExtremes))]);
        break;
      }
      case 6:  // truncate
        s.resize(pick(s.size() + 1));
        break;
      default:  // a line of many copies (long lines, many tiles)
        if (!s.empty()) {
          std::size_t at = pick(s.size()), n = 1 + rng() % 32;
          std::string word = s.substr(at, n);
          std::string many;
          for (int i = 0; i < 1 + static_cast<int>(rng() % 2000); ++i) many += word;
          s.insert(at, many);
        }
        break;
    }
    if (s.size() > (1u << 20)) s.resize(1u << 20);
  }
  return s;
}

// Returns false (and says why) when the reader neither loaded nor refused with a message.
bool Feed(const std::string& reader, const std::string& input, const fs::path& scratch) {
  if (reader == "layout") {
    BoardLayoutResult r = BoardLayout::Parse(input, "fuzz.txt");
    if (!r && r.reason.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      return false;
    }
    return true;
  }
  if (reader == "wav") {
    pb::AudioClipResult r = pb::AudioClip::FromWavBytes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), "fuzz.wav");
    if (!r && r.error.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      return false;
    }
    return true;
  }
  {
    std::ofstream out(scratch / "preferences.txt", std::ios::binary | std::ios::trunc);
    out << input;
  }
  pb::PreferenceStore store;
  store.Open(scratch.string(), [](const std::string&) {});
  (void)store.GetFloat("MusicVolume");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[2]) == "replay") {
    const fs::path scratch = fs::temp_directory_path() / ("partyboard-fuzz-replay-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const double before = CpuSeconds();
    const bool ok = Feed(argv[1], ReadAll(argv[3]), scratch);
    const double took = CpuSeconds() - before;
    fs::remove_all(scratch);
    std::printf("replay %s: %s in %.3f s\n", argv[3], ok ? "loaded or refused" : "neither loaded nor refused", took);
    return ok && took <= 1.0 ? 0 : 1;
  }
  if (argc != 5) {
    std::fprintf(stderr, "usage: fuzz_readers <layout|prefs|wav> <seconds> <seed> <content directory>\n");
    return 2;
  }
  const std::string reader = argv[1];
  const double seconds = std::atof(argv[2]);
  const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  const fs::path content = argv[4];
  std::vector<std::string> corpus = Corpus(reader, content);
  if (corpus.empty()) {
    std::fprintf(stderr, "fuzz_readers: nothing to start from under %s\n", content.c_str());
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() / ("partyboard-fuzz-" + std::to_string(::getpid()) + "-" + reader);
  fs::create_directories(scratch);
  std::mt19937_64 rng(seed);
  const auto start = std::chrono::steady_clock::now();
  long long executions = 0;
  int failures = 0;
  double slowest = 0.0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    std::string input = Mutate(corpus[static_cast<std::size_t>(rng() % corpus.size())], corpus, rng);
    const double before = CpuSeconds();
    const bool ok = Feed(reader, input, scratch);
    const double took = CpuSeconds() - before;
    slowest = std::max(slowest, took);
    ++executions;
    if (!ok || took > 1.0) {
      ++failures;
      const fs::path keep = fs::temp_directory_path() / ("partyboard-fuzz-failure-" + reader + "-" + std::to_string(executions));
      std::ofstream(keep, std::ios::binary) << input;
      std::fprintf(stderr, "fuzz_readers: %s input %lld %s (kept as %s)\n", reader.c_str(), executions,
                   ok ? "took over a second" : "was neither loaded nor refused", keep.c_str());
    }
    // Inputs that loaded join the corpus now and then, so later mutants go deeper.
    if (ok && rng() % 64 == 0 && corpus.size() < 256) corpus.push_back(input);
  }
  fs::remove_all(scratch);
  std::printf("fuzz %s: %lld executions in %.0f s, %d failures, slowest input %.3f s, seed %llu\n", reader.c_str(),
              executions, seconds, failures, slowest, static_cast<unsigned long long>(seed));
  return failures == 0 ? 0 : 1;
}
