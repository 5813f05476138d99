/*
 * Checks how a tile's kind drives its look: the skin it spawns, the sticker plane and the pop-up
 * controller that StartAnimations depends on. A small fixture builds one tile with a board manager
 * that supplies the skins and the ruleset. Tests change the kind, then step a frame before
 * checking what is gone, because an old skin survives until the frame has run.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/core/Harness.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using Tiles = tile::Tiles;

// One tile on its own, with a board manager that gives it skins: token and removetoken skins
// carry a pop-up controller, the whipped-cream skin has none.
struct OneTile {
  pb::Harness h;
  movementManager* board = nullptr;
  tile* t = nullptr;
  pb::GameObject* sticker = nullptr;

  explicit OneTile(movementManager::Ruleset rules) {
    auto skins = std::make_shared<PrefabGroup>();
    auto withController = [](const char* name) {
      // The callback runs on the root of the spawned skin, so the animator and its controller
      // belong to that skin and disappear with it.
      return std::make_shared<pb::Prefab>(pb::Prefab{name, [](pb::GameObject& root) {
                                                       root.AddComponent<pb::Animator>().controller =
                                                           boardtest::PopupController();
                                                     }});
    };
    skins->token.skin = withController("TokenSkin");
    skins->removeToken.skin = withController("RemoveTokenSkin");
    skins->whippedcream.skin = std::make_shared<pb::Prefab>(pb::Prefab{"CreamSkin", nullptr});
    // Of the three skins only the token one gets a sticker material.
    skins->token.sticker = pb::Material::Make("TokenSticker");
    h.Build("Tile", [&](pb::Runtime& r) {
      board = &r.CreateObject("Board").AddComponent<movementManager>();
      board->ruleset = rules;
      board->skins = skins;
      pb::GameObject& object = r.CreateObject("Tile0");
      object.transform().SetPosition({4, 0, 0});
      t = &object.AddComponent<tile>();
      t->MovementManager = board;
      t->sideSkinOffset = {0, 0, 1};
      sticker = &r.CreateObject("Sticker", &object.transform());
      t->stickerPlane = sticker;
    });
    h.Frames(1);
  }
  // Spawned skins are found by the prefab's name with the clone suffix; the result is null when
  // there is none.
  pb::GameObject* Skin(const char* name) { return h->Find(std::string(name) + "(Clone)"); }
};

TEST(Tile, ANormalRebuildClearsTheLook) {
  OneTile o(movementManager::Ruleset::stickerpox);
  o.t->ChangeTileType(Tiles::token);
  o.h.Frames(1);
  ASSERT_NE(o.Skin("TokenSkin"), nullptr);
  EXPECT_TRUE(o.sticker->activeSelf());
  o.t->ChangeTileType(Tiles::normal);
  o.h.Frames(1);
  EXPECT_EQ(o.Skin("TokenSkin"), nullptr);
  EXPECT_FALSE(o.sticker->activeSelf());
  EXPECT_FALSE(o.t->StartAnimations()) << "the controller went with its skin";
}

TEST(Tile, RemoveTokenChangesTheKindButKeepsTheLook) {
  OneTile o(movementManager::Ruleset::pirateisland);
  o.t->ChangeTileType(Tiles::token);
  o.h.Frames(1);
  o.t->RemoveToken();
  // The frame gives a removal time to take effect, so finding the skin afterwards shows that it
  // was really kept.
  o.h.Frames(1);
  EXPECT_EQ(o.t->GetTileType(), Tiles::normal);
  EXPECT_NE(o.Skin("TokenSkin"), nullptr);
}

// A skin without a controller leaves the tile's controller as it was, until the skin that
// brought it is gone.
TEST(Tile, AControllerStaysOnlyAsLongAsItsSkin) {
  OneTile o(movementManager::Ruleset::stickerpox);
  o.t->ChangeTileType(Tiles::token);
  EXPECT_TRUE(o.t->StartAnimations());
  o.t->ChangeTileType(Tiles::whippedcream);
  EXPECT_TRUE(o.t->StartAnimations()) << "same frame: the old skin is not gone yet";
  // Now the token skin is destroyed and its controller with it. The cream skin brought none, so
  // there is nothing left to start.
  o.h.Frames(1);
  EXPECT_FALSE(o.t->StartAnimations());
}

TEST(Tile, PirateTheftSkinStandsAtTheSideFacingTheCentre) {
  struct Row {
    movementManager::Ruleset rules;
    pb::Vector3 position;
  };
  // On pirateisland the tile's (4, 0, 0) plus the side offset (0, 0, 1) and a lift of 0.04 gives
  // (4, 0.04, 1). On stickerpox the skin stays at the tile's own position.
  for (const Row& r : {Row{movementManager::Ruleset::pirateisland, {4, 0.04f, 1}},
                       Row{movementManager::Ruleset::stickerpox, {4, 0, 0}}}) {
    OneTile o(r.rules);
    o.t->ChangeTileType(Tiles::removetoken);
    pb::GameObject* skin = o.Skin("RemoveTokenSkin");
    ASSERT_NE(skin, nullptr);
    EXPECT_NEAR((skin->transform().position() - r.position).magnitude(), 0.0f, 1e-4f);
    const pb::Vector3 facing = skin->transform().forward();
    // The expected direction runs from the skin back to the tile: (4, 0, 0) minus (4, 0.04, 1) is
    // (0, -0.04, -1), tilted slightly down by the lift. The other ruleset leaves the skin
    // unrotated.
    if (r.rules == movementManager::Ruleset::pirateisland)
      EXPECT_NEAR((facing - pb::Vector3{0, -0.04f, -1}.normalized()).magnitude(), 0.0f, 1e-3f);
    else
      EXPECT_NEAR((facing - pb::Vector3::forward()).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(o.t->StartAnimations());
  }
}

}  // namespace
