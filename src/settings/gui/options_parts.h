#pragma once

#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

// What the options dialog's pages are made of.
namespace kestrova::options_parts {

inline QGroupBox* Group(const QString& title, QWidget* parent) {
    return new QGroupBox(title, parent);
}

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A page: its groups one under the other, the rest of the height left empty.
inline QWidget* PageOf(std::initializer_list<QWidget*> parts) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts) {
        part->setParent(page);
        layout->addWidget(part);
    }
    layout->addStretch();
    return page;
}

}  // namespace kestrova::options_parts
