#pragma once

#include <string>
#include <vector>

namespace kestrova {

// `kestrova --report [--json] [--period previous|YYYY-MM]`: prints a billing period's figures
// from the ledger and ends; no window, and the tray program may run meanwhile.
bool IsReportCommand(int argc, char* argv[]);
// Runs it for `arguments` (without the program's name); the exit status.
int RunReportCommand(const std::vector<std::string>& arguments);

}  // namespace kestrova
