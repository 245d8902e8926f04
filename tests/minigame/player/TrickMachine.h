#pragma once

namespace hoplark {

/// An avatar's machine of the trick jumps' shape for a test scene: the two jumps at their real lengths, a trick of a
/// second and one of half a second that the trigger picks by slot, the fail pose and the slam into the foam.
inline constexpr const char* kTrickMachine = R"(
  Animator:
    Controller:
      floats: [Height, RandomJump]
      ints: [RandomTrick]
      bools: {Grounded: true}
      triggers: [ForceTrick]
      start: StartGame
      states:
        StartGame: {clip: {length: 1, loop: true}}
        LowJump: {clip: {length: 0.79}}
        HighJump: {clip: {length: 1.29}}
        Tricks:
          entry: [{to: Spin, when: RandomTrick == 1}]
          states: {Flip: {clip: {length: 1}, tag: Trick}, Spin: {clip: {length: 0.5}, tag: Trick}}
        FailState: {clip: {length: 0.5, loop: true}}
        Slam: {clip: {length: 0.5, loop: true}}
      any: [{to: Tricks, when: ForceTrick, again: true}]
)";

}  // namespace hoplark
