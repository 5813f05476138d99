// The die in every board's real tray is fair and has no memory: thrown the way players throw it
// (taps on the board and on the die itself, through the die manager), each throw starting where
// the last one came to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/GameRunner.h"
#include "content/scenes/FloorIsLavaScene.h"
#include "content/scenes/HairSalonScene.h"
#include "content/scenes/LostMermaidScene.h"
#include "content/scenes/PirateIslandScene.h"
#include "content/scenes/StickerPoxScene.h"
#include "engine/camera/Camera.h"
#include "engine/core/Harness.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/die/DieManager.h"

using namespace pb;

namespace {

// 0.1% points of chi-square: 5 degrees of freedom (six faces) and 25 (a 6 x 6 table).
constexpr double kFaceLimit = 20.5;
constexpr double kTableLimit = 52.6;

// How close the die's centre may come to the tray's floor and inner walls: half its size, less
// a few centimetres of contact.
constexpr float kDieClearance = 0.4f;

using Faces = std::array<int, 6>;
using Table = std::array<Faces, 6>;

double FaceChiSquare(const Faces& counts) {
  double total = 0.0;
  for (int c : counts) total += c;
  const double expected = total / 6.0;
  double chi = 0.0;
  for (int c : counts) chi += (c - expected) * (c - expected) / expected;
  return chi;
}

// Chi-square of independence of the row (previous face) and column (next face).
double IndependenceChiSquare(const Table& table) {
  Faces rows{}, columns{};
  double total = 0.0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      rows[static_cast<size_t>(r)] += table[static_cast<size_t>(r)][static_cast<size_t>(c)];
      columns[static_cast<size_t>(c)] += table[static_cast<size_t>(r)][static_cast<size_t>(c)];
      total += table[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
  double chi = 0.0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      double e = rows[static_cast<size_t>(r)] * columns[static_cast<size_t>(c)] / total;
      double d = table[static_cast<size_t>(r)][static_cast<size_t>(c)] - e;
      if (e > 0.0) chi += d * d / e;
    }
  return chi;
}

struct PairStats {
  Table table{};
  int pairs = 0;
  int same = 0;
  void Add(int previous, int next) {
    ++table[static_cast<size_t>(previous - 1)][static_cast<size_t>(next - 1)];
    ++pairs;
    if (previous == next) ++same;
  }
  double sameRate() const { return pairs > 0 ? static_cast<double>(same) / pairs : 0.0; }
};

std::string Describe(const Faces& f) {
  char text[96];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d", f[0], f[1], f[2], f[3], f[4], f[5]);
  return text;
}

// A fresh board with the die lying in its tray, and a player who taps the screen to throw.
// No turns are played: the reader reads the face and sends the die home, and the player
// re-arms the die manager as the turn sequencer would at the end of a turn.
class TrayPlayer {
 public:
  TrayPlayer(const char* board, const BoardTheme& theme, std::uint64_t seed)
      : h_(seed, Time::kFixedDeltaTime), aim_(seed * 7919 + 13) {
    GameRunner::RegisterScenes(h_.runtime());
    GameRunner::MakeSettingsRecord(h_.runtime(), 2);
    h_->scenes().LoadNow(board);
    thrower_ = AddRandomForce::Instance(h_.runtime());
    if (thrower_ && thrower_->diceScript) {
      builtPosition_ = thrower_->diceScript->transform().position();
      builtRotation_ = thrower_->diceScript->transform().rotation();
    }
    h_.Frames(2);
    dice_ = h_->FindObjectOfType<DieManager>();
    tray_ = h_->Find("Dice Tray");
    if (thrower_ && thrower_->diceScript) thrower_->diceScript->pseudoTurnManager = nullptr;
    trayHalf_ = {theme.trayInnerSize.x * 0.5f, theme.trayInnerSize.y * 0.5f};
    // Some boards open by raising the die into its tray (the salon's dice block): the player
    // throws once it is there.
    if (ready())
      h_.StepUntil(
          [&] {
            return thrower_->diceScript->transform().position().y - tray_->transform().position().y > kDieClearance;
          },
          15.0f);
  }

  bool ready() { return thrower_ && thrower_->diceScript && dice_ && tray_ && Camera::main(h_.runtime()); }

