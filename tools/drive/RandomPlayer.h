#pragma once

#include <functional>
#include <random>

#include "drive/Driver.h"

namespace hoplark {

/// Plays whatever is on the screen at random, from a seed: taps, swipes and drags anywhere, the stick pushed any way,
/// the action button (Space) pressed or held, idle moments, and now and then the pause button, resuming after a
/// while. It reads nothing of the game but whether it is paused, so that a pause is always taken back; a tap that
/// lands on a button does what that button does. The same seed plays the same game.
class RandomPlayer {
public:
    RandomPlayer(Driver& driver, unsigned seed) : driver_(driver), dice_(seed) {}

    /// Plays until `done` holds or `seconds` of game time have passed, and lets go of everything. Returns whether
    /// `done` held.
    bool PlayUntil(const std::function<bool()>& done, float seconds);

    int Moves() const { return moves_; }
    int Pauses() const { return pauses_; }

private:
    /// One move, which lets some frames pass.
    void Move();
    void TakeBackThePause();
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(dice_); }
    Vec2 AnyPlace();

    Driver& driver_;
    std::mt19937 dice_;
    int moves_ = 0;
    int pauses_ = 0;
};

}  // namespace hoplark
