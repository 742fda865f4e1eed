#pragma once

#include <initializer_list>
#include <string>

// The words the logic libraries make for people to read (alerts, the projection line, the
// report's text, the exports), in the interface's language, without Qt. Each text is written
// as Word("Context", "source text"), where `lupdate` finds it (run with
// `-tr-function-alias translate+=Word`: the arguments are those of
// QCoreApplication::translate); the window layer points Word at Qt's translators once, at
// start, before the first tick. Until then, and in the logic's own tests, a text is its source.
//
// Threads: any thread; the translator must be safe to call from several at once (Qt's is).
namespace kestrova {

// The translator: (context, source text, disambiguation or null, count or -1) to the text in
// the interface's language, in UTF-8. "%n" in the source stands for the count.
using WordTranslator = std::string (*)(const char* context, const char* source,
                                       const char* disambiguation, int count);

// Window thread, once at start (and again when the language changes).
void SetWordTranslator(WordTranslator translator);

// The text in the interface's language: the source itself while no translator is set, with
// "%n" replaced by the count where one is given.
std::string Word(const char* context, const char* source, const char* disambiguation = nullptr,
                 int count = -1);

// The pattern with "%1", "%2", ... replaced by the values, in one pass, after translation (so a
// value holding "%2" stays as it is). A number with no value stays.
std::string Filled(const std::string& pattern, std::initializer_list<std::string> values);

}  // namespace kestrova

// Marks a text kept in a table (a day's name, a month's) for `lupdate`, which knows this name
// as Qt's; where it is shown it goes through Word(context, text). The same definition as Qt's.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
