#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "play/CourtBot.h"

namespace hoplark {

class Label;
class LarkManSaysField;

/// Plays the memory game as a child would, by the stick and the action button alone. It watches the screen: the
/// prompt over the court says when to watch and when it is its turn, and while it watches it notes each field whose
/// column of light shoots up. In its turn it hops to the fields in the order it saw them and ground-pounds each,
/// counting a field as done when its column rises again. With `mistakes` it pounds a field other than the next.
class LarkManSaysBot {
public:
    explicit LarkManSaysBot(Driver& driver);
    ~LarkManSaysBot();
    LarkManSaysBot(const LarkManSaysBot&) = delete;
    LarkManSaysBot& operator=(const LarkManSaysBot&) = delete;

    void Step();
    /// Plays until the condition holds; `what` completes "gave up waiting for ...".
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    bool mistakes = false;
    /// Rounds whose whole sequence it has pounded back.
    int RoundsDone() const { return roundsDone_; }
    int Pounds() const { return pounds_; }

private:
    enum class Plan { Hop, RaiseJump, AwaitLight, Charge, AwaitAnswer };

    void Look();
    void Decide();
    int Target() const;
    std::string Prompt();

    Driver& driver_;
    CourtBot court_;
    std::vector<Ref<LarkManSaysField>> fields_;
    std::vector<float> lastHeights_;
    Ref<Label> prompt_;
    bool watching_ = false;
    std::vector<int> sequence_;
    size_t next_ = 0;
    int roundsDone_ = 0;
    int pounds_ = 0;
    Plan plan_ = Plan::Hop;
    float planTime_ = 0;
};

}  // namespace hoplark
