/*
 * Turns the program's arguments into a CommandLine: help, a report request, a refusal with a
 * sentence for the user, or the default result. ParseCommandLine looks for --help or -h first.
 * Whenever --report appears anywhere, it then hands the whole list to ParseReport. Otherwise it
 * lets through only the options Qt takes for itself, stepping over their values, and refuses the
 * rest. Refusal builds every error result, and With fills a message's %1.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/words.h"
#include "ledger/calendar.h"
#include "publish/bar_text.h"

namespace kestrova {

namespace {

// The options QGuiApplication and QApplication take out of the arguments themselves, with one
// dash or two; those in the first list take the next argument as their value.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
// Flags take no value; a form such as "--sync=1" still matches, by its name before "=".
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "nograb",      "dograb",
                                                      "sync",    "widgetcount", "qmljsdebugger"};

// Whether the argument is one of Qt's options (its name without its dashes and any "=value");
// `takesValue` set when its value is the next argument.
bool IsQtOption(const std::string& argument, bool& takesValue) {
    // A lone "-" or any argument not starting with a dash is not an option.
    if (argument.size() < 2 || argument[0] != '-') return false;
    std::string_view name(argument);
    // One or two dashes both work: "-style" and "--style" give the name "style".
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool inline_value = equals != std::string_view::npos;
    // Without '=', equals is npos and substr keeps the whole name.
    name = name.substr(0, equals);
    const auto in = [name](const auto& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    if (in(kQtOptionsWithValue)) {
        // Example: "--platform=xcb" carries its value inline, so takesValue is false; "-platform"
        // alone sets it true and the caller skips the next argument.
        takesValue = !inline_value;
        return true;
    }
    takesValue = false;
    return in(kQtFlags);
}

// The text with "%1" replaced by `value`.
std::string With(std::string text, const std::string& value) {
    // Only the first %1 is replaced; text without one is returned unchanged.
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

CommandLine Refusal(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.problem = std::move(problem);
    return line;
}

// Reads every argument in report mode; any argument not handled below is refused, Qt's own options
// included.
CommandLine ParseReport(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Report;
    ReportRequest& request = line.report;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --report is skipped because ParseCommandLine routes here only when it is present.
        if (argument == "--report") continue;
        if (argument == "--json") {
            request.json = true;
        } else if (argument == "--waybar") {
            request.waybar = true;
        } else if (argument == "--prometheus") {
            request.prometheus = true;
        } else if (argument == "--watch") {
            request.watch = true;
        } else if (argument == "--format") {
            if (i + 1 == arguments.size())
                return Refusal(Word("CommandLine", "после --format нужен шаблон."));
            // The pattern is checked at once, so an unknown placeholder is refused before later
            // arguments are read.
            request.pattern = arguments[++i];
            if (const auto unknown = UnknownPlaceholder(*request.pattern))
                return Refusal(
                    With(Word("CommandLine", "неизвестное поле %1 в шаблоне --format."), *unknown));
        } else if (argument == "--period") {
            if (i + 1 == arguments.size())
                return Refusal(Word("CommandLine", "после --period нужен период."));
            const std::string& value = arguments[++i];
            // Each period form resets the other two fields, so a later --period fully replaces an
            // earlier one.
            if (value == "previous") {
                request.periodsBack = 1;
                request.startingIn.reset();
                request.day.reset();
            } else if (const auto day = ParseIsoDate(value + "-01"); day && value.size() == 7) {
                request.startingIn = day;
                request.periodsBack = 0;
                request.day.reset();
            } else if (const auto one = ParseIsoDate(value); one && value.size() == 10) {
                request.day = one;
                request.startingIn.reset();
                request.periodsBack = 0;
            } else {
                return Refusal(With(Word("CommandLine",
                                         "неизвестный период \"%1\": укажите previous, год и "
                                         "месяц, например 2026-03, или день, например 2026-03-18."),
                                    value));
            }
        } else {
            return Refusal(With(Word("CommandLine", "неизвестный параметр \"%1\"."), argument));
        }
    }
    // One form of output; --format gives the text of Waybar's object, or a line of its own.
    if (int(request.json) + int(request.waybar) + int(request.prometheus) +
            int(request.pattern && !request.waybar) >
        1)
        return Refusal(Word("CommandLine",
                            "выберите что-то одно: --json, --waybar, --prometheus или --format."));
    // --watch needs a form that prints lines or JSON: with --prometheus alone, or with no output
    // option, it is refused.
    if (request.watch && !request.json && !request.waybar && !request.pattern)
        return Refusal(Word("CommandLine",
                            "--watch действует только вместе с --waybar, --format или --json."));
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // Help wins over everything, even arguments that would otherwise be refused: "--bogus -h"
    // yields Help.
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h") return {CommandLine::Action::Help, {}, {}};
    // A --report anywhere in the list sends the whole list to report parsing, so no Qt option is
    // skipped there.
    if (std::find(arguments.begin(), arguments.end(), "--report") != arguments.end())
        return ParseReport(arguments);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool takesValue = false;
        if (IsQtOption(argument, takesValue)) {
            // A value-taking Qt option at the end has nothing to step over and is refused;
            // otherwise its value is skipped without being checked.
            if (takesValue && ++i == arguments.size())
                return Refusal(With(Word("CommandLine", "после %1 нужно значение."), argument));
            continue;
        }
        // Report-only options without --report get their own message instead of the generic
        // unknown-parameter one.
        if (argument == "--json" || argument == "--period" || argument == "--waybar" ||
            argument == "--prometheus" || argument == "--format" || argument == "--watch")
            return Refusal(
                With(Word("CommandLine", "%1 действует только вместе с --report."), argument));
        return Refusal(With(Word("CommandLine", "неизвестный параметр \"%1\"."), argument));
    }
    // No arguments, or only Qt options with their values, give the default CommandLine.
    return {};
}

std::string UsageLine() {
    return Word("CommandLine",
                "Использование: kestrova [--report [--json] [--period "
                "previous|ГГГГ-ММ|ГГГГ-ММ-ДД]] [--help]\n");
}

// Two Word lookups are joined, so the panel and metrics lines are a separate text from the basic
// usage.
std::string UsageText() {
    return Word("CommandLine",
                "Использование:\n"
                "  kestrova                       запустить счётчик (окно или значок в трее)\n"
                "  kestrova --report              итоги текущего расчётного периода\n"
                "  kestrova --report --json       те же итоги одним объектом JSON\n"
                "  kestrova --report --period previous\n"
                "                                 итоги предыдущего периода\n"
                "  kestrova --report --period ГГГГ-ММ\n"
                "                                 итоги периода, начавшегося в этом месяце\n"
                "  kestrova --report --period ГГГГ-ММ-ДД\n"
                "                                 итоги дня по часам\n"
                "  kestrova --help                эта справка\n"
                "Подробнее: man kestrova\n") +
           Word("CommandLine",
                "Для панелей и метрик:\n"
                "  kestrova --report --waybar     итоги для модуля custom панели Waybar (JSON)\n"
                "  kestrova --report --format ШАБЛОН\n"
                "                                 одна строка по шаблону, например "
                "\"{money} {percent}%\"\n"
                "                                 (для polybar и i3blocks); поля: {money} "
                "{projected}\n"
                "                                 {per_day} {time} {in} {out} {left} "
                "{allowance_left}\n"
                "                                 {percent} {class} {first} {last} "
                "{elapsed_days}\n"
                "                                 {days_in_period}\n"
                "  kestrova --report --waybar --watch\n"
                "                                 новая строка при каждом изменении итогов\n"
                "  kestrova --report --prometheus итоги в формате Prometheus (для "
                "node_exporter)\n");
}

}  // namespace kestrova
