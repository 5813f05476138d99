/*
 * Pins down the order in which the runtime calls the hooks of a behaviour, and how objects are
 * found, cloned and destroyed. Recording components append each hook to a journal, and a test
 * steps frames and compares that journal with the exact sequence expected. Journals are often
 * cleared between steps so that a comparison covers one phase. A journal is declared before its
 * harness because locals are destroyed in reverse order and teardown still writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"

using namespace pb;

namespace {

// Records every hook it receives as "<tag>.<Hook>" into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is borrowed, not owned, and is shared by the recorders of a test, which is what
  // makes the order between objects visible.
  Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so whatever the callback causes appears in the journal behind this
    // Update.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Behaves just like its base; it exists as a separate type because execution order is set per
// type.
class OtherRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

// Keeps the entries that end in the given text, in their order. A plain "Update" would also match
// FixedUpdate and LateUpdate, so callers who want just Update pass ".Update" with the dot.
std::vector<std::string> Only(const std::vector<std::string>& j, const std::string& hook) {
  std::vector<std::string> out;
  for (auto& s : j)
    if (s.size() > hook.size() && s.compare(s.size() - hook.size(), hook.size(), hook) == 0) out.push_back(s);
  return out;
}

}  // namespace

TEST(Lifecycle, BuildWakesEverythingAfterCreationThenStartsBeforeFirstUpdate) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  h.Build("S", [&](Runtime& r) {
    auto& a = r.CreateObject("a");
    a.AddComponent<Recorder>(&j, "a");
    auto& b = r.CreateObject("b", &a.transform());
    b.AddComponent<Recorder>(&j, "b");
    j.push_back("built");
  });
  // "built" comes first although the components were added before it: waking waits until the whole
  // callback has returned, so an Awake can rely on the complete scene. Each object is then woken
  // and enabled before the next one.
  EXPECT_EQ(j, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.clear();
  h.Frames(1);
  // 1/60 s is less than one fixed step, so the first frame has no FixedUpdate.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  j.clear();
  h.Frames(1);
  // Two frames add up to 1/30 s, enough for one fixed step but not two, so each recorder appears
  // once.
  EXPECT_EQ(Only(j, "FixedUpdate"), (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate"}));
}

TEST(Lifecycle, InactiveObjectIsNotWokenUntilFirstActivated) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  GameObject* o = nullptr;
  h.Build("S", [&](Runtime& r) {
    o = &r.CreateObject("sleeper");
    // Deactivated before the component is added, so the recorder never counts as active during the
    // build.
    o->SetActive(false);
    o->AddComponent<Recorder>(&j, "s");
  });
  h.Frames(3);
  EXPECT_TRUE(j.empty());
  o->SetActive(true);
  // Awake and OnEnable run inside SetActive itself; no frame has passed since the call.
  EXPECT_EQ(j, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  // Going off and on before the first Start repeats OnDisable and OnEnable, but not Awake, and
  // Start still runs just once.
  o->SetActive(false);
  o->SetActive(true);
  h.Frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start", "s.FixedUpdate",
                                         "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsWokenButNotEnabled) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  Recorder* rec = nullptr;
  h.Build("S", [&](Runtime& r) {
    rec = &r.CreateObject("o").AddComponent<Recorder>(&j, "o");
    // Unlike an inactive object, a disabled component on an active object does get its Awake.
    // OnEnable and Start wait until it is enabled.
    rec->SetEnabled(false);
  });
  h.Frames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"o.Awake"}));
  rec->SetEnabled(true);
  h.Frames(1);
  EXPECT_EQ(Only(j, "Start"), (std::vector<std::string>{"o.Start"}));
}

TEST(Lifecycle, CreatedMidFrameJoinsNextFrameAndDestroyedMidFrameFinishesTheFrame) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  Runtime& r = h.runtime();
  Recorder* spawner = nullptr;
  GameObject* victim = nullptr;
  h.Build("S", [&](Runtime& rt) {
    spawner = &rt.CreateObject("spawner").AddComponent<Recorder>(&j, "spawner");
    victim = &rt.CreateObject("victim");
    victim->AddComponent<Recorder>(&j, "victim");
  });
  // Gets the Start calls out of the way, so that the journal below holds one ordinary frame.
  h.Frames(1);
  j.clear();
  Ref<GameObject> victimRef(victim);
  bool spawned = false;
  spawner->onUpdate = [&] {
    // The callback stays set for later frames. Without this flag the next frame would create a
    // second child and destroy the victim through a pointer to an object that is gone.
    if (spawned) return;
    spawned = true;
    r.CreateObject("child").AddComponent<Recorder>(&j, "child");
    r.Destroy(*victim);
  };
  h.Frames(1);
  // The new behaviour woke at once but did not update this frame; the destroyed one still
  // ran its hooks this frame and was torn down at the end of it.
  EXPECT_EQ(j, (std::vector<std::string>{"spawner.FixedUpdate", "victim.FixedUpdate", "spawner.Update", "child.Awake", "child.OnEnable", "victim.Update",
                                         "spawner.LateUpdate", "victim.LateUpdate", "victim.OnDisable",
                                         "victim.OnDestroy"}));
  // The reference turns null by itself once the object is torn down, whereas the raw victim
  // pointer would dangle.
  EXPECT_FALSE(victimRef);
  j.clear();
  h.Frames(1);
  EXPECT_EQ(Only(j, "Start"), (std::vector<std::string>{"child.Start"}));
  EXPECT_EQ(Only(j, ".Update"), (std::vector<std::string>{"spawner.Update", "child.Update"}));
}

TEST(Lifecycle, ExecutionOrderByTypeThenWakeOrder) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  // Lower numbers run first, so b overtakes a although it is created and woken after it. Recorders
  // of the same order, a and c, keep their wake order.
  h->SetExecutionOrder<OtherRecorder>(-10);
  h.Build("S", [&](Runtime& r) {
    r.CreateObject("a").AddComponent<Recorder>(&j, "a");
    r.CreateObject("b").AddComponent<OtherRecorder>(&j, "b");
    r.CreateObject("c").AddComponent<Recorder>(&j, "c");
  });
  // The first frame has the Start calls but no fixed step, so a second one is needed to see
  // FixedUpdate.
  h.Frames(2);
  EXPECT_EQ(Only(j, "Start"), (std::vector<std::string>{"b.Start", "a.Start", "c.Start"}));
  EXPECT_EQ(Only(j, "FixedUpdate"), (std::vector<std::string>{"b.FixedUpdate", "a.FixedUpdate", "c.FixedUpdate"}));
}

TEST(Lifecycle, DestroyingParentDestroysChildrenAndRefsGoNull) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  GameObject* parent = nullptr;
  Recorder* childRec = nullptr;
  h.Build("S", [&](Runtime& r) {
    parent = &r.CreateObject("p");
    // Just the child carries a recorder, so its OnDestroy proves that destroying the parent
    // reached down the hierarchy.
    childRec = &r.CreateObject("c", &parent->transform()).AddComponent<Recorder>(&j, "c");
  });
  Ref<Recorder> ref(childRec);
  h->Destroy(*parent);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  h.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(h->objectCount(), 0u);
  EXPECT_EQ(j.back(), "c.OnDestroy");
}

TEST(Lifecycle, DeactivatingStopsRoutinesOfTheSubtree) {
  Harness h;
  int ticks = 0;
  struct Ticker : Behaviour {
    int* ticks;
    explicit Ticker(int* t) : ticks(t) {}
    // Counts once per frame and has no end of its own, so the count stops rising only when the
    // runtime drops the routine.
    Routine Loop() {
      for (;;) {
        ++*ticks;
        co_await NextFrame{};
      }
    }
    void Start() override { StartRoutine(Loop()); }
  };
  GameObject* root = nullptr;
  h.Build("S", [&](Runtime& r) {
    root = &r.CreateObject("root");
    r.CreateObject("child", &root->transform()).AddComponent<Ticker>(&ticks);
  });
  h.Frames(3);
  int before = ticks;
  EXPECT_GE(before, 3);
  // The routine belongs to the child, while the parent is what gets switched off.
  root->SetActive(false);
  h.Frames(3);
  root->SetActive(true);
  // These frames after reactivation would show a routine that had merely been paused, as it would
  // start counting again.
  h.Frames(3);
  EXPECT_EQ(ticks, before);  // stopped for good, Start does not run twice
}

TEST(Objects, FindByNamePathTagAndComponents) {
  Harness h;
  h.Build("S", [&](Runtime& r) {
    auto& canvas = r.CreateObject("Canvas");
    auto& button = r.CreateObject("Button(Clone)", &canvas.transform());
    button.tag = "die";
    auto& hidden = r.CreateObject("Hidden", &canvas.transform());
    hidden.SetActive(false);
    // The null journal is never used, because a component on an inactive object is not woken and
    // so receives no hooks. Activating this object would write through the null pointer.
    hidden.AddComponent<Recorder>(nullptr, "h");
  });
  Runtime& r = h.runtime();
  ASSERT_NE(r.Find("Canvas/Button(Clone)"), nullptr);
  EXPECT_EQ(r.Find("Canvas/Button(Clone)")->name, "Button(Clone)");
  EXPECT_EQ(r.Find("Canvas/Hidden"), nullptr);  // inactive objects are not found
  EXPECT_EQ(r.FindWithTag("die")->name, "Button(Clone)");
  GameObject* canvas = r.Find("Canvas");
  EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
  // A search through the parent's transform does see inactive children, unlike the runtime-wide
  // search above.
  EXPECT_NE(canvas->transform().Find("Hidden"), nullptr);
}

TEST(Objects, InstantiateNamesCloneAndBuildsBeforeWaking) {
  std::vector<std::string> j;  // outlives the runtime, which journals OnDestroy at teardown
  Harness h;
  // The function fills a new root object on each instantiation. It captures the journal by
  // reference and notes "filled" there, which shows that the components are in place before the
  // first Awake.
  auto prefab = std::make_shared<Prefab>(Prefab{"Coin", [&](GameObject& root) {
    root.AddComponent<Recorder>(&j, "coin");
    j.push_back("filled");
  }});
  GameObject& parent = h->CreateObject("Row");
  GameObject& a = h->Instantiate(prefab, &parent.transform());
  EXPECT_EQ(a.name, "Coin(Clone)");
  EXPECT_EQ(a.transform().parent(), &parent.transform());
  EXPECT_EQ(j, (std::vector<std::string>{"filled", "coin.Awake", "coin.OnEnable"}));
  // Cloning a live object adds the suffix to its current name, so a clone of a clone carries it
  // twice.
  GameObject& b = h->Instantiate(a);
  EXPECT_EQ(b.name, "Coin(Clone)(Clone)");
  GameObject& c = h->Instantiate(*prefab, Vector3{1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(c.transform().position(), (Vector3{1, 2, 3}));
}

TEST(Objects, TwoRuntimesDoNotShareState) {
  Harness a(7), b(7);
  a->CreateObject("only-in-a");
  a->random().Value();
  EXPECT_EQ(b->Find("only-in-a"), nullptr);
  // Both generators start from seed 7, but a has already drawn once, so its second value is
  // compared with the first one of b.
  EXPECT_NE(a->random().Value(), b->random().Value());
}
