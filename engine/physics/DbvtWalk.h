#pragma once
// Walks of Bullet's bounding-volume trees (the broadphase's and a compound's) for the
// queries, done here rather than through Bullet's own ray test, which allocates a stack
// per call. Only physics sources include this header.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

#include "engine/physics/BulletConvert.h"

namespace engine::bullet {

// A ray prepared for Bullet's slab test against tree boxes.
struct RayWalk {
  RayWalk(const glm::vec3& origin, const glm::vec3& direction) : from(ToBt(origin)) {
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / direction[i];
      signs[i] = inverse[i] < 0.f;
    }
  }
  // Whether the ray meets the box before reach, and at what distance it enters.
  bool Meets(const btDbvtVolume& box, float reach, float& enter) const {
    const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    return btRayAabb2(from, inverse, signs, bounds, enter, 0.f, reach);
  }
  btVector3 from;
  btVector3 inverse;
  unsigned int signs[3];
};

// Depth-first walks of a tree, on a stack kept by the caller so they never allocate.
// Nearer child first, so a closest-hit query that shortens reach skips the far side.
template <class OnLeaf>
void WalkRay(const btDbvtNode* root, const RayWalk& ray, const float& reach, std::vector<const void*>& stack,
             OnLeaf&& onLeaf) {
  float enter = 0.f;
  if (!root || !ray.Meets(root->volume, reach, enter)) return;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    const auto* node = static_cast<const btDbvtNode*>(stack.back());
    stack.pop_back();
    if (node->isleaf()) {
      if (ray.Meets(node->volume, reach, enter)) onLeaf(node);
      continue;
    }
    float enter0 = 0.f, enter1 = 0.f;
    const bool hit0 = ray.Meets(node->childs[0]->volume, reach, enter0);
    const bool hit1 = ray.Meets(node->childs[1]->volume, reach, enter1);
    if (hit0 && hit1) {
      const bool firstNearer = enter0 <= enter1;
      stack.push_back(node->childs[firstNearer ? 1 : 0]);
      stack.push_back(node->childs[firstNearer ? 0 : 1]);
    } else if (hit0) {
      stack.push_back(node->childs[0]);
    } else if (hit1) {
      stack.push_back(node->childs[1]);
    }
  }
}

template <class OnLeaf>
void WalkBox(const btDbvtNode* root, const btDbvtVolume& volume, std::vector<const void*>& stack, OnLeaf&& onLeaf) {
  if (!root) return;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    const auto* node = static_cast<const btDbvtNode*>(stack.back());
    stack.pop_back();
    if (!Intersect(node->volume, volume)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    } else {
      onLeaf(node);
    }
  }
}

}  // namespace engine::bullet
