#pragma once

#include <string>
#include <vector>

namespace kestrova {

// What the ledger's readers passed over: a month file that is not a regular file or could not
// be read, lines with impossible numbers. The readers run deep inside the billing period's
// arithmetic, on the window thread, on the tick thread and in `--report`, so they leave their
// word here (behind a mutex) and whoever shows messages takes it. Each problem is told once
// for the life of the process, however often its file is read again.
struct LedgerProblem {
    std::string message;      // for the user, in the interface's language
    bool unreadable = false;  // a whole file could not be read, not only some of its lines
};

// `key` names the problem: a second note under the same key is dropped.
void NoteLedgerProblem(const std::string& key, LedgerProblem problem);
// The problems noted since the last call.
std::vector<LedgerProblem> TakeLedgerProblems();
bool HasLedgerProblems();

}  // namespace kestrova
