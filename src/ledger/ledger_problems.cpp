/*
 * Keeps one process-wide store of ledger problems, guarded by a mutex: the set of keys already
 * noted and the list still waiting to be shown. Taking empties the list but keeps every key, so a
 * key's problem is queued at most once.
 */
#include "ledger/ledger_problems.h"

#include <mutex>
#include <set>

namespace kestrova {

namespace {

struct Problems {
    std::mutex mutex;
    std::set<std::string> told;
    std::vector<LedgerProblem> waiting;
};

Problems& TheProblems() {
    static Problems problems;
    return problems;
}

}  // namespace

void NoteLedgerProblem(const std::string& key, LedgerProblem problem) {
    Problems& problems = TheProblems();
    const std::lock_guard lock(problems.mutex);
    // insert reports false for a key seen before, even when its problem was already taken.
    if (!problems.told.insert(key).second) return;
    problems.waiting.push_back(std::move(problem));
}

std::vector<LedgerProblem> TakeLedgerProblems() {
    Problems& problems = TheProblems();
    const std::lock_guard lock(problems.mutex);
    std::vector<LedgerProblem> taken;
    taken.swap(problems.waiting);
    return taken;
}

bool HasLedgerProblems() {
    Problems& problems = TheProblems();
    const std::lock_guard lock(problems.mutex);
    return !problems.waiting.empty();
}

}  // namespace kestrova
