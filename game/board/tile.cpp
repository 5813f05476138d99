/*
 * Builds a tile's look from its kind and keeps the pieces standing on it in formation. A kind
 * change tears down the old skin and sticker and builds new ones from the manager's skin group,
 * with the board's rules choosing where some skins stand. Arrivals and departures edit
 * playersOnTile and then run ArrangePlayers, which picks a formation by the number of pieces. The
 * two halves share no state beyond the tile itself, so changing the kind leaves the pieces where
 * they are listed.
 */
#include "game/board/tile.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/BoardPresentation.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"

namespace {

// Lists a node before its children, so the starting node is entry 0: a root R with children A and
// B, where A has a child A1, gives R, A, A1, B. ArrangePlayers relies on this order.
void ListDepthFirst(pb::Transform& node, std::vector<pb::Transform*>& out) {
  out.push_back(&node);
  for (pb::Transform* child : node.children()) ListDepthFirst(*child, out);
}

// Side skins stand a little above the tile so they never sink into its top.
constexpr pb::Vector3 kSideLift{0, 0.04f, 0};
constexpr pb::Vector3 kLavaSink{0, -0.8f, 0};
constexpr pb::Vector3 kLavaSkinLift{0, 0.25f, 0};
constexpr float kStickerDrop = 0.05f;

}  // namespace

// The switch has no default, which lets a compiler warn when a new kind is added without a name.
const char* TileKindName(tile::Tiles kind) {
  switch (kind) {
    case tile::Tiles::normal: return "normal";
    case tile::Tiles::lava: return "lava";
    case tile::Tiles::token: return "token";
    case tile::Tiles::shuffle: return "shuffle";
    case tile::Tiles::removetoken: return "removetoken";
    case tile::Tiles::removeturn: return "removeturn";
    case tile::Tiles::extralife: return "extralife";
    case tile::Tiles::lavabutton: return "lavabutton";
    case tile::Tiles::hairstyle: return "hairstyle";
    case tile::Tiles::haircolor: return "haircolor";
    case tile::Tiles::accessory: return "accessory";
    case tile::Tiles::mermaid: return "mermaid";
    case tile::Tiles::human: return "human";
    case tile::Tiles::piratedad: return "piratedad";
    case tile::Tiles::whippedcream: return "whippedcream";
  }
  return "?";
}

void tile::Start() { ChangeVisuals(); }

void tile::ChangeTileType(Tiles kind) {
  // The kind is stored first because ChangeVisuals reads tileType to choose the skin.
  tileType = kind;
  ChangeVisuals();
}

// The old look is removed before anything is looked up, so a tile without a manager, a skin group
// or an entry for its kind ends up bare, as a normal tile does.
void tile::ChangeVisuals() {
  if (visuals) runtime().Destroy(*visuals);
  visuals.reset();
  if (stickerPlane) stickerPlane->SetActive(false);

  const PrefabGroup* group = MovementManager ? MovementManager->skins.get() : nullptr;
  const tileSkin* s = group ? group->Get(tileType) : nullptr;
  if (!s || tileType == Tiles::normal) return;
  // A skin entry can only have come through MovementManager, so the reference is known to be set
  // here.
  const BoardRule& rules = MovementManager->Rules();

  pb::Transform& self = transform();
  const pb::Vector3 p = self.position();
  // The offset is added in world axes and ignores the tile's rotation: a tile at (2, 0, 5) with
  // offset (1, 0, 0) puts the skin at (3, 0.04, 5).
  const pb::Vector3 side = p + sideSkinOffset + kSideLift;
  const bool hasSkin = static_cast<bool>(s->skin);

  // Records the new skin. If it brings no controller, animator keeps the one the tile already had.
  auto attach = [this](pb::GameObject& instance) {
    visuals = &instance;
    if (auto* controller = instance.GetComponent<pb::Animator>()) animator = controller;
  };

  auto instantiateAt = [&](pb::Vector3 at, pb::Quaternion rotation) -> pb::GameObject& {
    pb::GameObject& instance = runtime().Instantiate(*s->skin, at, rotation);
    return instance;
  };
  // With onlyWithSkin set, a kind that has a sticker but no skin prefab shows nothing; otherwise
  // the sticker can appear alone.
  auto showSticker = [&](bool onlyWithSkin) {
    if (!stickerPlane || !s->sticker) return;
    if (onlyWithSkin && !hasSkin) return;
    BoardPresentation::ShowSticker(*stickerPlane, s->sticker);
  };
  auto dropSticker = [&] {
    if (!stickerPlane || !s->sticker || !hasSkin) return;
    stickerPlane->transform().Translate({0, -kStickerDrop, 0});
  };

  switch (tileType) {
    case Tiles::lava:
      if (hasSkin) {
        self.SetPosition(p + self.TransformDirection(kLavaSink));
        // The position is read again after the move, so the skin is placed relative to the sunken
        // tile, not to p.
        attach(instantiateAt(self.position() + kLavaSkinLift, pb::Quaternion::identity()));
      }
      showSticker(true);
      break;
    case Tiles::token:
    case Tiles::shuffle:
      if (hasSkin) attach(instantiateAt(rules.coinSkins == SkinPlacement::Side ? side : p, pb::Quaternion::identity()));
      showSticker(false);
      break;
    case Tiles::removetoken:
      if (hasSkin) {
        if (rules.coinSkins == SkinPlacement::Side) {
          pb::GameObject& instance = instantiateAt(side, pb::Quaternion::identity());
          pb::Vector3 toCentre = (p - side).normalized();
          // Turns the skin to face the tile centre. When offset and lift cancel out, the direction
          // is zero and there is nothing to face, so the identity rotation stays.
          if (toCentre.sqrMagnitude() > 0.0f) instance.transform().SetRotation(pb::Quaternion::LookRotation(toCentre));
          visuals = &instance;
          // This branch bypasses attach because the controller is looked for among the instance's
          // children; animator is overwritten with whatever the search returns.
          animator = instance.GetComponentInChildren<pb::Animator>(true);
        } else {
          attach(instantiateAt(p, pb::Quaternion::identity()));
        }
      }
      showSticker(true);
      break;
    case Tiles::removeturn:
      if (hasSkin) {
        if (rules.jailSkin == SkinPlacement::OnTile) {
          attach(runtime().Instantiate(*s->skin, &self));
        } else if (rules.jailSkin == SkinPlacement::Side) {
          attach(instantiateAt(side, pb::Quaternion::identity()));
        } else {
          attach(instantiateAt(p + kSideLift, pb::Quaternion::identity()));
        }
      }
      showSticker(false);
      break;
    case Tiles::extralife:
      if (hasSkin) attach(instantiateAt(side, pb::Quaternion::identity()));
      showSticker(true);
      dropSticker();
      break;
    case Tiles::lavabutton:
      if (hasSkin) attach(instantiateAt(side, pb::Quaternion::Euler(0, -90, 0)));
      showSticker(true);
      dropSticker();
      break;
    case Tiles::hairstyle:
      if (hasSkin) attach(runtime().Instantiate(*s->skin, &self));
      showSticker(false);
      break;
    case Tiles::haircolor:
    case Tiles::accessory:
      if (hasSkin) attach(runtime().Instantiate(*s->skin, &self));
      showSticker(true);
      break;
    case Tiles::mermaid:
    case Tiles::human:
    case Tiles::piratedad:
      // The side is shown by the sticker alone, and only on boards that have a skin for it.
      showSticker(true);
      break;
    case Tiles::whippedcream:
      // Only visuals is set here, so StartAnimations goes on using the controller the tile already
      // had.
      if (hasSkin) visuals = &runtime().Instantiate(*s->skin, &self);
      showSticker(true);
      break;
    // Normal tiles have returned above; the case keeps the switch complete.
    case Tiles::normal:
      break;
  }
}

