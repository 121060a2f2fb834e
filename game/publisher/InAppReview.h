#pragma once
// Local stand-in for the store's in-app review prompt: the request is logged and recorded.
namespace game {

class InAppReview {
 public:
  static void RequestReview();
};

}  // namespace game
