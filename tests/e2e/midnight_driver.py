"""Drives the midnight run so that every program under test counts the same seconds on each
side of midnight, whatever moment its one-second timer started at.

1. Puts the programs' timers in step: stops them all for over two seconds and continues them
   at once; a timer late by more than its interval runs at once and starts again from then, so
   each program ticks at that moment (t0) and a whole second apart from it, t0 + j.
2. Sets the faked clock (libfaketime's timestamp file, an offset from the real clock that every
   program reads afresh) so that midnight falls at t0 + midnight_tick + 0.4: between two ticks,
   and early enough for the month check (a timer of 300 ms) to move on before the next tick.
3. Brings the link up at t0 + up_tick - 0.6 (the peer), with its traffic paused for the second
   before midnight, so that the last tick of the old month reads the same counters in every
   program; the peer ends, taking the link, between two ticks as well.
4. Meanwhile reads each program's month files' modification times: every counted second writes
   them, so they show when each program ticked; a tick outside the expected place fails the run.

The "midnight" may be any whole hour, given as "YYYY-MM-DD HH:MM:SS" (free hours begin and end
at one).

Usage: midnight_driver.py <clock file> <midnight "YYYY-MM-DD"> <namespace> <peer> <counters>
       <link seconds> <stats folder>:<pid>[,<pid>...] ...
Prints what it did and the ticks it saw; exits 1 if a tick was out of place.
"""
import datetime
import os
import signal
import subprocess
import sys
import time

UP_TICK = 10  # the first second counted
MIDNIGHT_TICK = 40  # the last second before midnight: 23:59:59
EVENT_PHASE = 0.4  # where in a second between two ticks the test acts
SETTLE = 2.5  # over two ticks: a timer late by more than its interval starts again from now


def write_clock(path, offset):
    # Written whole and renamed: a program reading it meanwhile sees the old or the new one.
    with open(path + ".new", "w") as f:
        f.write("%+.3f\n" % offset)
    os.replace(path + ".new", path)


def main():
    clock, midnight, ns, peer, counters, link_seconds = sys.argv[1:7]
    watched = []
    for arg in sys.argv[7:]:
        folder, pids = arg.split(":")
        watched.append((folder, [int(p) for p in pids.split(",")]))
    pids = [pid for _, group in watched for pid in group]
    midnight_real = datetime.datetime.strptime(
        midnight, "%Y-%m-%d %H:%M:%S" if " " in midnight else "%Y-%m-%d").timestamp()  # TZ local

    for pid in pids:
        os.kill(pid, signal.SIGSTOP)
    time.sleep(SETTLE)
    t0 = time.monotonic()
    for pid in pids:
        os.kill(pid, signal.SIGCONT)
    # The real clock's reading of t0; the month files' times are on the real clock.
    real_at_t0 = time.time() - (time.monotonic() - t0)
    midnight_at = real_at_t0 + MIDNIGHT_TICK + EVENT_PHASE

    def wait_until(moment):
        left = t0 + moment - time.monotonic()
        if left > 0:
            time.sleep(left)

    # What the test does must fall well between two ticks, or the programs may see it at
    # different ticks: on a machine too busy for that, the run says so.
    crowded = []

    def acted(what):
        at = time.monotonic() - t0
        print(f"{what} at t0 + {at:.3f}", flush=True)
        if abs(at - round(at)) < 0.15:
            crowded.append(what)

    wait_until(EVENT_PHASE)
    write_clock(clock, midnight_real - midnight_at)
    acted(f"clock set for midnight at t0 + {MIDNIGHT_TICK + EVENT_PHASE}")

    up_at = UP_TICK - 1 + EVENT_PHASE
    pause_from = MIDNIGHT_TICK - 1 - (UP_TICK - 1)  # the second before midnight, from the peer's start
    last = up_at + int(link_seconds) + 3 + 2  # the peer's quiet end, and the session's end tick
    peer_process = None
    seen = {folder: {} for folder, _ in watched}
    phases = {folder: [] for folder, _ in watched}
    late = []
    j = 0
    while j <= last:
        wait_until(j + EVENT_PHASE - 0.1)
        for folder, _ in watched:
            for name in os.listdir(folder):
                mtime = os.stat(os.path.join(folder, name)).st_mtime_ns / 1e9
                if seen[folder].get(name) == mtime:
                    continue
                seen[folder][name] = mtime
                at = mtime - real_at_t0
                if at < 0:
                    continue  # made at the program's start
                # A month check writes the old month at the first tick of the new one.
                phase = at - round(at)
                phases[folder].append(phase)
                if not -0.05 <= phase <= 0.3:
                    late.append(f"{folder}/{name} at t0 + {at:.3f}")
        if j == UP_TICK - 1:
            wait_until(up_at)
            peer_process = subprocess.Popen(
                ["ip", "netns", "exec", ns, peer, "--pause", str(pause_from), "1", link_seconds,
                 counters])
            acted("link up")
        j += 1
    for folder, found in phases.items():
        if not found:
            late.append(f"no write in {folder}")
            continue
        print(f"{folder}: {len(found)} writes, {min(found):+.3f} to {max(found):+.3f} s from a "
              "whole second after t0", flush=True)
    if peer_process is None or peer_process.wait() != 0:
        print("the link peer failed", flush=True)
        return 1
    if late:
        print("ticks out of place: " + ", ".join(late), flush=True)
        return 1
    if crowded:
        print("the test acted too close to a tick (a busy machine?): " + ", ".join(crowded),
              flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
