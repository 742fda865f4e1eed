/*
 * Keeps one process-wide pointer to the newest ExitSave's function, which an exit handler
 * registered once takes and runs; Disarm clears the pointer only while it is still its own.
 */
#include "shell/exit_save.h"

#include <atomic>
#include <cstdlib>

namespace kestrova {

namespace {

std::atomic<std::function<void()>*> armed{nullptr};

void SaveAtExit() {
    // Exchanging to null before the call runs a save at most once.
    if (std::function<void()>* save = armed.exchange(nullptr)) (*save)();
}

}  // namespace

ExitSave::ExitSave(std::function<void()> save) : save_(std::move(save)) {
    static const bool registered = std::atexit(SaveAtExit) == 0;
    (void)registered;
    armed.store(&save_);
}

void ExitSave::Disarm() {
    std::function<void()>* mine = &save_;
    armed.compare_exchange_strong(mine, nullptr);
}

}  // namespace kestrova
