/*
 * Word reads the translator from an atomic, so any thread may call it; with none set it returns
 * the source with %n filled. Filled replaces numbered placeholders in one left-to-right pass over
 * the pattern.
 */
#include "base/words.h"

#include <atomic>

namespace kestrova {

namespace {

std::atomic<WordTranslator> translator{nullptr};

std::string Untranslated(const char* source, int count) {
    std::string text = source;
    if (count < 0) return text;
    const std::string number = std::to_string(count);
    // The search resumes past the inserted number, so a count is never searched again: "%n из %n"
    // with 3 gives "3 из 3".
    for (std::size_t at = text.find("%n"); at != std::string::npos;
         at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

}  // namespace

void SetWordTranslator(WordTranslator translate) {
    translator.store(translate);
}

std::string Word(const char* context, const char* source, const char* disambiguation, int count) {
    if (const WordTranslator translate = translator.load())
        return translate(context, source, disambiguation, count);
    return Untranslated(source, count);
}

std::string Filled(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t number = static_cast<std::size_t>(next - '0');
        // Only %1 to %9 that have a value are replaced: with two values "%1 и %3" gives "a и %3",
        // and a lone % at the end stays as it is.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && number <= values.size()) {
            text += *(values.begin() + (number - 1));
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace kestrova