  // One throw by a tap on the die (straight up) or on a random point of the board. Returns
  // the face read, or 0 when the throw failed (`failure` says how).
  int Throw(bool onDie) {
    DiceReader& reader = *thrower_->diceScript;
    Rigidbody& body = *thrower_->rb;
    // The die is home and has dropped back in; the player takes a moment before tapping.
    if (!Step([&] { return thrower_->waitingForClick && !reader.isMoving && !body.isKinematic(); }, 10.0f, "home"))
      return 0;
    if (!Step([&] { return false; }, aim_.Range(0.6f, 1.5f), nullptr) && !failure.empty()) return 0;
    dice_->SetWaitingForClick(true);
    if (!TapSomewhere(onDie)) return 0;
    const double tappedAt = h_->time().timeAsDouble();
    if (!Step([&] { return !dice_->waitingForClick; }, 1.0f, "tap taken")) return 0;
    if (!Step([&] { return thrower_->rerolled; }, 12.0f, "roll end")) return 0;
    const int value = reader.GetValue();
    rollSeconds.push_back(h_->time().timeAsDouble() - tappedAt);
    if (!Step([&] { return !thrower_->rerolled; }, 1.0f, "read")) return 0;
    return value >= 1 && value <= 6 ? value : 0;
  }

  // Puts the die where and how a newly built board has it, about to drop into the tray, as if
  // the board had just been set up.
  void PutDieAsBuilt() {
    Rigidbody& body = *thrower_->rb;
    thrower_->diceScript->transform().SetPositionAndRotation(builtPosition_, builtRotation_);
    body.SetVelocity({});
    body.SetAngularVelocity({});
    h_.Seconds(1.0f);
  }

  std::string failure;
  std::vector<double> rollSeconds;
  float deepestY = 1e9f;  // lowest die centre seen above the felt

 private:
  // Steps until `done` holds, checking after every physics step that the die is inside the
  // tray: above the floor and between the walls.
  bool Step(const std::function<bool()>& done, float maxSeconds, const char* waitingFor) {
    Transform& die = thrower_->diceScript->transform();
    const Vector3 centre = tray_->transform().position();
    const bool held = h_.StepUntil(
        [&] {
          const Vector3 p = die.position();
          const float above = p.y - centre.y;
          deepestY = std::min(deepestY, above);
          // A cube's centre stays half its size from the floor and from any wall it touches
          // (less a few centimetres of contact); over the walls it is still between them.
          if (std::abs(p.x - centre.x) > trayHalf_.x - kDieClearance ||
              std::abs(p.z - centre.z) > trayHalf_.y - kDieClearance || above < kDieClearance) {
            char where[128];
            std::snprintf(where, sizeof where, "die left the tray at %.2f %.2f %.2f", p.x - centre.x, above,
                          p.z - centre.z);
            failure = where;
            return true;
          }
          return done();
        },
        maxSeconds);
    if (!failure.empty()) return false;
    if (!held && waitingFor) failure = std::string("timed out waiting for ") + waitingFor;
    return held;
  }

  bool TapSomewhere(bool onDie) {
    Camera* camera = Camera::main(h_.runtime());
    const auto& tiles = movementManager::Instance(h_.runtime())->tiles;
    for (int attempt = 0; attempt < 20; ++attempt) {
      Vector3 world = dice_->die->transform().position();
      if (!onDie) {
        const auto& t = tiles[static_cast<size_t>(aim_.Range(0, static_cast<int>(tiles.size())))];
        world = t->transform().position() + Vector3{aim_.Range(-0.6f, 0.6f), 0.0f, aim_.Range(-0.6f, 0.6f)};
      }
      Vector3 screen = camera->WorldToScreenPoint(world);
      Vector2 point{screen.x, screen.y};
      if (screen.z <= 0.0f || !h_->GetService<EventSystem>().RaycastAll(point).empty()) continue;
      h_.input().Tap(point);
      return true;
    }
    failure = "no free point to tap";
    return false;
  }

