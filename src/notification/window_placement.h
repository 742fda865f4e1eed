#pragma once

#include <optional>
#include <string_view>

namespace kestrova {

class IniFile;
class IniSnapshot;

// A window's rectangle as stored: right and bottom lie just outside it.
struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PlacementRect&) const = default;
};

// A window's placement in a section of Config.ini, in the keys and formats the program has
// always kept: FormVersion, Flags, ShowCmd, PixelsPerInch, then MinMaxPos and NormPos, each
// first under its key for the screen size ("NormPos(1280x1024)") and then under the plain key.
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1;  // 1 normal, 2 minimised, 3 maximised
    int pixelsPerInch = 96;
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    PlacementRect normal;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Writes `placement` under `section` for a screen of `screen`. Throws IniWriteError when the
// system refuses the write.
void SavePlacement(IniFile& ini, std::string_view section, const WindowPlacement& placement,
                   ScreenSize screen);

// The stored placement when it applies to this screen: FormVersion is 0 or more, one of the
// two positions is stored (the screen size's key before the plain key), it was saved at
// `pixelsPerInch` and its left lies left of its right. The show state read as 5, 6, 7 and 9
// becomes normal, minimised, minimised and normal.
std::optional<WindowPlacement> RestorePlacement(const IniSnapshot& ini, std::string_view section,
                                                ScreenSize screen, int pixelsPerInch);

}  // namespace kestrova