void tile::InitialSub(const std::vector<pb::Ref<piece>>& pieces) {
  for (const auto& p : pieces)
    if (p) playersOnTile.push_back(p);
  ArrangePlayers(false);
}

void tile::SubPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  for (const auto& p : pieces)
    if (p) playersOnTile.push_back(p);
  ArrangePlayers(true);
}

// Arrivals are appended without a check for an earlier entry, so a piece has to be unsubscribed
// before it is added again, or it would take up two slots.
void tile::SubPlayer(piece& arriving) {
  playersOnTile.emplace_back(&arriving);
  ArrangePlayers(true);
}

void tile::UnsubPlayer(piece& leaving) {
  auto it = std::find_if(playersOnTile.begin(), playersOnTile.end(),
                         [&](const pb::Ref<piece>& p) { return p.get() == &leaving; });
  // Erasing keeps the others in arrival order: when A leaves A, B, C, the formation for two is
  // used with B first. A piece that is not listed changes nothing in the list, but the rest are
  // still arranged.
  if (it != playersOnTile.end()) playersOnTile.erase(it);
  ArrangePlayers(true);
}

bool tile::StartAnimations() {
  if (!animator) return false;
  animator->SetTrigger("popup");
  return true;
}

// The number of list entries picks the formation, so three pieces use gridFormations[2]. Null
// entries count too and leave their slot empty.
void tile::ArrangePlayers(bool animated) {
  const std::size_t k = playersOnTile.size();
  if (k == 0) return;
  if (animated && !playersOnTile.front()) return;
  // A scene without a formation for this many pieces leaves them where they stand.
  if (k > gridFormations.size() || !gridFormations[k - 1]) return;
  std::vector<pb::Transform*> slots;
  ListDepthFirst(gridFormations[k - 1]->transform(), slots);
  // Slot 0 is the formation object itself, so piece i takes entry i + 1, and pieces beyond the
  // last slot stay put. Objects nested under a slot count as slots as well, so adding one shifts
  // the pieces after it.
  for (std::size_t i = 0; i < k && i + 1 < slots.size(); ++i) {
    if (!playersOnTile[i]) continue;
    pb::Transform& pieceTransform = playersOnTile[i]->transform();
    const pb::Transform& slot = *slots[i + 1];
    if (animated) {
      // The three tweens share one duration and a linear ease, so position, rotation and scale
      // arrive together.
      pb::DOMove(pieceTransform, slot.position(), kArrangeSeconds).SetEase(pb::Ease::Linear);
      pb::DORotateQuaternion(pieceTransform, slot.rotation(), kArrangeSeconds).SetEase(pb::Ease::Linear);
      pb::DOScale(pieceTransform, slot.localScale(), kArrangeSeconds).SetEase(pb::Ease::Linear);
    } else {
      pieceTransform.SetPositionAndRotation(slot.position(), slot.rotation());
      pieceTransform.SetLocalScale(slot.localScale());
    }
  }
}
