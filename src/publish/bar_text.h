#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "budget/budget_watch.h"
#include "publish/published_figures.h"

namespace kestrova {

// The figures' lines for a person, one per line: the period, its time, bytes and money, the
// projection, and what is left where there is a limit. The tooltip of a status bar.
std::string FiguresLines(const PublishedFigures& figures, const MoneyWriting& writing);

// The short text of a status bar: the period's money ("12,34р.").
std::string ShortText(const PublishedFigures& figures, const MoneyWriting& writing);

// A line for polybar, i3blocks or Waybar from a pattern with placeholders, "{{" and "}}" for
// the braces themselves:
//   {money} {projected} {per_day} {time} {in} {out} {left} {allowance_left} {percent} {class}
//   {first} {last} {elapsed_days} {days_in_period}
// A figure the settings give no limit for ({left}, {allowance_left}) is empty.
std::string FilledPattern(std::string_view pattern, const PublishedFigures& figures,
                          const MoneyWriting& writing);

// The first placeholder the pattern holds that FilledPattern does not know, or a brace left
// open ("{money"); nothing when the pattern is good.
std::optional<std::string> UnknownPlaceholder(std::string_view pattern);

// One line of JSON as Waybar's custom module reads it (`return-type: json`):
// {"text":..,"tooltip":..,"class":"ok|warning|critical","percentage":0..100}.
std::string WaybarLine(const PublishedFigures& figures, const std::string& text,
                       const MoneyWriting& writing);

// A string as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace kestrova
