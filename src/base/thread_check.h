#pragma once

#include <thread>

// Which thread may call an object, checked where the build asks for it (KESTROVA_THREAD_CHECKS:
// debug and sanitizer builds) and compiled out elsewhere. Two rules:
// - window thread only: the object is called on the window thread alone;
// - under the window lock: the window thread, or another thread while it holds the window
//   thread's lock (the metering tick).
// The checks know nothing until the window thread is named, which the window thread's lock
// does while it is installed: a program without a tick apart, or a test of plain logic, checks
// nothing.
namespace kestrova::thread_check {

// Names the window thread (from the window thread's lock, or a test); a default id: none.
void SetWindowThread(std::thread::id thread);
// The calling thread took (true) or let go (false) the window thread's lock.
void NoteLockHeld(bool held);

// What a broken rule does: `object` and `rule` name them. Unset, it prints both and aborts;
// a test may note them instead. Returns the one before.
using FailureHandler = void (*)(const char* object, const char* rule);
FailureHandler SetFailureHandler(FailureHandler handler);

// The checks themselves, for the macros below (and a test).
void WindowThreadOnly(const char* object);
void UnderWindowLock(const char* object);

}  // namespace kestrova::thread_check

#if defined(KESTROVA_THREAD_CHECKS) && KESTROVA_THREAD_CHECKS
#define KESTROVA_WINDOW_THREAD_ONLY(object) ::kestrova::thread_check::WindowThreadOnly(object)
#define KESTROVA_UNDER_WINDOW_LOCK(object) ::kestrova::thread_check::UnderWindowLock(object)
#else
#define KESTROVA_WINDOW_THREAD_ONLY(object) static_cast<void>(0)
#define KESTROVA_UNDER_WINDOW_LOCK(object) static_cast<void>(0)
#endif
