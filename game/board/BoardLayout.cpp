/*
 * Turns the text of a board description into a BoardLayout, or into a refusal that names the file,
 * the line and the reason. Read splits the text into statements, and Statement stores their values
 * along with the lines they came from. Check then tests what can only be judged once the whole
 * text is in, such as counts that must match, and works out the tile positions last. The first
 * failure ends the work, and the layout reaches the result only when both Read and Check succeed.
 * Load, LoadBoard and LoadChecked are layers over Parse that find the file, read it and log a
 * refusal.
 */
#include "game/board/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/DataDirectory.h"
#include "engine/core/Runtime.h"

using Tiles = tile::Tiles;
using R = movementManager::Ruleset;

namespace {

// Tries every kind's own name, so the match is exact and case-sensitive. The cast relies on the
// kinds being numbered from 0 to kKindCount - 1 without gaps.
std::optional<Tiles> KindNamed(const std::string& name) {
  for (int v = 0; v < tile::kKindCount; ++v)
    if (name == TileKindName(static_cast<Tiles>(v))) return static_cast<Tiles>(v);
  return std::nullopt;
}

// The whole text must be used up by strtof: "1.5x" stops early at the x and is refused. strtof
// also accepts "inf" and "nan" and turns an overflow into infinity, which is why the value must be
// finite too.
std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Judges the value and not the spelling, so "3.0" gives 3 while "2.5" is refused. The limit of one
// million keeps the cast to int within range.
std::optional<int> WholeNumber(const std::string& text) {
  auto v = Number(text);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e6f) return std::nullopt;
  return static_cast<int>(*v);
}

// "x,z" or "x,y,z".
std::optional<pb::Vector3> Point(const std::string& text, int parts) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline yields no field after a closing comma, so "1,2," would pass as two fields without the
  // second test. An empty text has no fields and fails the first test, so back() is not reached on
  // it.
  if (static_cast<int>(fields.size()) != parts || text.back() == ',') return std::nullopt;
  std::vector<float> values;
  for (const auto& f : fields) {
    auto v = Number(f);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  // Two fields are x and z, so the second one goes to z and the height stays 0.
  if (parts == 2) return pb::Vector3{values[0], 0.0f, values[1]};
  return pb::Vector3{values[0], values[1], values[2]};
}

constexpr float kPi = 3.14159265358979f;

// Tiles are spaced by equal steps of the angle. With 8 tiles the step is 45 degrees: tile 0 sits
// at (0, -radiusZ), tile 2 at (radiusX, 0) and tile 4 at (0, radiusZ).
std::vector<pb::Vector3> Ellipse(int count, float radiusX, float radiusZ) {
  std::vector<pb::Vector3> out;
  for (int i = 0; i < count; ++i) {
    // Tile 0 at the near edge; the loop runs counter-clockwise seen from above.
    float angle = -kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    out.push_back({radiusX * std::cos(angle), 0.0f, radiusZ * std::sin(angle)});
  }
  return out;
}

// Places tiles at equal distances along the outline. Each branch subtracts the sections already
// walked, and on the half circles the remaining distance divided by the radius is the angle
// turned. With length 4, radius 2 and 8 tiles the perimeter is about 20.57 and the step 2.57: tile
// 0 is at (0, -2), tile 1 is 0.57 into the first half circle, and tile 4, at distance 10.28, is at
// (0, 2) on the far straight.
std::vector<pb::Vector3> Stadium(int count, float length, float radius) {
  const float half = length / 2;
  const float arc = kPi * radius;
  const float perimeter = 2 * length + 2 * arc;
  std::vector<pb::Vector3> out;
  for (int i = 0; i < count; ++i) {
    // Walked from the middle of the near straight, counter-clockwise seen from above.
    float s = perimeter * static_cast<float>(i) / static_cast<float>(count);
    if (s < half) {
      out.push_back({s, 0, -radius});
    } else if (s < half + arc) {
      float a = -kPi / 2 + (s - half) / radius;
      out.push_back({half + radius * std::cos(a), 0, radius * std::sin(a)});
    } else if (s < half + arc + length) {
      out.push_back({half - (s - half - arc), 0, radius});
    } else if (s < half + 2 * arc + length) {
      float a = kPi / 2 + (s - half - arc - length) / radius;
      out.push_back({-half + radius * std::cos(a), 0, radius * std::sin(a)});
    } else {
      out.push_back({-half + (s - half - 2 * arc - length), 0, -radius});
    }
  }
  return out;
}