  Harness h_;
  RandomStream aim_;
  AddRandomForce* thrower_ = nullptr;
  DieManager* dice_ = nullptr;
  GameObject* tray_ = nullptr;
  Vector2 trayHalf_;
  Vector3 builtPosition_;
  Quaternion builtRotation_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

// Six thousand throws in one tray, two in five of them taps on the die itself.
TEST(DieFairness, ThrowsInTheTrayAreEvenAndIndependentOfThePreviousFace) {
  constexpr int kThrows = 6000;
  TrayPlayer player(PirateIslandScene::kName, PirateIslandScene::Theme(), 11);
  ASSERT_TRUE(player.ready());
  RandomStream choice(5);
  Faces faces{};
  PairStats all, dieTaps;
  int previous = 0;
  for (int i = 0; i < kThrows; ++i) {
    const bool onDie = choice.Chance(0.4f);
    const int value = player.Throw(onDie);
    ASSERT_NE(value, 0) << "throw " << i << (onDie ? " (tap on the die): " : ": ") << player.failure;
    ++faces[static_cast<size_t>(value - 1)];
    if (previous != 0) {
      all.Add(previous, value);
      if (onDie) dieTaps.Add(previous, value);
    }
    previous = value;
  }
  const double faceChi = FaceChiSquare(faces);
  const double allChi = IndependenceChiSquare(all.table);
  const double tapChi = IndependenceChiSquare(dieTaps.table);
  std::printf("faces %s: chi-square %.2f\n", Describe(faces).c_str(), faceChi);
  std::printf("all %d pairs: independence %.2f, same face %.1f%%\n", all.pairs, allChi, 100.0 * all.sameRate());
  std::printf("die taps %d pairs: independence %.2f, same face %.1f%%\n", dieTaps.pairs, tapChi,
              100.0 * dieTaps.sameRate());
  std::printf("roll from tap to reading: median %.2f s; lowest die centre %.3f above the felt\n",
              Median(player.rollSeconds), player.deepestY);
  EXPECT_LT(faceChi, kFaceLimit) << Describe(faces);
  EXPECT_LT(allChi, kTableLimit);
  EXPECT_GE(all.sameRate(), 0.150);
  EXPECT_LE(all.sameRate(), 0.185);
  ASSERT_GE(dieTaps.pairs, 2000);
  EXPECT_LT(tapChi, kTableLimit);
  EXPECT_GE(dieTaps.sameRate(), 0.150);
  EXPECT_LE(dieTaps.sameRate(), 0.185);
  EXPECT_GE(Median(player.rollSeconds), 1.5);
  EXPECT_LE(Median(player.rollSeconds), 3.0);
}

// The die lies the same way on every new board, so its first throw owes everything to the
// throw itself. Building a whole island for each would take minutes, so one island's die is
// put back as a new board has it before each first throw.
TEST(DieFairness, FirstThrowOfAFreshBoardIsEven) {
  constexpr int kBoards = 600;
  TrayPlayer player(PirateIslandScene::kName, PirateIslandScene::Theme(), 23);
  ASSERT_TRUE(player.ready());
  RandomStream choice(17);
  Faces faces{};
  for (int b = 0; b < kBoards; ++b) {
    player.PutDieAsBuilt();
    const int value = player.Throw(choice.Chance(0.2f));
    ASSERT_NE(value, 0) << "board " << b << ": " << player.failure;
    ++faces[static_cast<size_t>(value - 1)];
  }
  const double chi = FaceChiSquare(faces);
  std::printf("first throws %s: chi-square %.2f\n", Describe(faces).c_str(), chi);
  EXPECT_LT(chi, kFaceLimit) << Describe(faces);
}

// The other boards' trays hold the same die among their own scenery (a lava pool in Vudid Od
// Udid's): two thousand throws each, with the same checks, the bounds of the same-face share
// widened for the smaller count.
struct OtherTray {
  const char* board;
  BoardTheme (*theme)();
};

class OtherTrays : public ::testing::TestWithParam<OtherTray> {};

TEST_P(OtherTrays, ThrowsAreEvenAndIndependentOfThePreviousFace) {
  constexpr int kThrows = 2000;
  TrayPlayer player(GetParam().board, GetParam().theme(), 31);
  ASSERT_TRUE(player.ready());
  RandomStream choice(7);
  Faces faces{};
  PairStats all;
  int previous = 0;
  for (int i = 0; i < kThrows; ++i) {
    const int value = player.Throw(choice.Chance(0.4f));
    ASSERT_NE(value, 0) << "throw " << i << ": " << player.failure;
    ++faces[static_cast<size_t>(value - 1)];
    if (previous != 0) all.Add(previous, value);
    previous = value;
  }
  const double faceChi = FaceChiSquare(faces), allChi = IndependenceChiSquare(all.table);
  std::printf("%s faces %s: chi-square %.2f; independence %.2f, same face %.1f%%\n", GetParam().board,
              Describe(faces).c_str(), faceChi, allChi, 100.0 * all.sameRate());
  EXPECT_LT(faceChi, kFaceLimit) << Describe(faces);
  EXPECT_LT(allChi, kTableLimit);
  EXPECT_GE(all.sameRate(), 0.138);
  EXPECT_LE(all.sameRate(), 0.196);
}

INSTANTIATE_TEST_SUITE_P(Boards, OtherTrays,
                         ::testing::Values(OtherTray{StickerPoxScene::kName, &StickerPoxScene::Theme},
                                           OtherTray{FloorIsLavaScene::kName, &FloorIsLavaScene::Theme},
                                           OtherTray{LostMermaidScene::kName, &LostMermaidScene::Theme},
                                           OtherTray{HairSalonScene::kName, &HairSalonScene::Theme}),
                         [](const auto& info) { return std::string(info.param.board); });
