#pragma once
// A junction: one scene object that ties together control points of several paths. It
// lists its connections in order, each a (path, point index) pair; every connected path
// knows the node sits on that point, so a follower passing the point reports the node and
// its owner can move the follower on to another connection.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SplineComputer;

class SplineNode : public Component {
 public:
  struct Connection {
    Ref<SplineComputer> computer;  // reads null once that path is destroyed
    int pointIndex = 0;
  };

  // Appends a connection (a repeated one is ignored) and registers the node on that point.
  void AddConnection(SplineComputer& computer, int pointIndex);
  void RemoveConnection(SplineComputer& computer, int pointIndex);
  bool HasConnection(const SplineComputer& computer, int pointIndex) const;
  const std::vector<Connection>& connections() const { return _connections; }

  void OnDestroy() override;

 private:
  friend class SplineComputer;
  void ForgetComputer(const SplineComputer& computer);

  std::vector<Connection> _connections;
};

}  // namespace engine
