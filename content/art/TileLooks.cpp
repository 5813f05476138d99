/*
 * Builds the parts a tile skin is put together from: a sticker material, a standing picture and a
 * solid mesh. The two object builders create a child through the parent's own runtime, place it
 * and then add its renderer, returning a reference so the caller can adjust it further.
 */
#include "content/art/TileLooks.h"

#include "content/art/BoardArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

std::shared_ptr<pb::Material> TileLooks::Sticker(pb::FontFace& emojiFont, const std::string& name, pb::Color colour,
                                                 const std::string& emoji, float iconScale) {
  return BoardArt::Textured(name + " sticker",
                            BoardArt::DrawnTileFace(emojiFont, 256, colour, emoji, name + " icon", 160, iconScale),
                            pb::Color::white(), 0.25f);
}

pb::SpriteRenderer& TileLooks::StandingIcon(pb::GameObject& root, std::shared_ptr<pb::Sprite> sprite, pb::Vector3 at,
                                            float height) {
  // The name is fixed because skin clips address the child by it; a second icon under the same
  // root would carry the same name.
  pb::GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
  icon.transform().SetLocalPosition(at);
  auto& r = icon.AddComponent<pb::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.size = {height, height};
  return r;
}

pb::GameObject& TileLooks::Solid(pb::GameObject& parent, const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                                 std::shared_ptr<pb::Material> material, pb::Vector3 position, pb::Vector3 euler,
                                 pb::Vector3 scale) {
  pb::GameObject& o = parent.runtime().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale(scale);
  auto& r = o.AddComponent<pb::MeshRenderer>();
  // Mesh and material are taken over as shared pointers, so several solids can use one of each.
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(material);
  return o;
}
