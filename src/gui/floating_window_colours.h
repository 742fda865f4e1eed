#pragma once

#include <QColor>

#include "base/settings.h"

namespace kestrova {

// The floating window's colours as it shows them.
struct FloatingWindowColours {
    QColor background;
    QColor text;
};

// The stored colours, or, where neither is stored (a new installation), the tooltip's, which
// are readable on every desktop; a colour that is stored is used as it is, black included.
// The window and the options dialog both read them here, so that the dialog shows, and its
// Apply writes, the colours the window has.
FloatingWindowColours FloatingWindowColoursOf(const Settings& settings);

}  // namespace kestrova
