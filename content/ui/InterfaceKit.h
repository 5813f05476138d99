#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace pb {
class FontFace;
class Image;
class RectTransform;
class Runtime;
class Text;
class Transform;
struct Prefab;
struct Sprite;
}  // namespace pb

// Where a rectangle sits in its parent: both anchors at `anchor` (fractions of the parent,
// 0,0 bottom-left), its `pivot` placed `position` canvas units from there, `size` big.
struct Placement {
  pb::Vector2 anchor{0.5f, 0.5f};
  pb::Vector2 position;
  pb::Vector2 size{100.0f, 100.0f};
  pb::Vector2 pivot{0.5f, 0.5f};
};

// Makes the pieces an in-game interface is built from: rectangles, rounded panels with a
// border, emoji pictures and labels. One kit serves one scene build: it opens the emoji font
// once and draws each emoji picture once however often it is shown.
class InterfaceKit {
 public:
  explicit InterfaceKit(pb::Runtime& runtime);
  ~InterfaceKit();
  InterfaceKit(const InterfaceKit&) = delete;
  InterfaceKit& operator=(const InterfaceKit&) = delete;

  pb::Runtime& runtime() const { return runtime_; }

  pb::RectTransform& Rect(const std::string& name, pb::Transform* parent, const Placement& at);
  // Stretched over the whole parent, inset by `inset` on every side.
  pb::RectTransform& Fill(const std::string& name, pb::Transform* parent, float inset = 0.0f);
  // A rounded panel of `fill`, inside a `borderWidth` rim of `border` (none when 0); the
  // result is the rim, the fill its child "Face". Decorations ignore the pointer.
  pb::Image& Panel(const std::string& name, pb::Transform* parent, const Placement& at, pb::Color fill,
                   float cornerRadius, pb::Color border = pb::Color::clear(), float borderWidth = 0.0f);
  // An empty picture fitted into its rectangle, for sprites the game puts there (portraits).
  pb::Image& Picture(const std::string& name, pb::Transform* parent, const Placement& at);
  // An emoji picture fitted into its rectangle.
  pb::Image& Emoji(const std::string& name, pb::Transform* parent, const Placement& at, const std::string& emoji);
  pb::Text& Label(const std::string& name, pb::Transform* parent, const Placement& at, const std::string& text,
                  float fontSize, pb::Color color, bool bold = true, pb::Color outline = pb::Color::clear());
  // A template for the board's reward pictures (SpawnCoin): the emoji, 72 units big, made at
  // scale 0 so that it grows in where the board puts it.
  std::shared_ptr<pb::Prefab> RewardPicture(const std::string& emoji, const std::string& name);
  // The picture of an emoji, drawn once per kit; its sprite carries `name`.
  std::shared_ptr<pb::Sprite> EmojiPicture(const std::string& emoji, const std::string& name, int pixels = 128);

 private:
  pb::Runtime& runtime_;
  std::unique_ptr<pb::FontFace> emojiFont_;
  std::map<std::string, std::shared_ptr<pb::Sprite>> pictures_;
};
