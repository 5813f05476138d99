#include "content/scenes/StickerPoxFigures.h"

#include "content/art/BoardArt.h"
#include "content/art/StickerPoxArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/PieceStickers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"

using pb::Color;
using pb::Vector3;

namespace {

// Where the three stickers sit on the standee's picture (the picture's own space, about 1.3
// units tall): a cheek, a shoulder and the tummy, a little in front of the paper.
constexpr Vector3 kStickerSpots[] = {{-0.34f, 0.22f, 0.05f}, {0.32f, 0.02f, 0.06f}, {-0.08f, -0.34f, 0.07f}};
constexpr float kStickerSize = 0.42f;
// The feet's own size: the piece grows them to a uniform scale of piece::kTurkeyFeetScale,
// where they stand about 1.4 units wide under the figure.
constexpr float kFeetWidth = 1.4f / piece::kTurkeyFeetScale;
constexpr Vector3 kFeetInStandee{0.0f, -0.27f, -0.75f};

}  // namespace

void StickerPoxFigures::DressPieces(BoardKit& kit, std::shared_ptr<pb::Sprite> turkeyFeet) {
  for (const pb::Ref<piece>& seat : kit.parts().seats) {
    if (!seat) continue;
    pb::Transform* picture = seat->transform().Find("Standee/Picture");
    if (picture) {
      auto& worn = picture->gameObject().AddComponent<PieceStickers>();
      worn.owner = seat;
      int k = 0;
      for (const Vector3& spot : kStickerSpots) {
        pb::SpriteRenderer& sticker = kit.SpriteObject("Sticker " + std::to_string(++k), nullptr,
                                                                      picture, spot, kStickerSize);
        sticker.size = {kStickerSize, kStickerSize};
        sticker.sortingOrder = 2 + k;
        sticker.gameObject().SetActive(false);
        worn.displays.emplace_back(&sticker);
      }
    }
    // Hidden by the piece at its start step; shown while the player sits in the hot tub.
    // On the standee, so they stand under the picture in the jail pose, toward the view.
    pb::Transform* standee = seat->paperStandee ? &seat->paperStandee->transform() : &seat->transform();
    pb::GameObject& feet = kit.Node("Turkey Feet", standee, kFeetInStandee);
    pb::SpriteRenderer& pair = kit.SpriteObject("Feet", turkeyFeet, &feet.transform(),
                                                               {0.0f, 0.0f, 0.0f}, kFeetWidth * 0.625f);
    pair.size = {kFeetWidth, kFeetWidth * 0.625f};
    pair.sortingOrder = 6;
    seat->turkeyFeet = &feet;
  }
}

void StickerPoxFigures::StartSign(BoardKit& kit) {
  const Vector3 start = kit.TileCentre(0);
  pb::Transform* props = kit.props();
  pb::GameObject& sign = kit.Node("Start Sign", props, {start.x + 1.35f, 0.0f, start.z - 0.45f});
  auto post = BoardArt::Lit("Sign post", Color::Hex(0xFFFFFF), 0.3f);
  kit.Shape("Post", pb::Mesh::Cylinder(0.05f, 1.0f, 10), post, &sign.transform(), {0, 0.5f, 0});
  // Tipped back toward the sky so the angled view reads it.
  pb::GameObject& board = kit.Node("Board", &sign.transform(), {0, 1.0f, 0}, {35.0f, 0, -3.0f});
  kit.Shape("Plank", pb::Mesh::RoundedBox({1.5f, 0.5f, 0.07f}, 0.1f, 2),
                           BoardArt::Lit("Sign", Color::Hex(0xFF6B6B), 0.4f), &board.transform(), {});
  auto letters = BoardArt::Lettering("START", 128, StickerPoxArt::kWhite, Color::Hex(0x9E2A2B));
  pb::SpriteRenderer& text =
      kit.SpriteObject("Lettering", letters, &board.transform(), {0, 0, -0.045f}, 0.4f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
}
