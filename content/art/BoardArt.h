#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/image/Sprite.h"

namespace pb {
class FontFace;
}

// Pictures, materials and meshes that every board scene draws with, made in code on the CPU
// (they work headless, so tests build the same scenes a player sees).
struct BoardArt {
  // A character cut-out: the emoji on a white paper rim with a soft grey edge, so it reads as
  // a printed standee on any background. The sprite carries `name` (the character's name).
  static std::shared_ptr<pb::Sprite> Standee(pb::FontFace& emojiFont, const std::string& utf8, const std::string& name,
                                             int size = 160);
  // The same standee for the pieces that draw it: inside a PaintingScope it is handed out at
  // once and painted on a worker, and asked for again before then it is the same one.
  static std::shared_ptr<pb::Sprite> DrawnStandee(pb::FontFace& emojiFont, const std::string& utf8,
                                                  const std::string& name, int size = 160);
  // The emoji face of the calling thread, opened on its first use (null without the font):
  // faces are not shared between threads.
  static pb::FontFace* EmojiFontOfThisThread();
  // A plain emoji picture for icons on tiles and props.
  static std::shared_ptr<pb::Sprite> Icon(pb::FontFace& emojiFont, const std::string& utf8, const std::string& name,
                                          int size = 128);
  // The same icon for something that only draws it (a sprite renderer, an interface image,
  // never a recipe that reads its pixels): inside a PaintingScope it is handed out at once and
  // painted on a worker (ArtCache::SpriteLater).
  static std::shared_ptr<pb::Sprite> DrawnIcon(pb::FontFace& emojiFont, const std::string& utf8,
                                               const std::string& name, int size = 128);
  // A rounded badge of `fill` with bold `ink` text ("P3") inside a dark rim.
  static std::shared_ptr<pb::Sprite> Badge(const std::string& text, int height = 72, pb::Color fill = pb::Color::white(),
                                           pb::Color ink = pb::Color{0.12f, 0.13f, 0.18f, 1.0f});
  // Bold text with a dark outline on a clear background (signs, notices).
  static std::shared_ptr<pb::Sprite> Lettering(const std::string& text, int height, pb::Color fill, pb::Color outline);

  // A lit material with a highlight of `glossiness` (0..1).
  static std::shared_ptr<pb::Material> Lit(const std::string& name, pb::Color color, float glossiness = 0.3f);
  // The same with a texture.
  static std::shared_ptr<pb::Material> Textured(const std::string& name, std::shared_ptr<pb::Texture> texture,
                                                pb::Color tint = pb::Color::white(), float glossiness = 0.25f);
  // A see-through material (water, glass, foam), drawn after the opaque things.
  static std::shared_ptr<pb::Material> Clear(const std::string& name, pb::Color color, float glossiness = 0.6f);
  // A blob shadow for things that stand on the ground: a dark soft disc on a thin plane.
  static std::shared_ptr<pb::Material> BlobShadow();

  // The die's six faces in one picture (ProceduralTextures::DieAtlas), and one face on its own
  // as a sprite for the interface; the same on every board.
  static std::shared_ptr<pb::Texture> DieFaces();
  static std::shared_ptr<pb::Sprite> DieFace(int value);
  // A tile's face (ProceduralTextures::TileFace), with `icon` in the middle when given.
  static std::shared_ptr<pb::Texture> TileFace(int size, pb::Color base,
                                               const std::shared_ptr<pb::Sprite>& icon = nullptr,
                                               float iconScale = 0.55f);
  // TileFace without an icon, for a material only drawn: inside a PaintingScope, unless it is
  // kept already, it is handed out at once and painted on a worker.
  static std::shared_ptr<pb::Texture> DrawnTileFace(int size, pb::Color base);
  // TileFace with Icon(emoji, iconName, iconSize) in its middle, for a material only drawn:
  // inside a PaintingScope, unless the icon is kept already, the face is handed out at once
  // and painted, icon first, on a worker.
  static std::shared_ptr<pb::Texture> DrawnTileFace(pb::FontFace& emojiFont, int size, pb::Color base,
                                                    const std::string& emoji, const std::string& iconName,
                                                    int iconSize, float iconScale);
  // ProceduralTextures' pictures, made once and kept with the other art (for the run and on
  // disk), as every scene start would otherwise paint them again.
  static std::shared_ptr<pb::Texture> Checker(int size, int cells, pb::Color a, pb::Color b);
  static std::shared_ptr<pb::Texture> RadialGradient(int size, pb::Color inner, pb::Color outer);
  static std::shared_ptr<pb::Texture> VerticalGradient(int width, int height, pb::Color bottom, pb::Color top);
  static std::shared_ptr<pb::Sprite> RoundedPanel(const std::string& name, int width, int height, float radius,
                                                  pb::Color fill, pb::Color border = pb::Color::clear(),
                                                  float borderWidth = 0.0f);
  // Wood grain in two tones, tileable.
  static std::shared_ptr<pb::Texture> WoodGrain(pb::Color light, pb::Color dark, int size = 128);
  // Fine speckles over `base` (sand, stone).
  static std::shared_ptr<pb::Texture> Speckled(pb::Color base, pb::Color speck, int size = 128, unsigned seed = 7);

  static pb::Color Darker(pb::Color c, float amount);
  static pb::Color Lighter(pb::Color c, float amount);
};
