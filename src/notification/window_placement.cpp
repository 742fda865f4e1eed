/*
 * Saves a window's placement to an ini section and reads it back, each position stored as four
 * comma-separated whole numbers under a key suffixed with the screen size and again under the
 * plain key. Reading prefers the sized key, so a screen size seen before gets its own placement,
 * while a new size falls back to the last one saved. RestorePlacement checks the stored values
 * before it hands any back.
 */
#include "notification/window_placement.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "base/ini_file.h"

namespace kestrova {

namespace {

// For "NormPos" on a 1280 by 1024 screen this gives "NormPos(1280x1024)".
std::string SizedKey(std::string_view key, ScreenSize screen) {
    return std::string(key) + "(" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height) + ")";
}

// Four ints take at most 47 characters (11 each, minus sign included, plus three commas), so the
// 64-byte buffer never truncates.
std::string FourNumbers(int a, int b, int c, int d) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", a, b, c, d);
    return text;
}

// "a,b,c,d" with four whole numbers, nothing else.
std::optional<PlacementRect> ParseFour(std::string_view text) {
    int values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        // from_chars takes a leading minus but no plus sign or spaces: "1, 2,3,4" fails, "1,2,3"
        // fails at the missing comma, and anything after the fourth number fails below.
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return PlacementRect{values[0], values[1], values[2], values[3]};
}

// The value under the screen size's key when it holds one, else under the plain key.
std::optional<PlacementRect> ReadFour(const IniSnapshot& ini, std::string_view section,
                                      std::string_view key, ScreenSize screen) {
    // The default tells a missing key from a stored empty value. Either one sends the sized key on
    // to the plain key, but only a missing plain key gives nullopt; an empty one reaches ParseFour
    // and fails there.
    constexpr std::string_view kAbsent = "\x01";
    std::string text = ini.ReadString(section, SizedKey(key, screen), kAbsent);
    if (text == kAbsent || text.empty()) text = ini.ReadString(section, key, kAbsent);
    if (text == kAbsent) return std::nullopt;
    return ParseFour(text);
}

}  // namespace

void SavePlacement(IniFile& ini, std::string_view section, const WindowPlacement& placement,
                   ScreenSize screen) {
    // FormVersion is always written as 0, which RestorePlacement accepts.
    ini.WriteInteger(section, "FormVersion", 0);
    ini.WriteInteger(section, "Flags", placement.flags);
    ini.WriteInteger(section, "ShowCmd", placement.showCmd);
    ini.WriteInteger(section, "PixelsPerInch", placement.pixelsPerInch);
    const std::string minMax =
        FourNumbers(placement.minX, placement.minY, placement.maxX, placement.maxY);
    const PlacementRect& r = placement.normal;
    const std::string norm = FourNumbers(r.left, r.top, r.right, r.bottom);
    ini.WriteString(section, SizedKey("MinMaxPos", screen), minMax);
    ini.WriteString(section, "MinMaxPos", minMax);
    ini.WriteString(section, SizedKey("NormPos", screen), norm);
    ini.WriteString(section, "NormPos", norm);
}

std::optional<WindowPlacement> RestorePlacement(const IniSnapshot& ini, std::string_view section,
                                                ScreenSize screen, int pixelsPerInch) {
    if (ini.ReadInteger(section, "FormVersion", 0) < 0) return std::nullopt;
    const std::optional<PlacementRect> minMax = ReadFour(ini, section, "MinMaxPos", screen);
    const std::optional<PlacementRect> norm = ReadFour(ini, section, "NormPos", screen);
    if (!minMax && !norm) return std::nullopt;
    // A missing PixelsPerInch defaults to the current value and so passes; one saved at another
    // density rejects the whole placement.
    if (ini.ReadInteger(section, "PixelsPerInch", pixelsPerInch) != pixelsPerInch)
        return std::nullopt;
    WindowPlacement p;
    if (norm) p.normal = *norm;
    // The stored width must be positive. With no NormPos stored, normal stays all zeros and fails
    // here.
    if (p.normal.left >= p.normal.right) return std::nullopt;
    if (minMax) {
        p.minX = minMax->left;
        p.minY = minMax->top;
        p.maxX = minMax->right;
        p.maxY = minMax->bottom;
    }
    p.flags = ini.ReadInteger(section, "Flags", 0);
    p.pixelsPerInch = pixelsPerInch;
    // ShowCmd 2, 6 and 7 become minimised and 3 maximised. Any other value, a missing key (default
    // 1) included, becomes normal.
    switch (ini.ReadInteger(section, "ShowCmd", 1)) {
        case 2:
        case 6:
        case 7:
            p.showCmd = 2;
            break;
        case 3:
            p.showCmd = 3;
            break;
        default:
            p.showCmd = 1;
            break;
    }
    return p;
}

}  // namespace kestrova