// Working state for one text. A Parser serves a single parse, because its line counter, collected
// values and duplicate records are not reset.
struct Parser {
  BoardLayoutResult result;
  BoardLayout layout;
  // Counts from 1 while reading, since Read raises it before it looks at a line.
  int line = 0;
  std::map<std::string, int> seenAt;  // single statements: where they were given
  std::map<Tiles, int> kindLine;      // first line that lays each kind
  std::map<Tiles, int> popupLine;
  // 0 means the statement has not been seen. Check uses that both to notice a missing statement
  // and, when passed on to Fail, to blame the file as a whole.
  int rulesetLine = 0, shapeLine = 0, tilesLine = 0, jailLine = 0;
  int startTokensLine = 0, lastLine = 0;
  std::string shapeName;
  // Two sizes for an ellipse (radius x, radius z) or a stadium (length, radius); empty for a shape
  // given as points.
  std::vector<float> shapeValues;
  std::vector<pb::Vector3> points;
  // Runs parallel to layout.formations: entry k-1 is the line that gave the formation for k
  // pieces, or 0 while there is none.
  std::vector<int> formationLine;
  // Points at the table the caller handed to Parse, which must stay alive until the parse is over.
  const BoardRules* rules = &BoardRules::Standard();
  BoardProvisions provides;
  // When empty, the layout may name any known rule set.
  std::string expectedScene;

  // The result is false in every case, so callers can record the refusal and leave with a single
  // "return Fail(...)".
  bool Fail(int at, std::string reason) {
    result.line = at;
    result.reason = std::move(reason);
    return false;
  }

