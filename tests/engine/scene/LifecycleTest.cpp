// The component life cycle, driven frame by frame through a real Engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

using namespace engine;

namespace {

// Shared by the probes of a whole scene, so the order of entries shows the order of calls across
// objects. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

// Logs every callback it gets as "<name>.<callback>".
class Probe : public Component {
 public:
  explicit Probe(std::string name) : _name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal.push_back(_name + "." + what); }
  std::string _name;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    // The lambda looks up buildA only when scene A is built, and LoadScene merely requests that.
    // The build runs inside the first Frame, so a test can still assign buildA after SetUp; left
    // empty, it gives an empty scene.
    engine.scenes().SetBuild({{"A", [this](Scene& s) { if (buildA) buildA(s); }}, {"B", nullptr}});
    engine.scenes().LoadScene(0);
  }
  // Declared before engine and so destroyed after it: the build function held by the engine reads
  // this member through the captured this.
  std::function<void(Scene&)> buildA;
  Engine engine;
};

TEST_F(LifecycleTest, SceneBuildWakesEveryComponentBeforeTheFirstStart) {
  buildA = [](Scene& s) {
    auto& a = s.CreateObject("a");
    a.AddComponent<Probe>("a");
    journal.push_back("built-a");  // Awake must not run while the scene is still being built
    s.CreateObject("b").AddComponent<Probe>("b");
  };
  engine.Frame(1.0 / 60);
  // No FixedUpdate appears because one frame of 1/60 s, about 0.0167 s, is shorter than the 0.02 s
  // fixed step.
  const std::vector<std::string> expected = {"built-a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                             "a.Start", "b.Start",  "a.Update",   "b.Update", "a.LateUpdate",
                                             "b.LateUpdate"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  buildA = [](Scene& s) { s.CreateObject("a").AddComponent<Probe>("a"); };
  engine.Frames(60);  // one second: fifty 0.02 s steps
  auto fixed = [] { return std::count(journal.begin(), journal.end(), "a.FixedUpdate"); };
  EXPECT_EQ(fixed(), 50);
  journal.clear();
  Time::SetTimeScale(0);
  engine.Frames(60);
  EXPECT_EQ(fixed(), 0);
  // Update keeps its one call per frame at time scale zero; only the fixed steps depend on scaled
  // time.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 60);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
  GameObject* child = nullptr;
  buildA = [&](Scene& s) {
    auto& parent = s.CreateObject("parent");
    child = &parent.CreateChild("child");
    child->AddComponent<Probe>("c");
    // Switched off while the scene is still being built, before the wake pass, so the probe has
    // had no callback at all when the frame ends.
    child->SetActive(false);
  };
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(journal.empty());
  child->SetActive(true);
  // Both callbacks run inside SetActive itself, with no Frame in between. Start is absent because
  // it waits for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  // Only the parent is switched off here; the child hears of it through the hierarchy.
  child->transform().parent()->gameObject().SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadMissing) {
  buildA = [](Scene& s) { s.CreateObject("a").AddComponent<Probe>("a"); };
  engine.Frame(1.0 / 60);
  GameObject& a = *engine.scenes().GetActiveScene().roots().front();
  Ref<GameObject> handle = a.ref();
  Ref<Probe> probe = a.GetComponent<Probe>()->RefTo(a.GetComponent<Probe>());
  GameObject::Destroy(&a);
  EXPECT_TRUE(handle);  // still there until the frame ends
  // Drops the entries of the first frame, so that back() below speaks for the frame that carries
  // out the destruction. After that frame the reference a must not be used; the two handles can
  // still be asked.
  journal.clear();
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probe);
  EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadHappensNextFrameTearsDownAndKeepsSurvivors) {
  buildA = [](Scene& s) {
    s.CreateObject("stays").AddComponent<Probe>("stays");
    // back() is the object created on the line above, so this must come before "goes" is created.
    s.roots().back()->DontDestroyOnLoad();
    s.CreateObject("goes").AddComponent<Probe>("goes");
  };
  engine.Frame(1.0 / 60);
  engine.scenes().LoadScene("B");
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "A");
  journal.clear();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "B");
  // The teardown of the old scene comes first in the frame, ahead of the survivor's Update, and
  // the survivor gets no OnDisable before it.
  EXPECT_EQ(journal[0], "goes.OnDisable");
  EXPECT_EQ(journal[1], "goes.OnDestroy");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "stays.Update"), journal.end());
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTreeAfterItIsBuilt) {
  // Brings up scene A, empty because buildA is unset, so the journal holds nothing before
  // Instantiate.
  engine.Frame(1.0 / 60);
  Prefab prefab{"turret", [](GameObject& root) {
                  root.AddComponent<Probe>("root");
                  root.CreateChild("barrel").AddComponent<Probe>("barrel");
                  journal.push_back("built");
                }};
  GameObject& made = Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  // Instantiate wakes the tree before it returns: the build function ends first, then the parent
  // wakes before its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "barrel.Awake",
                                               "barrel.OnEnable"}));
  EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, ATemplateInstantiatedWhileTheSceneIsBuiltWakesWithTheScene) {
  Prefab row{"row", [](GameObject& root) { root.AddComponent<Probe>("row"); }};
  buildA = [&](Scene& s) {
    s.CreateObject("panel").AddComponent<Probe>("panel");
    // The scene is not awake yet, so unlike an Instantiate into a running scene this one wakes
    // nothing by itself; "built" therefore comes first.
    Instantiate(row, &s.roots().back()->transform());
    journal.push_back("built");
  };
  engine.Frame(1.0 / 60);
  // Stops the test if there are fewer than five entries, since the range below would then run past
  // the end.
  ASSERT_GE(journal.size(), 5u);
  EXPECT_EQ(journal[0], "built");
  EXPECT_EQ((std::vector<std::string>(journal.begin(), journal.begin() + 5)),
            (std::vector<std::string>{"built", "panel.Awake", "panel.OnEnable", "row.Awake", "row.OnEnable"}));
}

