// The text codec: every Windows-1251 byte reads and writes back unchanged; what it gives is
// always valid UTF-8; a file's text is decided as its mark and bytes say.
#include <cstdint>
#include <string>

#include "base/text_codec.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Shown;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = kestrova::Cp1251ToUtf8(bytes);
    FUZZ_CHECK(kestrova::IsValidUtf8(utf8), Shown(bytes));
    FUZZ_CHECK(kestrova::Utf8ToCp1251(utf8) == bytes, Shown(bytes));

    // Any bytes written out: one byte per character at most, each "?" or the character's own.
    const std::string written = kestrova::Utf8ToCp1251(bytes);
    FUZZ_CHECK(written.size() <= bytes.size(), Shown(bytes));
    if (kestrova::IsValidUtf8(bytes)) {
        const std::string again = kestrova::Cp1251ToUtf8(written);
        FUZZ_CHECK(kestrova::Utf8ToCp1251(again) == written, Shown(bytes));
    }

    const std::string text = kestrova::DecodeTextFile(bytes);
    FUZZ_CHECK(kestrova::IsValidUtf8(text), Shown(bytes));
    if (bytes.starts_with(kestrova::kUtf8ByteOrderMark)) {
        const std::string body = bytes.substr(kestrova::kUtf8ByteOrderMark.size());
        // Marked UTF-8 stays UTF-8: a body that decodes is the text itself.
        if (kestrova::IsValidUtf8(body)) FUZZ_CHECK(text == body, Shown(bytes));
    } else if (kestrova::IsValidUtf8(bytes)) {
        FUZZ_CHECK(text == bytes, Shown(bytes));
    } else {
        FUZZ_CHECK(text == utf8, Shown(bytes));
    }
    return 0;
}
