#pragma once

#include <functional>

class QWidget;

namespace kestrova::testing {

// Pictures of the history window with sample figures, each handed to `save` with its file
// name: history-empty.png (a period just begun, nothing spent), history-one-day.png (the first
// day of a period), history-full.png (a whole 31-day period, the pointer over one day),
// history-traffic.png and history-time.png (the same by traffic and by time),
// history-smallest.png (the same at the least size the window takes) and
// history-month.png (a month from before the day-by-day record, one whole-month row), and days
// by their hours: history-day-hours.png (traffic in three hours), history-day-empty.png and
// history-day-today.png (the hour now marked). False
// when any could not be saved.
bool SaveHistoryPictures(const std::function<bool(QWidget& window, const char* name)>& save);

}  // namespace kestrova::testing