// Activates another object from its OnEnable: a walk nested inside a walk.
class ActivatesOnEnable : public Component {
 public:
  explicit ActivatesOnEnable(GameObject* other) : _other(other) {}
  void OnEnable() override {
    if (_other) _other->SetActive(true);
  }

 private:
  GameObject* _other;
};

TEST_F(LifecycleTest, NestedActivationsDeeperThanBeforeAreSafe) {
  engine.Frame(1.0 / 60);
  Scene& s = engine.scenes().GetActiveScene();
  // A chain of objects each switching on the next one as it wakes: every step one level deeper.
  std::vector<GameObject*> chain;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = s.CreateObject("link" + std::to_string(i));
    // Inactive before it gets components, so adding them below wakes nothing and the chain starts
    // only at chain[0].
    o.SetActive(false);
    chain.push_back(&o);
  }
  for (int i = 0; i < 12; ++i) {
    chain[i]->AddComponent<ActivatesOnEnable>(i + 1 < 12 ? chain[i + 1] : nullptr);
    // These come after the activator, so each object still has twenty components to visit when the
    // nested activation returns to its walk.
    for (int k = 0; k < 20; ++k) chain[i]->AddComponent<Probe>("p");
  }
  chain[0]->SetActive(true);
  for (GameObject* o : chain) EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(LifecycleTest, UpdateVisitsComponentsInCreationOrderAndNewOnesWaitAFrame) {
  buildA = [](Scene& s) {
    for (const char* n : {"x", "y", "z"}) s.CreateObject(n).AddComponent<Probe>(n);
  };
  engine.Frame(1.0 / 60);
  journal.clear();
  // Created between frames, it gets its first Update in the very next frame, after the three older
  // objects.
  engine.scenes().GetActiveScene().CreateObject("late").AddComponent<Probe>("late");
  engine.Frame(1.0 / 60);
  // The search includes the dot, so "x.FixedUpdate" and "x.LateUpdate" do not match ".Update" and
  // are left out.
  std::vector<std::string> updates;
  for (auto& j : journal)
    if (j.find(".Update") != std::string::npos) updates.push_back(j);
  EXPECT_EQ(updates, (std::vector<std::string>{"x.Update", "y.Update", "z.Update", "late.Update"}));
}

}  // namespace
