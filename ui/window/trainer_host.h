// What a trainer's controls need of the window they sit in.
#pragma once

#include <functional>

class QMessageBox;

// The window a TrainerUnit is placed in, as the unit sees it: the guard every
// action runs through, and the error box that also takes the run key.
class TrainerHost {
public:
    virtual ~TrainerHost() = default;
    // Who started an action: the user, or a trainer's timer whose failing
    // ticks may repeat a thousand times a second.
    enum class Caller { User, Timer };

    // Runs an action; an error it raises ends it and is shown in the error box.
    virtual void runGuarded(const std::function<void()>& handler, Caller caller) = 0;
    // The box the guard shows an error in.
    virtual QMessageBox* errorBox() const = 0;
};
