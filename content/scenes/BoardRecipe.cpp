#include "content/scenes/BoardRecipe.h"

#include <cstdio>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardSceneBuilder.h"
#include "content/scenes/MenuBoards.h"
#include "content/sound/InterfaceSounds.h"
#include "content/ui/InterfaceKit.h"
#include "content/ui/PauseOverlay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"

namespace {

// How long the clip lasts that `trigger` starts on `controller` (the longest such, in seconds
// of game time); below 0 when the trigger starts none.
float ClipSecondsFor(const pb::AnimatorController& controller, const std::string& trigger) {
  float longest = -1.0f;
  auto consider = [&](const pb::AnimatorLayer& layer, const pb::AnimatorTransition& t) {
    bool byTrigger = false;
    for (const pb::AnimatorCondition& c : t.conditions)
      if (c.parameter == trigger && c.mode == pb::AnimatorConditionMode::If) byTrigger = true;
    if (!byTrigger) return;
    const int index = layer.FindState(t.destination);
    if (index < 0) return;
    const pb::AnimatorState& state = layer.states[static_cast<std::size_t>(index)];
    if (!state.clip) return;
    const float speed = state.speed > 0.0f ? state.speed : 1.0f;
    const float seconds = state.loop ? 1e9f : state.clip->length() / speed;
    if (seconds > longest) longest = seconds;
  };
  for (const pb::AnimatorLayer& layer : controller.layers()) {
    for (const pb::AnimatorTransition& t : layer.anyStateTransitions) consider(layer, t);
    for (const pb::AnimatorState& s : layer.states)
      for (const pb::AnimatorTransition& t : s.transitions) consider(layer, t);
  }
  return longest;
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s));
  return text;
}

}  // namespace

const char* BoardDescription::sceneName() const { return BoardRules::Standard().Of(ruleset).sceneName; }
const char* BoardDescription::title() const { return BoardRules::Standard().Of(ruleset).title; }

std::string CheckEffectClips(const movementManager& board, const BoardLayout& layout) {
  for (tile::Tiles kind : layout.KindsInPlay()) {
    const LandingRule& rule = board.LandingFor(kind);
    for (const EffectCue& cue : rule.cues) {
      if (!cue.coversRedeal || rule.redealSeconds < 0.0f) continue;
      const pb::Animator* animator = board.EffectController(cue.effect);
      if (!animator || !animator->controller) continue;
      const float seconds = ClipSecondsFor(*animator->controller, cue.trigger);
      if (seconds < rule.redealSeconds)
        return std::string("the ") + BoardEffectName(cue.effect) + " clip that '" + cue.trigger + "' plays on a " +
               TileKindName(kind) + " landing lasts " + Seconds(seconds < 0.0f ? 0.0f : seconds) +
               "; it must cover the re-deal " + Seconds(rule.redealSeconds) + " in";
    }
  }
  return {};
}

void BuildBoard(pb::Runtime& runtime, const BoardDescription& description, const std::string& layoutDirectory) {
  // Pictures nothing reads before the board is drawn are painted on the workers meanwhile,
  // done by the end of the build.
  ArtCache::PaintingScope painting;
  BoardTheme theme = description.theme ? description.theme() : BoardTheme{};
  void (*soundsAhead)() = theme.soundsAhead;
  theme.sceneName = description.sceneName();
  theme.layoutDirectory = layoutDirectory;
  BoardSceneBuilder builder(runtime, std::move(theme));
  // What the build paints and synthesizes most of is started on the workers in the order the
  // build needs it: the standees, badges and die, and the sounds, which the interface takes
  // last. The tile looks' pictures and the props' are handed out as the build asks for them
  // and painted on the workers meanwhile.
  builder.MakeArtAhead();
  InterfaceSounds::MakeAhead();
  if (soundsAhead) soundsAhead();
  if (!builder.LoadLayout(description.provides)) return;
  std::shared_ptr<PrefabGroup> skins = description.tileLooks ? description.tileLooks(builder.emojiFont()) : nullptr;
  builder.BuildShared(std::move(skins));

  BoardKit kit(builder);
  if (description.props) description.props(kit);
  pb::Button* wayOut = description.interface ? description.interface(kit) : nullptr;
  BoardSceneBuilder::WireWayOut(runtime, wayOut);
  {
    InterfaceKit overlayKit(runtime);
    const MenuBoard* about = MenuBoardFor(description.sceneName());
    PauseOverlay::Build(overlayKit, description.title(), about ? about->rules : std::vector<std::string>{});
  }

  const std::string refusal = CheckEffectClips(builder.board(), builder.layout());
  if (!refusal.empty()) builder.Refuse(std::string(description.sceneName()) + ": " + refusal);
}