  // `value` (written `text`) within lo..hi, else refused naming what it is and the range.
  bool Within(float value, const std::string& text, float lo, float hi, const std::string& what) {
    if (value >= lo && value <= hi) return true;
    return Fail(line, what + " " + text + " is outside " + Text(lo) + " to " + Text(hi));
  }
  // Tests x and z separately, so the allowed area is a square and a corner such as (14, -14) is
  // still inside. The height is not looked at; jail slots have theirs tested by Within.
  bool WithinBoard(const pb::Vector3& p, const std::string& text, const std::string& what) {
    const float e = BoardLayout::kMaxExtent;
    if (std::fabs(p.x) <= e && std::fabs(p.z) <= e) return true;
    return Fail(line, what + " " + text + " lies outside the board's views: x and z run from " + Text(-e) + " to " +
                          Text(e));
  }
  // %g leaves out trailing zeros, so limits read as "14" or "0.5" in messages, where
  // std::to_string would print "14.000000".
  static std::string Text(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(v));
    return out;
  }

  // emplace leaves an existing entry alone, so after a repeat `it->second` is still the line of
  // the first statement.
  bool Once(const std::string& key) {
    auto [it, fresh] = seenAt.emplace(key, line);
    if (!fresh) return Fail(line, "'" + key + "' was already given on line " + std::to_string(it->second));
    return true;
  }

  // Serves both "tiles" and "popup"; a null pointer means that record is not wanted. `laid` keeps
  // order and repeats because it is the loop itself, `set` drops repeats, and `lines` keeps the
  // first line of each kind because emplace does not overwrite.
  bool Kinds(const std::vector<std::string>& words, std::map<Tiles, int>* lines, std::vector<Tiles>* laid,
             std::set<Tiles>* set) {
    for (std::size_t i = 1; i < words.size(); ++i) {
      auto kind = KindNamed(words[i]);
      if (!kind) return Fail(line, "unknown tile kind '" + words[i] + "'");
      if (laid) laid->push_back(*kind);
      if (set) set->insert(*kind);
      if (lines) lines->emplace(*kind, line);
    }
    return true;
  }

  // `w` must hold at least the keyword; Read guarantees this by skipping lines without words.
  // False means that the refusal has already been recorded.
  bool Statement(const std::vector<std::string>& w) {
    const std::string& key = w[0];
    // Counts the values without the keyword, hence the + 1.
    auto needs = [&](std::size_t count) {
      if (w.size() == count + 1) return true;
      return Fail(line, "'" + key + "' takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s"));
    };
    if (key == "ruleset") {
      if (!Once(key) || !needs(1)) return false;
      auto named = RulesetNamed(w[1]);
      if (!named) return Fail(line, "unknown rule set '" + w[1] + "' (" + RulesetNameList() + ")");
      layout.ruleset = *named;
      rulesetLine = line;
      return true;
    }
    if (key == "shape") {
      if (!Once(key)) return false;
      if (w.size() < 2) return Fail(line, "'shape' needs ellipse, stadium or points");
      shapeName = w[1];
      shapeLine = line;
      // The points may start on this line or be left wholly to later "points" lines; their number
      // is compared with the tiles only in Check.
      if (shapeName == "points") return Points(w, 2);
      if (shapeName != "ellipse" && shapeName != "stadium")
        return Fail(line, "unknown shape '" + shapeName + "' (ellipse, stadium or points)");
      if (w.size() != 4) return Fail(line, "'shape " + shapeName + "' takes two sizes");
      for (std::size_t i = 2; i < 4; ++i) {
        auto v = Number(w[i]);
        if (!v) return Fail(line, "'" + w[i] + "' is not a number");
        if (*v <= 0) return Fail(line, "a " + shapeName + "'s sizes must be above 0");
        shapeValues.push_back(*v);
      }
      // The loop must fit the views: an ellipse's radii, a stadium's half length plus radius.
      const float e = BoardLayout::kMaxExtent;
      // A stadium of length 20 and radius 5 reaches 10 + 5 = 15 and is refused; one of length 18
      // reaches exactly 14 and passes.
      const float reach = shapeName == "ellipse" ? std::max(shapeValues[0], shapeValues[1])
                                                 : std::max(shapeValues[0] / 2 + shapeValues[1], shapeValues[1]);
      if (reach > e)
        return Fail(line, "the " + shapeName + " reaches " + Text(reach) + " from the board's middle; the views frame " +
                              "up to " + Text(e) +
                              (shapeName == "ellipse" ? " (each radius above 0 and at most that)"
                                                      : " (half the length plus the radius)"));
      return true;
    }
    if (key == "points") {
      if (shapeName != "points") return Fail(line, "'points' goes on only after 'shape points'");
      return Points(w, 1);
    }
    if (key == "tiles") {
      if (!tilesLine) tilesLine = line;
      // Tested before anything is added and over all "tiles" lines together: 58 tiles already laid
      // and 3 more words make 61, which is refused.
      if (layout.kinds.size() + (w.size() - 1) > static_cast<std::size_t>(BoardLayout::kMaxTiles))
        return Fail(line, "the loop would have " + std::to_string(layout.kinds.size() + w.size() - 1) +
                              " tiles; a board holds at most " + std::to_string(BoardLayout::kMaxTiles));
      return Kinds(w, &kindLine, &layout.kinds, nullptr);
    }
    if (key == "popup") return Kinds(w, &popupLine, nullptr, &layout.popupKinds);
    if (key == "reports" || key == "picking")
      return Fail(line, "'" + key + "' is no longer a layout statement: the board's scene says what it provides");
    if (key == "start-tokens" || key == "start-lives") {
      if (!Once(key) || !needs(1)) return false;
      auto v = WholeNumber(w[1]);
      if (!v) return Fail(line, "'" + w[1] + "' is not a whole number");
      if (*v < 0 || *v > 3) return Fail(line, "a piece holds 0 to 3, not " + w[1]);
      (key == "start-tokens" ? layout.startTokens : layout.startLives) = *v;
      // Only the token count is tested again in Check, against the way the board is won, so only
      // its line is kept.
      if (key == "start-tokens") startTokensLine = line;
      return true;
    }
    if (key == "formation") {
      if (w.size() < 3) return Fail(line, "'formation' needs a count, a scale and the slots");
      auto count = WholeNumber(w[1]);
      if (!count || *count < 1 || *count > BoardLayout::kPlayersToSeat)
        return Fail(line, "a formation is for 1 to " + std::to_string(BoardLayout::kPlayersToSeat) + " pieces");
      auto scale = Number(w[2]);
      // Zero has to be refused here, because Within counts the lower end of its range as inside.
      if (!scale || *scale <= 0) return Fail(line, "a formation's scale must be a number above 0");
      if (!Within(*scale, w[2], 0.0f, BoardLayout::kMaxScale, "the formation's scale")) return false;
      const auto index = static_cast<std::size_t>(*count - 1);
      // Formations may come in any order. If the one for 3 comes first, the entries for 1 and 2
      // are created empty, and Check refuses the layout if they are never filled. The three
      // vectors must grow together, as one index serves them all.
      if (layout.formations.size() <= index) {
        layout.formations.resize(index + 1);
        layout.formationScales.resize(index + 1, 1.0f);
        formationLine.resize(index + 1, 0);
      }
      if (formationLine[index])
        return Fail(line, "the formation for " + w[1] + " was already given on line " +
                              std::to_string(formationLine[index]));
      formationLine[index] = line;
      layout.formationScales[index] = *scale;
      for (std::size_t i = 3; i < w.size(); ++i) {
        auto p = Point(w[i], 2);
        if (!p) return Fail(line, "'" + w[i] + "' is not a slot offset x,z");
        const float m = BoardLayout::kMaxSlotOffset;
        if (std::fabs(p->x) > m || std::fabs(p->z) > m)
          return Fail(line, "the slot offset " + w[i] + " leaves the tile: x and z run from " + Text(-m) + " to " +
                                Text(m));
        layout.formations[index].push_back(*p);
      }
      // Catches too few slots as well as too many, so a formation that is not empty has exactly
      // one slot for each piece.
      if (static_cast<int>(layout.formations[index].size()) != *count)
        return Fail(line, "the formation for " + w[1] + " pieces has " +
                              std::to_string(layout.formations[index].size()) + " slots");
      return true;
    }
    // Further lines append to the same list, so the order in the file is the order of the slots.
    // The first line is kept for Check to blame when there are too few.
    if (key == "jail") {
      if (!jailLine) jailLine = line;
      for (std::size_t i = 1; i < w.size(); ++i) {
        auto p = Point(w[i], 3);
        if (!p) return Fail(line, "'" + w[i] + "' is not a jail position x,y,z");
        if (!WithinBoard(*p, w[i], "the jail slot")) return false;
        if (!Within(p->y, w[i], BoardLayout::kMinJailHeight, BoardLayout::kMaxJailHeight, "the height of the jail slot"))
          return false;
        // Tested before the slot is added, so the twelfth is accepted and the thirteenth refused.
        if (layout.jailSlots.size() >= static_cast<std::size_t>(BoardLayout::kMaxJailSlots))
          return Fail(line, "the jail has more than " + std::to_string(BoardLayout::kMaxJailSlots) + " slots");
        layout.jailSlots.push_back(*p);
      }
      return true;
    }
    if (key == "jail-scale") {
      if (!Once(key) || !needs(1)) return false;
      auto v = Number(w[1]);
      if (!v || *v <= 0) return Fail(line, "the jail scale must be a number above 0");
      if (!Within(*v, w[1], 0.0f, BoardLayout::kMaxScale, "the jail scale")) return false;
      layout.jailScale = *v;
      return true;
    }
    return Fail(line, "unknown statement '" + key + "'");
  }

  // `first` skips the words before the points: two for "shape points", one for a "points" line.
  bool Points(const std::vector<std::string>& w, std::size_t first) {
    for (std::size_t i = first; i < w.size(); ++i) {
      auto p = Point(w[i], 2);
      if (!p) return Fail(line, "'" + w[i] + "' is not a point x,z");
      if (!WithinBoard(*p, w[i], "the point")) return false;
      if (points.size() >= static_cast<std::size_t>(BoardLayout::kMaxTiles))
        return Fail(line, "the shape has more than " + std::to_string(BoardLayout::kMaxTiles) +
                              " points; a board holds at most that many tiles");
      points.push_back(*p);
    }
    return true;
  }

  bool Read(const std::string& text) {
    std::stringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      // Raised before blank and comment lines are skipped, so the numbers in messages match those
      // in an editor.
      ++line;
      // A '#' cuts the line wherever it stands, even in the middle of a word.
      if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
      // Splitting at whitespace also drops the carriage return that Windows line ends leave
      // behind, since Load reads the file in binary mode.
      std::stringstream words(raw);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.empty()) continue;
      lastLine = line;
      if (!Statement(w)) return false;
    }
    return true;
  }

  // The consequences of the landing rules and of seating six players.
  bool Check() {
    // The layout starts with a default rule set, so there is a value to look up even when the text
    // named none; the first test below refuses that case.
    const R rulesetValue = layout.ruleset;
    const BoardRule& row = rules->Of(rulesetValue);
    const std::string board = RulesetName(rulesetValue);
    if (!rulesetLine) return Fail(0, "no 'ruleset' line");
    if (!expectedScene.empty() && expectedScene != row.sceneName)
      return Fail(rulesetLine, "the " + expectedScene + " scene cannot play the " + board + " rules (they are " +
                                   row.sceneName + "'s)");
    if (!tilesLine) return Fail(0, "no 'tiles' line");
    if (!shapeLine) return Fail(0, "no 'shape' line");
    const int count = static_cast<int>(layout.kinds.size());
    if (count < BoardLayout::kMinTiles)
      return Fail(tilesLine, "the loop has " + std::to_string(count) + " tiles; it needs at least " +
                                 std::to_string(BoardLayout::kMinTiles) + " so that no throw laps it");
    if (shapeName == "points" && static_cast<int>(points.size()) != count)
      return Fail(shapeLine, "the shape has " + std::to_string(points.size()) + " points for " +
                                 std::to_string(count) + " tiles");
    // Copied from the scene's provisions, so that the finished layout carries them and its users
    // need not be given both.
    layout.picking = provides.components.Has(BoardComponent::TilePicking);
    layout.reportKinds = provides.reports;

    // The map is ordered by kind and not by line, so with several bad kinds the one reported is
    // the lowest in the enum, which may not be the earliest in the file.
    for (const auto& [kind, at] : kindLine) {
      if (!row.Landing(kind).EndsInEveryCase())
        return Fail(at, std::string(TileKindName(kind)) + " cannot be laid on " + board +
                            ": nothing would end its landing and the game would stall" +
                            (kind == Tiles::removeturn && !row.hasJail ? " (this board has no jail to release a player from)"
                                                                       : ""));
    }
    // From here on the tests also cover lava that appears only through lava buttons, which
    // kindLine does not list.
    const std::set<Tiles> inPlay = layout.KindsInPlay();
    // The lookup with at() cannot throw for a kind in play: lava is the only kind that can be
    // there without being laid, and then a lava button has been laid.
    auto firstLine = [&](Tiles kind) {
      auto it = kindLine.find(kind);
      // Lava that only lava buttons make is blamed on the first lava button.
      return it != kindLine.end() ? it->second : kindLine.at(Tiles::lavabutton);
    };
    for (Tiles kind : inPlay) {
      const LandingRule& landing = row.Landing(kind);
      // Only the components that the landing needs and the scene lacks are left, so the message
      // names just those.
      const BoardComponents missing = provides.components.Missing(landing.needs);
      if (!missing.Empty())
        return Fail(firstLine(kind), std::string(TileKindName(kind)) + " needs " + DescribeComponents(missing) +
                                         ", which the " + row.sceneName + " scene does not provide");
      if (landing.Reports() && !provides.reports.count(kind))
        return Fail(firstLine(kind), std::string(TileKindName(kind)) +
                                         " needs an effect animation that reports the end of its landing, which the " +
                                         row.sceneName + " scene does not provide");
    }
    for (const auto& [kind, at] : popupLine) {
      // A pop-up given for a kind that is not in play is ignored rather than refused.
      if (inPlay.count(kind) && row.Landing(kind).tile != PhaseEnd::Delay)
        return Fail(at, std::string(TileKindName(kind)) + " tiles cannot carry a pop-up animation on " + board +
                            ": the landing starts no tile-animation delay, so it would never end");
    }

    // The size is tested before the entry is read, so a missing entry and one left empty by a
    // larger formation are both refused without reading past the end.
    for (int k = 1; k <= BoardLayout::kPlayersToSeat; ++k) {
      if (static_cast<int>(layout.formations.size()) < k || layout.formations[static_cast<std::size_t>(k - 1)].empty())
        return Fail(0, "no formation for " + std::to_string(k) + " piece" + (k == 1 ? "" : "s") +
                           " on a tile; six players need one for every count up to 6");
    }
    // A board without removeturn tiles needs no jail at all. If there is no "jail" line to blame,
    // the first line that lays such a tile is named.
    if (inPlay.count(Tiles::removeturn) && static_cast<int>(layout.jailSlots.size()) < BoardLayout::kPlayersToSeat)
      return Fail(jailLine ? jailLine : firstLine(Tiles::removeturn),
                  "the jail has " + std::to_string(layout.jailSlots.size()) +
                      " slots; six players could all be in it at once");

    if (row.win == WinCondition::NoTokens && layout.startTokens < 1)
      return Fail(startTokensLine, "on " + board + " a player with no tokens has won: start-tokens must be 1 to 3");
    if (row.win == WinCondition::ThreeTokens && layout.startTokens >= 3)
      return Fail(startTokensLine, "on " + board + " three tokens win: start-tokens must be 0 to 2");

    // Looks at the kinds in play and not just those laid, so a lava button alone is enough for a
    // board won by the last one alive.
    auto has = [&](Tiles kind) { return inPlay.count(kind) > 0; };
    std::string missing;
    // The cases differ in how much they ask for: a whole look needs all three kinds, while one
    // team needs just one of its three.
    switch (row.win) {
      case WinCondition::ThreeTokens:
        if (!has(Tiles::token)) missing = "a token tile";
        break;
      case WinCondition::NoTokens:
        if (!has(Tiles::removetoken)) missing = "a removetoken tile";
        break;
      case WinCondition::LastAlive:
        if (!has(Tiles::lava)) missing = "a lava or lavabutton tile";
        break;
      case WinCondition::WholeLook:
        if (!has(Tiles::hairstyle) || !has(Tiles::haircolor) || !has(Tiles::accessory))
          missing = "hairstyle, haircolor and accessory tiles";
        break;
      case WinCondition::OneTeam:
        if (!has(Tiles::mermaid) && !has(Tiles::human) && !has(Tiles::piratedad))
          missing = "a mermaid, human or piratedad tile";
        break;
    }
    if (!missing.empty()) return Fail(tilesLine, "no one can ever win on " + board + ": the loop needs " + missing);

    // By now a shape given as points has as many points as there are tiles, and the other two
    // shapes are computed from the count. So tilePositions[i] is the centre of the tile whose kind
    // is kinds[i].
    if (shapeName == "points")
      layout.tilePositions = points;
    else if (shapeName == "ellipse")
      layout.tilePositions = Ellipse(count, shapeValues[0], shapeValues[1]);
    else
      layout.tilePositions = Stadium(count, shapeValues[0], shapeValues[1]);
    return true;
  }
};

}  // namespace

