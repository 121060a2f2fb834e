// World placement and versions of a tree of Transforms under random moves, re-parenting,
// reads and destruction, checked against a plain recomputation from the local values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The world matrix composed from the local values up the chain, with no cache.
glm::mat4 PlainWorld(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                glm::scale(glm::mat4(1.f), t.localScale());
  return t.parent() ? PlainWorld(*t.parent()) * m : m;
}

glm::quat PlainRotation(const Transform& t) {
  return t.parent() ? PlainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

bool Near(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-3f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > tolerance * (1.f + std::max(std::abs(a[c][r]), std::abs(b[c][r]))))
        return false;
  return true;
}

struct CountingListener : TransformListener {
  void OnTransformChanged() override { ++calls; }
  int calls = 0;
};

// What a reader of one Transform remembers: the version and matrix it last saw, and whether
// the listener spoke since.
struct Reader {
  Ref<GameObject> object;
  CountingListener listener;
  uint64_t version = 0;
  glm::mat4 seen{0.f};
  int callsAtRead = 0;
};

class TransformTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(Engine::kHeadlessFrame);
  }
  Engine engine;
};

TEST_F(TransformTreeTest, CachedWorldAndVersionsMatchAPlainRecomputation) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto value = [&] { return static_cast<float>(pick(200) - 100) * 0.05f; };
  Scene& scene = engine.scenes().GetActiveScene();
  std::vector<Ref<GameObject>> objects;
  objects.push_back(scene.CreateObject("root").ref());
  std::vector<std::unique_ptr<Reader>> readers;
  auto live = [&] {
    std::vector<GameObject*> out;
    for (auto& r : objects)
      if (GameObject* o = r.Get(); o && !o->IsDestroyed()) out.push_back(o);
    return out;
  };

  for (int step = 0; step < 4000; ++step) {
    std::vector<GameObject*> all = live();
    if (all.empty()) {
      objects.push_back(scene.CreateObject("root").ref());
      continue;
    }
    GameObject& object = *all[pick(static_cast<int>(all.size()))];
    Transform& t = object.transform();
    switch (pick(10)) {
      case 0: t.SetLocalPosition({value(), value(), value()}); break;
      case 1: t.SetLocalRotation(glm::angleAxis(value(), glm::normalize(glm::vec3(value(), 1.f, value())))); break;
      case 2: t.SetLocalScale(glm::vec3(1.f + 0.05f * static_cast<float>(pick(5)))); break;
      case 3: {  // re-parent, keeping or dropping the world placement
        GameObject& other = *all[pick(static_cast<int>(all.size()))];
        const glm::vec3 before(PlainWorld(t)[3]);
        const bool stays = pick(2) == 0;
        Transform* parent = pick(5) == 0 ? nullptr : &other.transform();
        const bool cycle = parent && parent->IsChildOf(t);
        t.SetParent(parent, stays);
        if (stays && !cycle) {
          const glm::vec3 after(PlainWorld(t)[3]);
          ASSERT_LE(glm::length(after - before), 1e-3f * (1.f + glm::length(before))) << "step " << step;
        }
        break;
      }
      case 4: objects.push_back(object.CreateChild("child").ref()); break;
      case 5:
        if (pick(4) == 0) {
          GameObject::Destroy(&object);
          engine.Frame(Engine::kHeadlessFrame);
        }
        break;
      case 6: object.SetActive(!object.activeSelf()); break;
      case 7: {  // a reader starts following this object
        auto reader = std::make_unique<Reader>();
        reader->object = object.ref();
        t.AddListener(reader->listener);
        reader->version = t.version();
        reader->seen = t.localToWorldMatrix();
        readers.push_back(std::move(reader));
        break;
      }
      default: {  // a read of the world placement, checked
        ASSERT_TRUE(Near(t.localToWorldMatrix(), PlainWorld(t))) << "step " << step;
        ASSERT_TRUE(Near(glm::mat4_cast(t.rotation()), glm::mat4_cast(PlainRotation(t)))) << "step " << step;
        break;
      }
    }
    // Every reader that finds its object moved sees a new version, and was told.
    for (auto& reader : readers) {
      GameObject* followed = reader->object.Get();
      if (!followed || followed->IsDestroyed() || pick(3) != 0) continue;
      Transform& ft = followed->transform();
      const glm::mat4 now = PlainWorld(ft);
      const uint64_t version = ft.version();
      if (!Near(now, reader->seen, 1e-5f)) {
        ASSERT_NE(version, reader->version) << "step " << step;
        ASSERT_GT(reader->listener.calls, reader->callsAtRead) << "step " << step;
      }
      ASSERT_TRUE(Near(ft.localToWorldMatrix(), now)) << "step " << step;
      reader->version = version;
      reader->seen = now;
      reader->callsAtRead = reader->listener.calls;
    }
    // Readers of destroyed objects let go first, as a component would.
    for (auto& reader : readers)
      if (GameObject* o = reader->object.Get(); o && pick(50) == 0) {
        o->transform().RemoveListener(reader->listener);
        reader->object = {};
      }
  }
  for (auto& reader : readers)
    if (GameObject* o = reader->object.Get()) o->transform().RemoveListener(reader->listener);
}

