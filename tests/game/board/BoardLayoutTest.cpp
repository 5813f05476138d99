#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/scenes/PirateIslandScene.h"
#include "content/scenes/StickerPoxScene.h"
#include "engine/core/Harness.h"
#include "game/board/BoardLayout.h"

namespace {

using Tiles = tile::Tiles;

// Each line gives the piece count, the scale and then one x,z offset per piece. The line for 6 has
// to stay last: the NoFormationForSix case cuts the text at "formation 6", which would drop
// whatever follows it too.
const std::string kFormations =
    "formation 1 1 0,0\n"
    "formation 2 1 -0.3,0 0.3,0\n"
    "formation 3 0.8 -0.3,0 0.3,0 0,0.3\n"
    "formation 4 0.8 -0.3,-0.3 0.3,-0.3 -0.3,0.3 0.3,0.3\n"
    "formation 5 0.7 -0.3,-0.3 0.3,-0.3 0,0 -0.3,0.3 0.3,0.3\n"
    "formation 6 0.6 -0.4,0 0,0 0.4,0 -0.4,0.3 0,0.3 0.4,0.3\n";
// Six x,y,z slots, one for each possible player, with the height in the middle. All of them lie
// inside the limit of 14 on x and z, so the jail adds no fault of its own to a case.
const std::string kJail = "jail 0,0,9 1,0,9 2,0,9 3,0,9 4,0,9 5,0,9\n";

// Line 1 the rule set, line 2 the shape, line 3 the tiles, then `extra` from line 4 on.
std::string Layout(const std::string& ruleset, const std::string& tiles, const std::string& extra = "",
                   const std::string& formations = kFormations, const std::string& jail = kJail,
                   const std::string& shape = "shape ellipse 8 5") {
  return "ruleset " + ruleset + "\n" + shape + "\ntiles " + tiles + "\n" + extra + formations + jail;
}

// A scene that provides every component and every reporting effect: only the fault under
// test shows.
const BoardProvisions kEverything{{BoardComponent::TilePicking, BoardComponent::LavaDeath, BoardComponent::LookSelectors,
                                   BoardComponent::PirateDadPanel, BoardComponent::Video},
                                  {Tiles::lava, Tiles::extralife, Tiles::piratedad}};

// Takes one component away from the full scene and leaves the reporting effects alone, so a
// refusal can only come from that component.
BoardProvisions Without(BoardComponent missing) {
  BoardProvisions p = kEverything;
  // The operators widen the bits to int, hence the cast back. Clearing a flag of 2 in a mask of 7,
  // for example, leaves 5.
  p.components.bits = static_cast<std::uint8_t>(p.components.bits & ~static_cast<std::uint8_t>(missing));
  return p;
}

// Swaps the set of reporting effects and keeps every component. An empty set stands for a scene in
// which no effect animation reports its end.
BoardProvisions ReportingOnly(std::set<Tiles> reports) {
  BoardProvisions p = kEverything;
  p.reports = std::move(reports);
  return p;
}

// Eight kinds with a token among them, because a pirateisland layout without one is refused as a
// board no one can win.
const std::string kPirateTiles = "normal token normal removetoken normal removeturn normal shuffle";
// Has a lava button but no lava tile. The button alone makes the checker ask for what lava needs,
// as the LavaWithoutItsDeath case shows.
const std::string kLavaTiles = "normal lavabutton normal extralife normal normal normal normal";

// The popup line names only kinds that may carry a pop-up here; removeturn is on the board but
// left out, since adding it would get the layout refused.
TEST(BoardLayoutCheck, AGoodLayoutIsAccepted) {
  auto result = BoardLayout::Parse(Layout("pirateisland", kPirateTiles, "popup token shuffle removetoken\n"), "Good.txt");
  ASSERT_TRUE(result) << result.message();
  const BoardLayout& l = *result.layout;
  EXPECT_EQ(l.ruleset, movementManager::Ruleset::pirateisland);
  // Stops the test on a wrong count, because the next line indexes into the vector.
  ASSERT_EQ(l.kinds.size(), 8u);
  EXPECT_EQ(l.kinds[1], Tiles::token);
  EXPECT_EQ(l.tilePositions.size(), 8u);
  EXPECT_EQ(l.formations.size(), 6u);
  EXPECT_EQ(l.jailSlots.size(), 6u);
  EXPECT_FALSE(l.picking);
  // Compares x and z exactly and ignores the height, so two tiles on the same spot collapse into
  // one entry and the size drops below 8.
  std::set<std::pair<float, float>> distinct;
  for (const auto& p : l.tilePositions) distinct.insert({p.x, p.z});
  EXPECT_EQ(distinct.size(), 8u) << "every tile has its own place on the loop";
}

// One faulty text with the refusal it must cause. A text should hold a single fault, or the parser
// may name another one first.
struct Refusal {
  // Becomes part of the generated test's name, so it has to be unique in the table and made of
  // letters and digits.
  const char* name;
  std::string text;
  // Counted from 1; 0 is for a fault that no single line holds, such as a missing 'ruleset'
  // statement.
  int line;
  const char* reason;  // a part of the message
  // Set only by cases about something the scene lacks; the others take the full scene, so they
  // cannot fail for a missing component.
  BoardProvisions provides = kEverything;
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NameTheLineAndTheReason) {
  const Refusal& c = GetParam();
  auto result = BoardLayout::Parse(c.text, "Bad.txt", c.provides);
  // An accepted text has no refusal to look at, so the case ends here.
  ASSERT_FALSE(result) << "accepted: " << c.name;
  EXPECT_EQ(result.line, c.line) << result.message();
  EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.message();
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test.
  EXPECT_EQ(result.message().rfind("Bad.txt", 0), 0u) << "the message names the file";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Refusals,
    testing::Values(
        // Kinds whose landing nothing ends on that board.
        Refusal{"LoseATurnOnTheLavaBoard",
                Layout("floorlava", "normal lavabutton removeturn normal normal normal normal normal"), 3,
                "removeturn cannot be laid on floorlava"},
        Refusal{"ReDealOnTheSalon",
                Layout("hairsalon", "normal hairstyle haircolor accessory normal normal", "tiles shuffle normal\n"), 4,
                "shuffle cannot be laid on hairsalon"},
        Refusal{"ReDealOnTheMermaidBoard", Layout("lostmermaid", "mermaid human normal normal normal normal shuffle"),
                3, "shuffle cannot be laid on lostmermaid"},
        // Pop-up controllers only where the landing waits for a tile animation.
        Refusal{"PopUpOnPirateJail", Layout("pirateisland", kPirateTiles, "popup token\npopup removeturn\n"), 5,
                "removeturn tiles cannot carry a pop-up animation on pirateisland"},
        Refusal{"PopUpOnStickerTheft",
                Layout("stickerpox", "normal removetoken normal token normal normal normal", "start-tokens 3\npopup removetoken\n"),
                5, "removetoken tiles cannot carry a pop-up animation on stickerpox"},
        // What the scene must provide: effect animations that report, and components.
        Refusal{"ExtraLifeWithoutItsReport", Layout("floorlava", kLavaTiles), 3, "extralife needs an effect animation",
                ReportingOnly({Tiles::lava})},
        Refusal{"LavaButtonsWithoutTheDeathReport",
                Layout("floorlava", "normal normal normal normal normal normal", "tiles lavabutton normal\n"), 4,
                "lava needs an effect animation", ReportingOnly({})},
        Refusal{"LavaButtonWithoutTilePicking",
                Layout("pirateisland", "normal token normal lavabutton normal normal normal"), 3,
                "needs tile picking, which the PirateIsland scene does not provide",
                Without(BoardComponent::TilePicking)},
        Refusal{"LavaWithoutItsDeath", Layout("floorlava", kLavaTiles), 3, "lava needs a lava death",
                Without(BoardComponent::LavaDeath)},
        Refusal{"HairStyleWithoutItsPanel",
                Layout("pirateisland", "normal token normal hairstyle normal normal normal"), 3,
                "hairstyle needs the look selector panels", Without(BoardComponent::LookSelectors)},
        Refusal{"PirateDadWithoutItsPanel", Layout("lostmermaid", "normal piratedad normal mermaid normal normal normal"),
                3, "piratedad needs the pirate dad's panel", Without(BoardComponent::PirateDadPanel)},
        Refusal{"PirateDadWithoutItsReport", Layout("lostmermaid", "normal piratedad normal mermaid normal normal normal"),
                3, "piratedad needs an effect animation", ReportingOnly({})},
        Refusal{"PickingIsTheScenesToSay", Layout("floorlava", kLavaTiles, "picking yes\n"), 4,
                "the board's scene says what it provides"},
        // Room for six players.
        Refusal{"NoFormationForSix",
                Layout("pirateisland", kPirateTiles, "", kFormations.substr(0, kFormations.rfind("formation 6"))), 0,
                "no formation for 6 pieces"},
        Refusal{"FormationShortOfSlots", Layout("pirateisland", kPirateTiles, "formation 3 1 0,0 1,0\n"), 4,
                "has 2 slots"},
        Refusal{"JailTooSmall",
                Layout("pirateisland", kPirateTiles, "", kFormations, "jail 0,0,9 1,0,9 2,0,9 3,0,9 4,0,9\n"), 10,
                "the jail has 5 slots"},
        Refusal{"TooFewTiles", Layout("pirateisland", "normal token normal token normal normal"), 3,
                "it needs at least 7"},
        Refusal{"PointsDoNotMatchTheTiles",
                Layout("pirateisland", kPirateTiles, "", kFormations, kJail, "shape points 0,0 1,0 2,0"), 2,
                "3 points for 8 tiles"},
        // Starting counts and winnable boards.
        Refusal{"PoxBoardStartsClean", Layout("stickerpox", "normal removetoken normal normal normal normal normal",
                                              "start-tokens 0\n"),
                4, "start-tokens must be 1 to 3"},
        Refusal{"SalonWithoutAccessories", Layout("hairsalon", "normal hairstyle normal haircolor normal normal normal"),
                3, "no one can ever win"},
        Refusal{"PirateWithoutCoins", Layout("pirateisland", "normal normal removetoken normal normal normal normal"),
                3, "no one can ever win"},
        // What the views can frame and a game can carry.
        Refusal{"LoopTooWideForTheViews", Layout("pirateisland", kPirateTiles, "", kFormations, kJail,
                                                 "shape ellipse 200 200"),
                2, "the ellipse reaches 200 from the board's middle; the views frame up to 14"},
        Refusal{"StadiumTooLong", Layout("pirateisland", kPirateTiles, "", kFormations, kJail, "shape stadium 30 2"), 2,
                "the stadium reaches 17"},
        Refusal{"PointFarOut",
                Layout("pirateisland", kPirateTiles, "", kFormations, kJail,
                       "shape points 0,0 1,0 2,0 3,0 4,0 5,0 6,0 100,0"),
                2, "the point 100,0 lies outside the board's views: x and z run from -14 to 14"},
        Refusal{"JailSlotFarAway",
                Layout("pirateisland", kPirateTiles, "", kFormations, "jail 0,0,9 1,0,9 3.4e38,0,9\n"), 10,
                "the jail slot 3.4e38,0,9 lies outside the board's views"},
        Refusal{"JailSlotInTheSky", Layout("pirateisland", kPirateTiles, "", kFormations, "jail 0,40,9\n"), 10,
                "the height of the jail slot 0,40,9 is outside -1 to 4"},
        Refusal{"JailSlotNotFinite", Layout("pirateisland", kPirateTiles, "", kFormations, "jail 0,0,1e39\n"), 10,
                "'0,0,1e39' is not a jail position"},
        Refusal{"TooManyTiles", Layout("pirateisland", kPirateTiles, "tiles" + [] {
                  std::string more;
                  for (int i = 0; i < 53; ++i) more += " normal";
                  return more;
                }() + "\n"),
                4, "the loop would have 61 tiles; a board holds at most 60"},
        Refusal{"FormationSlotOffTheTile", Layout("pirateisland", kPirateTiles, "formation 3 1 0,0 1,0 5,0\n"), 4,
                "the slot offset 5,0 leaves the tile"},
        Refusal{"FormationScaleHuge", Layout("pirateisland", kPirateTiles, "formation 1 40 0,0\n"), 4,
                "the formation's scale 40 is outside 0 to 2"},
        Refusal{"JailScaleHuge", Layout("pirateisland", kPirateTiles, "jail-scale 50\n"), 4,
                "the jail scale 50 is outside 0 to 2"},
        // Plain mistakes.
        Refusal{"UnknownKind", Layout("pirateisland", "normal tokken normal normal normal normal normal"), 3,
                "unknown tile kind 'tokken'"},
        Refusal{"UnknownStatement", Layout("pirateisland", kPirateTiles, "colour red\n"), 4,
                "unknown statement 'colour'"},
        Refusal{"TwoRuleSets", Layout("pirateisland", kPirateTiles, "ruleset stickerpox\n"), 4,
                "'ruleset' was already given on line 1"},
        Refusal{"NoRuleSet", "shape ellipse 8 5\ntiles " + kPirateTiles + "\n" + kFormations + kJail, 0,
                "no 'ruleset' line"}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// The boards the game ships with all pass their own checks.
TEST(BoardLayoutCheck, TheShippedBoardsAreAccepted) {
  // Pairs a scene with the rule set its layout must name, so a layout file holding another board's
  // rules fails even when it parses.
  struct Shipped {
    const char* scene;
    movementManager::Ruleset ruleset;
    // Taking it from the scene's description ties the two together: dropping a component there
    // that the layout needs makes this test fail.
    BoardProvisions provides;  // the scene's own where it has one
  };
  for (const Shipped& s : {Shipped{"PirateIsland", movementManager::Ruleset::pirateisland,
                                   PirateIslandScene::Description().provides},
                           Shipped{"StickerPox", movementManager::Ruleset::stickerpox,
                                   StickerPoxScene::Description().provides},
                           Shipped{"FloorIsLava", movementManager::Ruleset::floorlava, kEverything},
                           Shipped{"HairSalon", movementManager::Ruleset::hairsalon, kEverything},
                           Shipped{"LostMermaid", movementManager::Ruleset::lostmermaid, kEverything}}) {
    auto result = BoardLayout::LoadBoard(s.scene, {}, s.provides);
    // The layout is dereferenced below, so a refused board ends the whole test here and the scenes
    // after it are not tried.
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result.layout->ruleset, s.ruleset) << s.scene;
    EXPECT_EQ(result.layout->tilePositions.size(), result.layout->kinds.size()) << s.scene;
  }
}

// A board's own layout must name the board's own rules.
TEST(BoardLayoutCheck, ASceneRefusesAnotherBoardsRules) {
  auto result = BoardLayout::Parse(Layout("stickerpox", "normal removetoken normal token normal normal normal",
                                          "start-tokens 3\n"),
                                   "PirateIsland.txt", {}, BoardRules::Standard(), "PirateIsland");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.line, 1);
  EXPECT_NE(result.reason.find("cannot play the stickerpox rules"), std::string::npos) << result.message();
}

// The shipped layouts with one number at a time blown up (or made negative) are refused, or
// still describe a board within the views' limits.
TEST(BoardLayoutCheck, BlownUpNumbersInTheShippedLayoutsAreRefusedOrStayWithinLimits) {
  // What the views frame with the pieces still readable, and what a game can carry.
  constexpr float kViews = 14.0f, kJailTop = 4.0f, kLargestScale = 2.0f;
  // The limits are written out here instead of being read from the checker, so loosening one there
  // can show up as a failure.
  constexpr std::size_t kMostTiles = 60;
  for (const char* scene : {"PirateIsland", "StickerPox", "FloorIsLava", "HairSalon", "LostMermaid"}) {
    std::ifstream in(BoardLayout::DefaultDirectory() + "/" + scene + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    // A file that cannot be opened also gives an empty text; stopping here reports that instead of
    // two puzzling zero counts at the end.
    ASSERT_FALSE(original.empty()) << scene;
    int accepted = 0, refused = 0;
    // The first two are exponents added behind a number: 8 becomes 8e3 = 8000, or 8e38, which is
    // beyond the largest float (about 3.4e38). The third is a sign put in front.
    for (const char* factor : {"e3", "e38", "-"}) {
      // Every number: a digit run, with an optional sign and fraction, not inside a word.
      for (std::size_t at = 0; at < original.size(); ++at) {
        // Skips every position that does not start a number. In "0.75" only the 0 passes: the 7
        // follows a dot and the 5 follows a digit, so each number is changed once per factor. The
        // casts are needed because isdigit and isalnum are undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(original[at])) ||
            (at > 0 && (std::isalnum(static_cast<unsigned char>(original[at - 1])) || original[at - 1] == '.')))
          continue;
        std::size_t end = at;
        // Runs past the fraction as well, so the exponent lands behind the whole number: 0.3 turns
        // into 0.3e3 = 300, not 0e3.3.
        while (end < original.size() && (std::isdigit(static_cast<unsigned char>(original[end])) || original[end] == '.'))
          ++end;
        // A fresh copy each time keeps it to one change per parse and keeps `at` valid for the
        // unchanged text.
        std::string changed = original;
        // `at` stands on the first digit, behind any sign already there, so 0.3 becomes -0.3 while
        // -0.3 becomes --0.3.
        if (factor[0] == '-')
          changed.insert(at, "-");
        else
          changed.insert(end, factor);
        // Parsed with the full scene, so a refusal comes from the changed number and not from a
        // component the scene lacks.
        auto result = BoardLayout::Parse(changed, scene, kEverything);
        if (!result) {
          ++refused;
          continue;
        }
        ++accepted;
        const BoardLayout& l = *result.layout;
        // Thousands of variants may share the checks below; this adds the scene, the change and
        // its position to a failure message.
        SCOPED_TRACE(std::string(scene) + " with " + factor + " at byte " + std::to_string(at));
        EXPECT_LE(l.kinds.size(), kMostTiles);
        // The absolute value covers both sides of the board, since a sign change can mirror a
        // point to the far side.
        for (const pb::Vector3& p : l.tilePositions) {
          EXPECT_LE(std::fabs(p.x), kViews);
          EXPECT_LE(std::fabs(p.z), kViews);
        }
        for (const pb::Vector3& p : l.jailSlots) {
          EXPECT_LE(std::fabs(p.x), kViews);
          EXPECT_LE(std::fabs(p.z), kViews);
          EXPECT_LE(p.y, kJailTop);
        }
        EXPECT_LE(l.jailScale, kLargestScale);
        for (float scale : l.formationScales) EXPECT_LE(scale, kLargestScale);
      }
    }
    // Both counts must be above zero: without refusals the changes were never caught, and without
    // acceptances the limit checks above never ran.
    EXPECT_GT(refused, 0) << scene;
    EXPECT_GT(accepted, 0) << scene << ": some changes (a negative offset, a bigger slot) stay playable";
  }
}

// Goes through the loader that takes a runtime, because that is where a refusal is written to the
// log; the scene name has no layout file, which is enough to cause one.
TEST(BoardLayoutCheck, ARefusedBoardIsReportedAsAWarning) {
  pb::Harness h;
  auto result = BoardLayout::LoadChecked(h.runtime(), "NoSuchBoard");
  ASSERT_FALSE(result);
  EXPECT_NE(result.message().find("NoSuchBoard.txt: cannot be read"), std::string::npos) << result.message();
  // back() on an empty log would be undefined, so the test stops here if nothing was written.
  ASSERT_FALSE(h.log().empty());
  EXPECT_EQ(h.log().back().level, pb::LogLevel::Warning);
  // The logged text must carry the full message, so file name and reason reach the log unchanged.
  EXPECT_EQ(h.log().back().message, "Board layout refused: " + result.message());
}

}  // namespace
