#include "engine/physics/ContactRelay.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// By index, since a receiver may add components while it handles the contact. Its own
// object already hears the contact from the engine, so it is never a receiver.
template <class Call>
void ForEachComponent(GameObject& receiver, const Component* self, const Call& call) {
  const auto& components = receiver.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c != self && !c->IsDestroyed() && c->isActiveAndEnabled()) call(*c);
  }
}

}  // namespace

// The owner's own parts touching each other are no news to it.
bool ContactRelay::Passes(GameObject*& target, const GameObject& other) const {
  target = _receiver.Get();
  if (!target || target == &gameObject()) return false;
  const GameObject* root = _partsRoot ? _partsRoot.Get() : target;
  return &other != root && !other.transform().IsChildOf(root->transform());
}

void ContactRelay::OnTriggerEnter(Collider& other) {
  GameObject* target = nullptr;
  if (Passes(target, other.gameObject()))
    ForEachComponent(*target, this, [&](Component& c) { c.OnTriggerEnter(other); });
}

void ContactRelay::OnCollisionEnter(Collision& collision) {
  GameObject* target = nullptr;
  if (collision.gameObject && Passes(target, *collision.gameObject))
    ForEachComponent(*target, this, [&](Component& c) { c.OnCollisionEnter(collision); });
}

}  // namespace engine
