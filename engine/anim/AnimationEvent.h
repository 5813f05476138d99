#pragma once
#include <functional>
#include <string>

namespace pb {

class Animator;

// A call made when a playing clip passes `time` (seconds into the clip): once per pass, so
// once per loop of a looping clip. With `callback` set it is called with the animator that
// plays the clip; otherwise `functionName` goes to the animator's listeners of that name
// (Animator::AddEventListener), which is how components on the animated object receive
// their events. Events are how effect animations report that they have finished.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::function<void(Animator&)> callback;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
};

}  // namespace pb
