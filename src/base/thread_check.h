#pragma once

#include <thread>

// Which thread may call an object, checked where the build asks for it (KESTROVA_THREAD_CHECKS:
// debug and sanitizer builds) and compiled out elsewhere. Three rules:
// - window thread only: the object is called on the window thread alone;
// - under the meter lock: whichever thread calls it holds the meter's lock (base/meter_lock.h):
//   what the metering tick owns and changes;
// - window thread or meter lock: the window thread, which alone changes the object and then
//   under the meter lock, or another thread while it holds that lock (the tick reading it).
// The checks know nothing until the window thread is named, which the tick thread's watch on
// the window thread's loop does while it runs: a program without a tick apart, or a test of
// plain logic, checks nothing.
namespace kestrova::thread_check {

// Names the window thread (from the window thread's lock, or a test); a default id: none.
void SetWindowThread(std::thread::id thread);
// The calling thread took (true) or let go (false) the meter lock.
void NoteLockHeld(bool held);

// What a broken rule does: `object` and `rule` name them. Unset, it prints both and aborts;
// a test may note them instead. Returns the one before.
using FailureHandler = void (*)(const char* object, const char* rule);
FailureHandler SetFailureHandler(FailureHandler handler);

// The checks themselves, for the macros below (and a test).
void WindowThreadOnly(const char* object);
void UnderMeterLock(const char* object);
void WindowThreadOrMeterLock(const char* object);

}  // namespace kestrova::thread_check

#if defined(KESTROVA_THREAD_CHECKS) && KESTROVA_THREAD_CHECKS
#define KESTROVA_WINDOW_THREAD_ONLY(object) ::kestrova::thread_check::WindowThreadOnly(object)
#define KESTROVA_UNDER_METER_LOCK(object) ::kestrova::thread_check::UnderMeterLock(object)
#define KESTROVA_WINDOW_THREAD_OR_METER_LOCK(object) \
    ::kestrova::thread_check::WindowThreadOrMeterLock(object)
#else
#define KESTROVA_WINDOW_THREAD_ONLY(object) static_cast<void>(0)
#define KESTROVA_UNDER_METER_LOCK(object) static_cast<void>(0)
#define KESTROVA_WINDOW_THREAD_OR_METER_LOCK(object) static_cast<void>(0)
#endif
