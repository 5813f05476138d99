/*
 * Builds the small pieces of an in-game interface, each a new object placed under a given parent,
 * mostly by Rect, which applies a Placement to it. Pieces come back with raycastTarget off, so a
 * caller that wants taps must switch it on for the image it was given. Emoji pictures pass through
 * two caches: the kit's own map first, then ArtCache, which outlasts the kit. Whether a picture is
 * painted at once or later is decided by ArtCache::Deferring() when the kit is first asked for it.
 */
#include "content/ui/InterfaceKit.h"

#include <algorithm>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/render/FontFace.h"
#include "engine/render/Utf8.h"
#include "engine/render/art/EmojiSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

InterfaceKit::InterfaceKit(pb::Runtime& runtime) : runtime_(runtime) {
  std::string error;
  // A font that does not open is only a warning: emojiFont_ stays null, and EmojiPicture then uses
  // the EmojiSprite overload that takes no font.
  emojiFont_ = pb::FontFace::Open(pb::kEmojiFontPath, &error);
  if (!emojiFont_) runtime_.log().Warning("Interface emoji will be placeholders: " + error);
}

// Defined here and not in the header, because the unique_ptr needs the complete FontFace type to
// destroy it.
InterfaceKit::~InterfaceKit() = default;

pb::RectTransform& InterfaceKit::Rect(const std::string& name, pb::Transform* parent, const Placement& at) {
  pb::RectTransform& rect = pb::RectTransform::Create(runtime_, name, parent);
  // With both anchors on one point, the size delta below is the rectangle's whole size and does
  // not follow the parent's.
  rect.SetAnchors(at.anchor, at.anchor);
  rect.SetPivot(at.pivot);
  rect.SetSizeDelta(at.size);
  rect.SetAnchoredPosition(at.position);
  return rect;
}

pb::RectTransform& InterfaceKit::Fill(const std::string& name, pb::Transform* parent, float inset) {
  pb::RectTransform& rect = pb::RectTransform::Create(runtime_, name, parent);
  rect.Stretch({inset, inset}, {-inset, -inset});
  return rect;
}

pb::Image& InterfaceKit::Panel(const std::string& name, pb::Transform* parent, const Placement& at, pb::Color fill,
                               float cornerRadius, pb::Color border, float borderWidth) {
  pb::RectTransform& rect = Rect(name, parent, at);
  pb::Image& outer = rect.gameObject().AddComponent<pb::Image>();
  outer.cornerRadius = cornerRadius;
  outer.raycastTarget = false;
  // Without a border the panel is a single image in the fill colour and has no "Face" child, so
  // code that recolours a panel must know which kind it has.
  if (borderWidth <= 0.0f) {
    outer.color = fill;
    return outer;
  }
  outer.color = border;
  pb::RectTransform& face = Fill("Face", &rect.transform(), borderWidth);
  pb::Image& inner = face.gameObject().AddComponent<pb::Image>();
  inner.color = fill;
  // Taking the rim off the radius keeps both curves concentric: radius 60 with a rim of 6 gives
  // the face 54. A rim as thick as the radius or thicker gives square corners, not a negative
  // radius.
  inner.cornerRadius = cornerRadius > borderWidth ? cornerRadius - borderWidth : 0.0f;
  inner.raycastTarget = false;
  return outer;
}

std::shared_ptr<pb::Sprite> InterfaceKit::EmojiPicture(const std::string& emoji, const std::string& name,
                                                       int pixels) {
  // The name is part of the key because the sprite carries it: one emoji asked for under two names
  // makes two sprites.
  const std::string key = emoji + "|" + name + "|" + std::to_string(pixels);
  auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second;
  // Shared with every later game of the run too. In a scene's build nothing reads the picture
  // until the scene is drawn: it is handed out at once (an emoji picture is always pixels x
  // pixels) and painted on a worker, with an emoji face of the worker's own.
  std::shared_ptr<pb::Sprite> sprite;
  const std::string cacheKey = "interface|" + key;
  if (ArtCache::Deferring()) {
    const int side = std::max(1, pixels);
    // The job captures copies and not the kit, since it may run when the caller's strings and the
    // kit are gone.
    sprite = ArtCache::SpriteLater(cacheKey, name, side, side, [emoji, name, pixels] {
      pb::FontFace* font = BoardArt::EmojiFontOfThisThread();
      return font ? pb::EmojiSprite(*font, pb::DecodeUtf8(emoji), name, pixels) : pb::EmojiSprite(emoji, name, pixels);
    });
  } else {
    sprite = ArtCache::Made<pb::Sprite>(cacheKey, [&] {
      return emojiFont_ ? pb::EmojiSprite(*emojiFont_, pb::DecodeUtf8(emoji), name, pixels)
                        : pb::EmojiSprite(emoji, name, pixels);
    });
  }
  pictures_[key] = sprite;
  return sprite;
}

std::shared_ptr<pb::Prefab> InterfaceKit::RewardPicture(const std::string& emoji, const std::string& name) {
  auto sprite = EmojiPicture(emoji, name);
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = name;
  // The template holds a share of the sprite, so it can still be built after the kit is destroyed.
  prefab->build = [sprite](pb::GameObject& root) {
    auto& rect = pb::RectTransform::Of(root);
    rect.SetSizeDelta({72.0f, 72.0f});
    root.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    auto& image = root.AddComponent<pb::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
  };
  return prefab;
}

pb::Image& InterfaceKit::Picture(const std::string& name, pb::Transform* parent, const Placement& at) {
  pb::Image& image = Rect(name, parent, at).gameObject().AddComponent<pb::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

pb::Image& InterfaceKit::Emoji(const std::string& name, pb::Transform* parent, const Placement& at,
                               const std::string& emoji) {
  pb::Image& image = Rect(name, parent, at).gameObject().AddComponent<pb::Image>();
  image.sprite = EmojiPicture(emoji, name);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

pb::Text& InterfaceKit::Label(const std::string& name, pb::Transform* parent, const Placement& at,
                              const std::string& text, float fontSize, pb::Color color, bool bold, pb::Color outline) {
  pb::Text& label = Rect(name, parent, at).gameObject().AddComponent<pb::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.raycastTarget = false;
  // An outline with zero alpha means none. Otherwise its width follows the font size: a 28 unit
  // label gets 2 units.
  if (outline.a > 0.0f) {
    label.outlineColor = outline;
    label.outlineWidth = fontSize / 14.0f;
  }
  return label;
}
