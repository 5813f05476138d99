/*
 * Keeps one player's counters, look and team consistent and shows the changes on the figure. Awake
 * finds the icon display that the icon methods use; Start reads PlayerColor once, so the colour
 * has to be set before then. The look setters share one ending that records the change and tells
 * the interface, and WhippedCream removes parts through those same setters.
 */
#include "game/board/piece.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/BoardPresentation.h"
#include "game/ui/GameplayUI.h"

void piece::Awake() { PlayerIcon = BoardPresentation::FindSpriteDisplay(gameObject()); }

void piece::Start() {
  if (turkeyFeet) turkeyFeet->SetActive(false);
  float h = 0.0f, s = 0.0f, v = 0.0f;
  pb::Color::RGBToHSV(PlayerColor, h, s, v);
  // The trim keeps the body's hue and saturation but is darker by 0.3 in value: 0.9 becomes 0.6,
  // while 0.2 stops at 0 and gives black.
  pb::Color trim = pb::Color::HSVToRGB(h, s, pb::Mathf::Clamp01(v - 0.3f));
  trim.r = pb::Mathf::Clamp01(trim.r);
  trim.g = pb::Mathf::Clamp01(trim.g);
  trim.b = pb::Mathf::Clamp01(trim.b);
  trim.a = PlayerColor.a;
  BoardPresentation::ColourBodyAndTrim(gameObject(), PlayerColor, trim);
}

// The sum is clamped, not refused: adding 2 tokens to 2 gives 3, and removing 2 from 1 gives 0.
void piece::AddTokens(std::int32_t amount) { tokens = std::clamp(tokens + amount, 0, kMaxTokens); }
void piece::RemoveTokens(std::int32_t amount) { tokens = std::clamp(tokens - amount, 0, kMaxTokens); }
void piece::AddLives(std::int32_t amount) { lives = std::clamp(lives + amount, 0, kMaxLives); }
void piece::RemoveLives(std::int32_t amount) { lives = std::clamp(lives - amount, 0, kMaxLives); }

// Callers set their has-flag first, so the interface is handed a piece whose flag, selection and
// category already agree.
void piece::AfterLookChange(const char* changedCategory, std::int32_t pick) {
  selection = pick;
  category = changedCategory;
  if (hairsalonUI) hairsalonUI->UpdateProgress(*this);
}

void piece::ChangeHairStyle(bool choice, std::int32_t pick) {
  hasHairStyle = choice;
  AfterLookChange("style", pick);
}

void piece::ChangeHairColor(bool choice, std::int32_t pick) {
  hasHairColor = choice;
  AfterLookChange("color", pick);
}

void piece::ChangeAccessory(bool choice, std::int32_t pick) {
  hasAccessory = choice;
  AfterLookChange("accessory", pick);
}

void piece::WhippedCream() {
  enum Part { Style, Color, Accessory };
  static constexpr Part kOrders[3][3] = {
      {Style, Color, Accessory},
      {Color, Accessory, Style},
      {Accessory, Style, Color},
  };
  // Each row starts with a different part, and the first part the player has is removed, so at
  // most one goes per call. With style and accessory held, row 0 takes the style; rows 1 and 2
  // take the accessory.
  const Part* order = kOrders[runtime().random().Range(0, 3)];
  for (int i = 0; i < 3; ++i) {
    switch (order[i]) {
      case Style:
        if (hasHairStyle) return ChangeHairStyle(false, 0);
        break;
      case Color:
        if (hasHairColor) return ChangeHairColor(false, 0);
        break;
      case Accessory:
        if (hasAccessory) return ChangeAccessory(false, 0);
        break;
    }
  }
  runtime().log().Info("you have nothing to take away :(");
}

bool piece::ChangeTeam(Team newTeam) {
  switch (newTeam) {
    case Team::mermaid: return ChangeTeamToMermaid();
    case Team::human: return ChangeTeamToHuman();
    default:
      runtime().log().Info("ERROR: team does not exist in piece.ChangeTeam()");
      return false;
  }
}

bool piece::ChangeTeamToMermaid() {
  playerTeam = Team::mermaid;
  Mermaid();
  return true;
}

bool piece::ChangeTeamToHuman() {
  playerTeam = Team::human;
  Human();
  return true;
}

void piece::Mermaid() {
  isMermaid = true;
  isHuman = false;
  BoardPresentation::Play(eatSeaweedEffect);
  BoardPresentation::Play(mermaidTransformationEffect);
}

void piece::Human() {
  isMermaid = false;
  isHuman = true;
  BoardPresentation::Play(eatChocolateEffect);
  BoardPresentation::Play(humanTransformationEffect);
}

void piece::changeTurkeyFeetState(bool state) {
  if (!turkeyFeet) return;
  pb::Transform& feet = turkeyFeet->transform();
  if (state) {
    // Scaled to zero before activation, so the feet grow from nothing instead of appearing at
    // their old size.
    feet.SetLocalScale(pb::Vector3::zero());
    turkeyFeet->SetActive(true);
    pb::DOScale(feet, kTurkeyFeetScale, kTurkeyFeetSeconds);
    return;
  }
  // Hiding waits for the shrink to end; the callback holds its own reference and checks it again,
  // since the feet may be gone by then.
  pb::Ref<pb::GameObject> feetObject = turkeyFeet;
  pb::DOScale(feet, 0.0f, kTurkeyFeetSeconds).OnComplete([feetObject] {
    if (feetObject) feetObject->SetActive(false);
  });
}

std::shared_ptr<pb::Sprite> piece::GetPlayerIcon() const {
  if (PlayerIcon) return BoardPresentation::GetSprite(PlayerIcon);
  return iconSprite;
}

void piece::SetPlayerIcon(std::shared_ptr<pb::Sprite> sprite) {
  // The copy has to come before the move below, which gives the parameter away.
  iconSprite = sprite;
  BoardPresentation::SetSprite(PlayerIcon, std::move(sprite));
}