// Works from `kinds` alone, so it can be called on a layout that is not checked yet, as Check
// does. Repeated kinds collapse into one.
std::set<tile::Tiles> BoardLayout::KindsInPlay() const {
  std::set<Tiles> out(kinds.begin(), kinds.end());
  if (out.count(Tiles::lavabutton)) out.insert(Tiles::lava);
  return out;
}

BoardLayoutResult BoardLayout::Parse(const std::string& text, const std::string& fileName,
                                     const BoardProvisions& provides, const BoardRules& rules,
                                     const std::string& sceneName) {
  Parser parser;
  parser.rules = &rules;
  parser.provides = provides;
  parser.expectedScene = sceneName;
  // Set before reading starts, so that a refusal at any point can name the file.
  parser.result.file = fileName;
  parser.layout.file = fileName;
  // Check relies on every statement having been read, so it is skipped when Read fails. The layout
  // then stays empty, which makes the result test false.
  if (parser.Read(text) && parser.Check()) parser.result.layout = std::move(parser.layout);
  // The result is a member of a local object, which a plain return would copy; std::move avoids
  // that.
  return std::move(parser.result);
}

BoardLayoutResult BoardLayout::Load(const std::string& path, const BoardProvisions& provides, const BoardRules& rules,
                                    const std::string& sceneName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    BoardLayoutResult missing;
    missing.file = path;
    missing.reason = "cannot be read";
    return missing;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, provides, rules, sceneName);
}

