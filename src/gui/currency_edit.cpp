/*
 * Shows money in a read-only field. The value is stored rounded to hundredths. Without focus it is
 * formatted with the display pattern and separators; with focus it shows as plain field text using
 * only the decimal point. Any change of value, pattern, separators or focus redisplays it.
 */
#include "gui/currency_edit.h"

#include <QLocale>

#include "base/number_format.h"

namespace kestrova {

namespace {

char AsciiDecimalPoint(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A decimal point longer than one character or outside ASCII falls back to '.', since decimal_
    // holds a single char.
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
    return '.';
}

}  // namespace

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    const QLocale locale;
    decimal_ = AsciiDecimalPoint(locale);
    thousands_ = locale.groupSeparator();
    Redisplay();
}

void CurrencyEdit::SetValue(double value) {
    // The field keeps hundredths only; every read gives the rounded value.
    value_ = RoundToHundredths(value);
    Redisplay();
}

QString CurrencyEdit::MoneyText() const {
    return QString::fromStdString(MoneyFieldText(value_, decimal_));
}

void CurrencyEdit::SetDisplayPattern(const QString& pattern) {
    pattern_ = pattern;
    Redisplay();
}

void CurrencyEdit::SetSeparators(char decimal, const QString& thousands) {
    decimal_ = decimal;
    thousands_ = thousands;
    Redisplay();
}

void CurrencyEdit::focusInEvent(QFocusEvent* event) {
    // Qt's focus widget has already changed here, so Redisplay sees the new focus state.
    QLineEdit::focusInEvent(event);
    Redisplay();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Redisplay();
}

void CurrencyEdit::Redisplay() {
    if (hasFocus()) {
        setText(MoneyText());
        return;
    }
    const NumberSeparators separators{std::string(1, decimal_), thousands_.toStdString()};
    setText(QString::fromStdString(FormatWithPattern(pattern_.toStdString(), value_, separators)));
    // The cursor goes to the start so a long formatted value shows its beginning.
    setCursorPosition(0);
}

}  // namespace kestrova
