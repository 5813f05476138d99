#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/BoardKit.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace pb {
class Animator;
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
}  // namespace pb
class target;

// Builds the decorative props that react to the die or move on their own. Every board's props
// function calls its board's live props in one line; they all go through this kit, which
// builds nothing when props are switched off (PropSwitch), so a board without them is the
// same board otherwise.
//
// Nothing here may change a game: sensors are triggers on the layer taps pass through, loose
// pieces touch nothing on the game's layer and do not pace the physics steps, a prop that
// reacts to the die knocking a tray wall hears the wall's contacts through a CollisionRelay
// (no body of its own), and every particle system and prop has a random stream of its own.
class PropKit {
 public:
  enum class Side { Far, Left, Right, Near };
  // A place on the rim of the die's tray: `rim` on top of the wall, `inward` toward the
  // tray's middle, `along` the wall.
  struct Spot {
    Side side = Side::Far;
    pb::Vector3 rim, inward, along;
  };

  explicit PropKit(BoardKit& kit);
  bool enabled() const { return enabled_; }
  // Whether anyone sees the board (a window); headless runs leave out what only shows.
  bool shown() const { return shown_; }
  BoardKit& kit() { return kit_; }
  pb::Transform* root() { return root_; }

  // `t` in -1..1 along the wall of `side` (from its left end to its right end, as seen from
  // the tray's middle... for Far from -x to +x; for Left and Right from -z to +z).
  Spot TraySpot(Side side, float t) const;
  pb::GameObject* TrayWall(Side side);

  // A trigger the die's passing sets off, on the sensors' layer: just inside the tray along
  // the wall at `spot`, `length` long.
  pb::BoxCollider& WallSensor(pb::GameObject& owner, const Spot& spot, float length = 1.5f);
  // Sends the collisions of the tray wall at `side` to `prop`.
  void HearWall(Side side, pb::Behaviour& prop);
  // Loose pieces fall onto these floors (the board's ground and the tray's felt).
  void PieceFloors(float groundY);

  // A particle system that does not draw from the game's stream, made on a new object.
  pb::ParticleSystem& Puff(const std::string& name, pb::Transform* parent, pb::Vector3 localPosition, pb::Color from,
                           pb::Color to, int count, float speed, float size, float life, float gravity);
  // A template of a one-shot puff, for target::particles.
  std::shared_ptr<const pb::Prefab> PuffTemplate(const std::string& name, pb::Color from, pb::Color to, int count,
                                                 float speed, float size, float life, float gravity);

  // A heap of loose pieces on the rim that the die's knock blows apart; they come back in
  // place. `pieces`: local positions of the pieces; each is `mesh` of `size` with `material`,
  // felt as a ball when `round` (cheaper to simulate than a box).
  target& BreakingProp(const std::string& name, const Spot& spot, std::shared_ptr<pb::Mesh> mesh,
                       std::shared_ptr<pb::Material> material, pb::Vector3 size, const std::vector<pb::Vector3>& pieces,
                       pb::Color dust, bool round = false);
  // An emoji on the rim that pops ("popup": a hop, a squash and a burst) when the die knocks.
  target& PoppingProp(const std::string& name, const Spot& spot, const std::string& emoji, float height,
                      pb::Color burstFrom, pb::Color burstTo);
  // A lamp on the rim whose flame the die's knock blows out: its lid flies off, smoke rises,
  // and five seconds later the lid is back and the flame burns again.
  target& SmokingProp(const std::string& name, const Spot& spot, std::shared_ptr<pb::Material> body,
                      std::shared_ptr<pb::Material> lid);

  // Scenery that turns slowly on a round foot of `colour` standing at `spot` (a shop's stand,
  // a turntable): what it shows goes under the returned object.
  pb::GameObject& Turntable(const std::string& name, const Spot& spot, pb::Color colour);

  // An animation clip helper: a controller that rests, and plays `clip` on `trigger`.
  static pb::Animator& Triggered(pb::GameObject& object, const std::string& name, const std::string& trigger,
                                 std::shared_ptr<pb::AnimationClip> clip);

 private:
  BoardKit& kit_;
  bool enabled_ = true;
  // Someone sees the board (a window): effects that only show are made. A headless run gets
  // the same props reacting the same way, without flying pieces, flames and puffs.
  bool shown_ = true;
  pb::Transform* root_ = nullptr;
  int streams_ = 0;  // particle streams handed out, for distinct seeds
};
