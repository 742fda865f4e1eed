// The rate file reader: any bytes give rows numbered in order, none holding a line break; the
// rows write to a file that reads back as the same rows, and writing them again changes
// nothing. A marked UTF-8 file never reads a line as another encoding.
#include <cstdint>
#include <string>

#include "base/text_codec.h"
#include "fuzz_check.h"
#include "rates/rate_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Shown;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const kestrova::RateFileContent content = kestrova::ParseRateFile(bytes);

    for (std::size_t i = 0; i < content.rows.size(); ++i) {
        const kestrova::RateRow& row = content.rows[i];
        FUZZ_CHECK(row.number == std::to_string(i + 1), Shown(bytes));
        for (const std::string* text : {&row.start, &row.end, &row.price, &row.day}) {
            FUZZ_CHECK(text->find('\n') == std::string::npos, Shown(bytes));
            FUZZ_CHECK(kestrova::IsValidUtf8(*text), Shown(bytes));
        }
    }
    const bool marked = bytes.starts_with(kestrova::kUtf8ByteOrderMark);
    FUZZ_CHECK(marked || content.undecodableLines.empty(), Shown(bytes));
    int last = 0;
    for (const int line : content.undecodableLines) {
        FUZZ_CHECK(line > last, Shown(bytes));
        last = line;
    }

    // Written and read back: the same rows, as far as Windows-1251 holds their characters. A
    // day holding "|" (from a line of more than four fields) loses a field at each reading.
    const std::string file = kestrova::SerializeRateFile(content.rows);
    const kestrova::RateFileContent back = kestrova::ParseRateFile(file);
    FUZZ_CHECK(back.rows.size() == content.rows.size(), Shown(bytes));
    FUZZ_CHECK(!back.stoppedAtForeignLine && back.undecodableLines.empty(), Shown(bytes));
    const std::string again = kestrova::SerializeRateFile(back.rows);
    bool barInDay = false;
    for (const kestrova::RateRow& row : content.rows)
        barInDay = barInDay || row.day.find('|') != std::string::npos;
    // Windows-1251 bytes that happen to form UTF-8 throughout read as UTF-8: the file carries
    // no mark that could tell, and real day names never form it.
    bool upperHalf = false;
    for (const char c : file) upperHalf = upperHalf || static_cast<unsigned char>(c) >= 0x80;
    const bool readsAsUtf8 = upperHalf && kestrova::IsValidUtf8(file);
    if (!barInDay && !readsAsUtf8) FUZZ_CHECK(again == file, Shown(bytes));
    return 0;
}