// The environment variable is read at each call and wins over the data directory. If it is set but
// empty it counts as not set.
std::string BoardLayout::DefaultDirectory() {
  if (const char* dir = std::getenv("PB_BOARDS_DIR"); dir && *dir) return dir;
  return pb::DataPath("boards");
}

BoardLayoutResult BoardLayout::LoadBoard(const std::string& sceneName, const std::string& directory,
                                         const BoardProvisions& provides, const BoardRules& rules) {
  // A board's own scene must play the rules its layout names.
  const std::string expected = rules.ForScene(sceneName) ? sceneName : std::string();
  // For a scene the rules table does not know, `expected` is empty and Check leaves out the
  // comparison of scene and rule set.
  return Load((directory.empty() ? DefaultDirectory() : directory) + "/" + sceneName + ".txt", provides, rules,
              expected);
}

// Takes no rules table, so it checks against the standard one. The refusal is logged but still
// returned, and the caller has to test the result before using the layout.
BoardLayoutResult BoardLayout::LoadChecked(pb::Runtime& runtime, const std::string& sceneName,
                                           const std::string& directory, const BoardProvisions& provides) {
  BoardLayoutResult result = LoadBoard(sceneName, directory, provides);
  if (!result) runtime.log().Warning("Board layout refused: " + result.message());
  return result;
}

std::string BoardLayoutResult::message() const {
  if (layout) return file + ": ok";
  return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}
