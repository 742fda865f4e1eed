#pragma once

#include <functional>

namespace kestrova {

// Qt ends the process with exit() when the X server goes away (a session ended without a word
// from a session manager, the X server killed): main() never returns then, and nothing of its
// end runs. While an ExitSave lives, an exit handler makes the save it is given instead.
// Made before the tick thread, whose own exit handler stops the tick: exit handlers run in the
// reverse order of their making, so the tick has stopped when the save begins.
// Thread: window thread.
class ExitSave {
public:
    explicit ExitSave(std::function<void()> save);
    ~ExitSave() { Disarm(); }
    // From here on the process's end saves by itself.
    void Disarm();
    ExitSave(const ExitSave&) = delete;
    ExitSave& operator=(const ExitSave&) = delete;

private:
    std::function<void()> save_;
};

}  // namespace kestrova
