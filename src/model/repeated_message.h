#pragma once
// A message that one walk over the map may meet thousands of times, each time in a modal box the
// player must answer: it is told the first time only, and the other times are counted, so that
// the walk can say once at its end how many more there were.

namespace orrelwick {

class RepeatedMessage {
public:
    // True the first time, when the caller tells the message; afterwards it counts the time met.
    bool IsFirst()
    {
        if (told_) {
            ++further_;
            return false;
        }
        told_ = true;
        return true;
    }

    // How many times it was met after the first.
    long Further() const { return further_; }

private:
    bool told_ = false;
    long further_ = 0;
};

} // namespace orrelwick
