// The connection log's size control and appending: one cut brings any log under its limit,
// keeping its newest lines as they stand and never growing it; the cut part is not cut again.
// The size control leaves the file as the cut left it. An entry appended starts on a line of
// its own and adds no empty line.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "meter/connection_log.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Input;
    using kestrova::fuzz::Shown;
    Input in(data, size);
    // Small limits, so that inputs of a few kilobytes reach them.
    const int limitKB = 1 + in.Byte() % 4;
    const int fileWork = in.Byte() % 8;  // 0: append to the log's file, 1: control its size
    const std::string log = in.Rest();

    const std::optional<std::string> kept = kestrova::CutLog(log, limitKB);
    const bool over = limitKB < kestrova::LogSizeKB(log.size());
    FUZZ_CHECK(kept.has_value() == over, Shown(log));
    if (kept) {
        FUZZ_CHECK(!kept->empty(), Shown(log));
        FUZZ_CHECK(kept->size() < log.size(), Shown(log));
        FUZZ_CHECK(log.ends_with(*kept), Shown(log));
        FUZZ_CHECK(!(limitKB < kestrova::LogSizeKB(kept->size())), Shown(log));
        FUZZ_CHECK(!kestrova::CutLog(*kept, limitKB).has_value(), Shown(log));
    }

    if (fileWork == 1) {
        const auto file = kestrova::fuzz::TempFolder() / "logfile.log";
        kestrova::fuzz::WriteAsAnotherProgram(file, log);
        FUZZ_CHECK(kestrova::ControlLogSize(file, limitKB), Shown(log));
        FUZZ_CHECK(kestrova::fuzz::ReadAll(file) == kept.value_or(log), Shown(log));
    }
    if (fileWork == 0) {
        const auto file = kestrova::fuzz::TempFolder() / "logfile.log";
        kestrova::fuzz::WriteAsAnotherProgram(file, log);
        FUZZ_CHECK(kestrova::AppendToLog(file, {"", "Соединение начато: 1.1.2027 0:00:00"}),
                   Shown(log));
        const std::string entry =
            "\r\n\xD1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xE5 \xED\xE0\xF7\xE0"
            "\xF2\xEE: 1.1.2027 0:00:00\r\n";
        const bool ended = log.empty() || log.ends_with('\n');
        FUZZ_CHECK(kestrova::fuzz::ReadAll(file) == log + (ended ? "" : "\r\n") + entry,
                   Shown(log));
    }
    return 0;
}