// A grandchild nobody reads while its grandparent moves twice still lands where it should,
// and a child read in between does not hide the second move from the grandchild.
TEST_F(TransformTreeTest, SecondMoveReachesAGrandchildBelowAReadChild) {
  GameObject& root = engine.scenes().GetActiveScene().CreateObject("root");
  GameObject& child = root.CreateChild("child");
  GameObject& grandchild = child.CreateChild("grandchild");
  grandchild.transform().SetLocalPosition({0, 1, 0});
  const uint64_t seen = grandchild.transform().version();
  EXPECT_EQ(grandchild.transform().position(), glm::vec3(0, 1, 0));
  root.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(child.transform().position(), glm::vec3(5, 0, 0));
  root.transform().SetPosition({9, 0, 0});
  EXPECT_NE(grandchild.transform().version(), seen);
  EXPECT_EQ(grandchild.transform().position(), glm::vec3(9, 1, 0));
}

// The world setters under parents of each kind: the local values are what the parent's full
// inverse gives, bit for bit, the object lands where it was sent, and a combined set tells
// a listener once.
TEST_F(TransformTreeTest, WorldSettersUnderEachKindOfParent) {
  struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
  };
  const Case cases[] = {
      {"translated", {3.25f, -1.5f, 7.f}, {0, 0, 0}, {1, 1, 1}},
      {"at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"turned", {1, 2, 3}, {10, 35, -20}, {1, 1, 1}},
      {"scaled", {-4, 0.5f, 2}, {0, 0, 0}, {2, 0.5f, 3}},
      {"turned and scaled", {0.1f, 9, -3}, {-60, 5, 80}, {1.5f, 1.5f, 0.25f}},
  };
  const glm::vec3 targets[] = {{0, 0, 0}, {3.25f, -1.5f, 7.f}, {-12.7f, 0.003f, 44.1f}, {1e-7f, -0.f, 5.5f}};
  const glm::quat turn = glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
  Scene& scene = engine.scenes().GetActiveScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition(c.position);
    parent.transform().SetLocalRotation(Euler(c.eulerDegrees));
    parent.transform().SetLocalScale(c.scale);
    GameObject& child = parent.CreateChild("child");
    CountingListener listener;
    child.transform().AddListener(listener);
    for (const glm::vec3& target : targets) {
      const glm::mat4 inverse = glm::inverse(parent.transform().localToWorldMatrix());
      const glm::vec3 expectedLocal = glm::vec3(inverse * glm::vec4(target, 1.f));

      child.transform().version();  // read, so the next move is heard
      const int before = listener.calls;
      child.transform().SetPositionAndRotation(target, turn);
      EXPECT_EQ(listener.calls, before + 1);
      EXPECT_EQ(child.transform().localPosition(), expectedLocal);
      EXPECT_EQ(child.transform().localRotation(),
                glm::normalize(glm::inverse(parent.transform().rotation()) * turn));
      EXPECT_LT(glm::length(child.transform().position() - target), 1e-3f * (1.f + glm::length(target)));
      EXPECT_LT(std::abs(std::abs(glm::dot(child.transform().rotation(), turn)) - 1.f), 1e-4f);

      child.transform().SetLocalPosition({0, 0, 0});
      child.transform().SetPosition(target);
      EXPECT_EQ(child.transform().localPosition(), expectedLocal);
    }
    child.transform().RemoveListener(listener);
  }
}

}  // namespace
