/*
 * Picks the floating window's background and text colours: the tooltip palette's pair when neither
 * setting is stored, otherwise both stored integers decoded as 0x00BBGGRR.
 */
#include "gui/floating_window_colours.h"

#include <QPalette>
#include <QToolTip>
#include <cstdint>

#include "base/settings_table.h"
#include "gui/stored_color.h"

namespace kestrova {

FloatingWindowColours FloatingWindowColoursOf(const Settings& settings) {
    // Storing either setting alone skips the fallback.
    if (!settings.Present(setting::StatWinColor) && !settings.Present(setting::StatWinFontColor)) {
        const QPalette tip = QToolTip::palette();
        return {tip.color(QPalette::ToolTipBase), tip.color(QPalette::ToolTipText)};
    }
    return {QColorOf(static_cast<std::uint32_t>(settings.Integer(setting::StatWinColor))),
            QColorOf(static_cast<std::uint32_t>(settings.Integer(setting::StatWinFontColor)))};
}

}  // namespace kestrova
