#pragma once

#include <string>

#include "base/words.h"
#include "meter/value_format.h"

namespace kestrova {

// Everything the main window shows of the meter, as texts ready to display, plus the money
// values for the fields' display pattern. Rebuilt by every operation of the meter.
struct MeterView {
    std::string ip;                        // the metered link's address
    std::string monthTime = "00:00:00";    // month time
    std::string sessionTime = "00:00:00";  // session time
    // Money field texts: two decimals, no unit, empty for zero.
    std::string monthCost;           // month cost, per minute
    std::string sessionCost;         // session cost, per minute
    std::string monthTrafficCost;    // month cost, per megabyte
    std::string sessionTrafficCost;  // session cost, per megabyte
    // The same four values at full precision, for the fields' display pattern.
    double monthCostValue = 0, sessionCostValue = 0, monthTrafficCostValue = 0,
           sessionTrafficCostValue = 0;
    std::string trafficIn = NoBytesText(), trafficOut = NoBytesText();            // session
    std::string monthTrafficIn = NoBytesText(), monthTrafficOut = NoBytesText();  // month
    std::string speed = Word("Size", "0 Байт/с");
    std::string rateText;        // status bar: the rate in force
    bool perMegabyte = false;    // which cost pair is visible
    bool trayAnimating = false;  // the tray icon cycles while online
    bool running = false;        // PauseBut visible when true, RunBut when false
    std::string statText;        // lines separated by "\r"
};

}  // namespace kestrova
