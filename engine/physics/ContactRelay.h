#pragma once
// Passes the trigger and collision contacts of its object on to the components of another
// object, so a part that carries a collider (a link of a rope, a piece of a prop) reports to
// the object that owns the behaviour. Contacts with the owner's own parts (everything under
// the parts root, by default the receiver) are not passed on. Without a receiver it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

class ContactRelay : public Component {
 public:
  ContactRelay() = default;
  explicit ContactRelay(Ref<GameObject> receiver) : _receiver(std::move(receiver)) {}

  void SetReceiver(Ref<GameObject> receiver) { _receiver = std::move(receiver); }
  GameObject* receiver() const { return _receiver.Get(); }
  void SetPartsRoot(Ref<GameObject> root) { _partsRoot = std::move(root); }

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  bool Passes(GameObject*& target, const GameObject& other) const;

  Ref<GameObject> _receiver;
  Ref<GameObject> _partsRoot;
};

}  // namespace engine
