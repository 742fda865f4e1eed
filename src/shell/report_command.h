#pragma once

#include "shell/command_line.h"

namespace kestrova {

// `kestrova --report [--json] [--period previous|YYYY-MM]`: prints a billing period's figures
// from the ledger and ends; no window, and the tray program may run meanwhile. The exit status.
int RunReportCommand(const ReportRequest& request);

}  // namespace kestrova
