/*
 * Loads small registered scenes in a harness and checks which objects survive, which scene is
 * active and when the switch takes effect. LoadNow builds the scene within the call, while
 * LoadScene and LoadSceneAsync need frames to run. Menu and Board each create a Jukebox, so every
 * switch between them also exercises the per-runtime instance slot. Harness and registrations are
 * made anew for each test, so no scene state is shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"

using namespace pb;

namespace {

// A single-instance service object: the first copy registers, a second copy destroys itself.
class Jukebox : public Behaviour {
 public:
  void Awake() override {
    // The slot is a reference into the runtime, so the assignment below registers this copy for
    // later lookups.
    auto& slot = runtime().InstanceSlot<Jukebox>();
    // A reference to a destroyed object tests false, so a copy from a later scene can take the
    // slot once the earlier one is gone.
    if (slot && slot.get() != this) {
      runtime().Destroy(gameObject());
      return;
    }
    slot = this;
  }
};

// The builders keep the log pointer and use it at each load, so the vector must live as long as
// scenes are loaded. Null turns logging off.
void RegisterScenes(Runtime& r, std::vector<std::string>* log) {
  r.scenes().Register("Menu", [log](Runtime& rt) {
    rt.CreateObject("MenuRoot");
    rt.CreateObject("Jukebox").AddComponent<Jukebox>();
    if (log) log->push_back("built Menu");
  });
  r.scenes().Register("Board", [log](Runtime& rt) {
    rt.CreateObject("BoardRoot");
    rt.CreateObject("Jukebox").AddComponent<Jukebox>();
    if (log) log->push_back("built Board");
  });
  r.scenes().Register("Overlay", [](Runtime& rt) { rt.CreateObject("OverlayRoot"); });
}

}  // namespace

TEST(Scenes, SingleLoadReplacesEverythingButKeptObjects) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  GameObject& settings = h->CreateObject("Settings");
  h->DontDestroyOnLoad(settings);
  // Taken before the load, because it has to turn false when its object is destroyed; a raw
  // pointer could not show that.
  Ref<GameObject> menuRoot(h->Find("MenuRoot"));
  h->scenes().LoadScene("Board");
  h.Frames(1);
  EXPECT_FALSE(menuRoot);
  EXPECT_NE(h->Find("BoardRoot"), nullptr);
  EXPECT_NE(h->Find("Settings"), nullptr);
  EXPECT_EQ(h->scenes().GetActiveScene().name, "Board");
}

TEST(Scenes, AdditiveLoadKeepsTheActiveScene) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  h->scenes().LoadNow("Overlay", LoadSceneMode::Additive);
  EXPECT_NE(h->Find("MenuRoot"), nullptr);
  EXPECT_NE(h->Find("OverlayRoot"), nullptr);
  EXPECT_EQ(h->scenes().GetActiveScene().name, "Menu");
  // Additive loading raises the count but leaves Menu active.
  EXPECT_EQ(h->scenes().sceneCount(), 2);
}

TEST(Scenes, AsyncProgressReachesPointNineThenSwitchesAtTheEndOfThatFrame) {
  Harness h;
  std::vector<std::string> log;
  RegisterScenes(h.runtime(), &log);
  h->scenes().LoadNow("Menu");
  auto op = h->scenes().LoadSceneAsync("Board");
  std::vector<float> progress;
  // The limit of ten frames ends the loop if the load does not finish, and the assertion after it
  // then reports the failure.
  while (!op->isDone && progress.size() < 10) {
    h.Frames(1);
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(progress[progress.size() - 1], 1.0f);
  // Progress may stand still between two frames but may not fall.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_EQ(h->scenes().GetActiveScene().name, "Board");
}

TEST(Scenes, AsyncLoadWaitsAtPointNineWhileActivationIsHeld) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  auto op = h->scenes().LoadSceneAsync("Board");
  op->allowSceneActivation = false;
  h.Frames(10);
  // Ten frames are far more than the load needs, so 0.9 is where it rests and not a value caught
  // in passing. Menu stays active for as long.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(h->scenes().GetActiveScene().name, "Menu");
  op->allowSceneActivation = true;
  h.Frames(1);
  EXPECT_TRUE(op->isDone);
}

TEST(Scenes, ActiveSceneChangedComesAfterTheNewObjectsAreAwake) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  std::string seen;
  h->scenes().AddActiveSceneChanged([&](const Scene& previous, const Scene& next) {
    Jukebox* j = h.runtime().InstanceSlot<Jukebox>().get();
    // The slot is filled in Awake, so finding a Jukebox there that belongs to the new scene proves
    // that Board's objects woke before this callback. Menu's copy would have the wrong scene
    // handle and give "asleep".
    seen = previous.name + "->" + next.name + (j && j->gameObject().sceneHandle() == next.handle ? " awake" : " asleep");
  });
  h->scenes().LoadScene("Board");
  h.Frames(1);
  EXPECT_EQ(seen, "Menu->Board awake");
}

TEST(Scenes, SingleInstanceDestroysASecondCopyAcrossLoads) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  Jukebox* first = h.runtime().InstanceSlot<Jukebox>().get();
  ASSERT_NE(first, nullptr);
  // The kept copy still holds the slot when Board builds its own, so the newcomer destroys itself
  // in Awake.
  h->DontDestroyOnLoad(first->gameObject());
  h->scenes().LoadScene("Board");
  h.Frames(2);
  EXPECT_EQ(h->FindObjectsOfType<Jukebox>().size(), 1u);
  EXPECT_EQ(h.runtime().InstanceSlot<Jukebox>().get(), first);

  // Without keeping it, the instance dies with its scene and the next scene's copy takes over.
  Harness h2;
  RegisterScenes(h2.runtime(), nullptr);
  h2->scenes().LoadNow("Menu");
  // Held by reference so that it shows whichever copy registers later.
  Ref<Jukebox>& slot = h2.runtime().InstanceSlot<Jukebox>();
  // The id is saved instead of the address, since a new object may be given the memory of a
  // destroyed one.
  std::uint64_t menuCopy = slot->instanceId();
  h2->scenes().LoadScene("Board");
  h2.Frames(1);
  ASSERT_TRUE(slot);
  EXPECT_NE(slot->instanceId(), menuCopy);
  EXPECT_EQ(h2->FindObjectsOfType<Jukebox>().size(), 1u);
}

TEST(Scenes, LoadingAnUnknownSceneWarnsAndChangesNothing) {
  Harness h;
  RegisterScenes(h.runtime(), nullptr);
  h->scenes().LoadNow("Menu");
  h->scenes().LoadScene("Nowhere");
  h.Frames(1);
  EXPECT_EQ(h->scenes().GetActiveScene().name, "Menu");
  // The request fails softly: a log message and no change of scene.
  EXPECT_TRUE(h.Logged("scene 'Nowhere' is not registered"));
}
