/*
 * Builds the options dialog's publishing page and moves the broker settings between its fields and
 * an MqttOptions. BuildPublishPage lays out a grid of labelled line edits and a TLS check box with
 * a wrapped rule under them. ShowMqtt fills the fields from an MqttOptions, and MqttValues reads
 * them back into a new one. A round trip through the two keeps every field except those that
 * MqttValues trims.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/locale_bridge.h"
#include "settings/gui/options.h"
#include "settings/gui/options_parts.h"

// The options page "Публикация": the MQTT broker the period's figures go to.
namespace kestrova {

using namespace options_parts;

QWidget* TOptions::BuildPublishPage() {
    auto* group =
        Group(QCoreApplication::translate("Options", "Брокер MQTT (Home Assistant)"), this);
    auto* layout = new QGridLayout(group);
    mqttHost_ = Named(new QLineEdit, "MqttHost");
    mqttHost_->setPlaceholderText(QCoreApplication::translate("Options", "не публиковать"));
    mqttPort_ = Named(new QLineEdit, "MqttPort");
    mqttPort_->setPlaceholderText(QStringLiteral("1883"));
    mqttUser_ = Named(new QLineEdit, "MqttUser");
    mqttPassword_ = Named(new QLineEdit, "MqttPassword");
    mqttPassword_->setEchoMode(QLineEdit::Password);
    mqttCaFile_ = Named(new QLineEdit, "MqttCaFile");
    mqttCaFile_->setPlaceholderText(QCoreApplication::translate("Options", "системные"));
    mqttTopic_ = Named(new QLineEdit, "MqttTopic");
    mqttTls_ =
        Named(new QCheckBox(QCoreApplication::translate("Options", "Шифровать (TLS)")), "MqttTls");
    // The port's hint follows the box: 8883 is TLS's usual port.
    connect(mqttTls_, &QCheckBox::toggled, this, [this](bool on) {
        // Only the placeholder changes; a port already typed in is left as it is.
        mqttPort_->setPlaceholderText(on ? QStringLiteral("8883") : QStringLiteral("1883"));
    });
    // A null text marks a row without a label: the TLS box carries its own text and sits alone in
    // column 1, in line with the fields above it.
    const std::pair<const char*, QWidget*> rows[] = {
        {QT_TRANSLATE_NOOP("Options", "Сервер:"), mqttHost_},
        {QT_TRANSLATE_NOOP("Options", "Порт:"), mqttPort_},
        {QT_TRANSLATE_NOOP("Options", "Пользователь:"), mqttUser_},
        {QT_TRANSLATE_NOOP("Options", "Пароль:"), mqttPassword_},
        {nullptr, mqttTls_},
        {QT_TRANSLATE_NOOP("Options", "Сертификаты (CA):"), mqttCaFile_},
        {QT_TRANSLATE_NOOP("Options", "Начало тем:"), mqttTopic_},
    };
    int row = 0;
    for (const auto& [text, field] : rows) {
        if (text != nullptr) {
            auto* label = new QLabel(QCoreApplication::translate("Options", text));
            label->setBuddy(field);
            layout->addWidget(label, row, 0);
        }
        // Only the port gets a fixed 80-pixel width, aligned left. The other fields have a
        // 200-pixel minimum and fill column 1, which takes the stretch.
        if (field == mqttPort_) {
            field->setFixedWidth(80);
            layout->addWidget(field, row, 1, Qt::AlignLeft);
        } else {
            field->setMinimumWidth(200);
            layout->addWidget(field, row, 1);
        }
        ++row;
    }
    auto* rule = Named(new QLabel(QCoreApplication::translate(
                           "Options",
                           "Цифры расчётного периода уходят брокеру с настройками для "
                           "Home Assistant, когда меняются. Пустой сервер — не публиковать. "
                           "Пароль хранится в Config.ini как есть.")),
                       "MqttRule");
    rule->setWordWrap(true);
    // The rule text takes the row after the last field, across both columns.
    layout->addWidget(rule, row, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return PageOf({group});
}

void TOptions::ShowMqtt(const MqttOptions& o) {
    mqttHost_->setText(TextOf(o.host));
    mqttPort_->setText(TextOf(o.port));
    mqttUser_->setText(TextOf(o.user));
    mqttPassword_->setText(TextOf(o.password));
    mqttTls_->setChecked(o.tls);
    mqttCaFile_->setText(TextOf(o.caFile));
    // After setText the cursor is at the end. Moving it back to 0 shows the start of a long path
    // instead of its tail.
    mqttCaFile_->setCursorPosition(0);
    mqttTopic_->setText(TextOf(o.topic));
}

MqttOptions TOptions::MqttValues() const {
    MqttOptions o;
    // Host, port, CA file and topic are trimmed; user and password go through as typed, spaces
    // included. The port stays text here, and no number is parsed from it.
    o.host = mqttHost_->text().trimmed().toStdString();
    o.port = mqttPort_->text().trimmed().toStdString();
    o.user = mqttUser_->text().toStdString();
    o.password = mqttPassword_->text().toStdString();
    o.tls = mqttTls_->isChecked();
    o.caFile = mqttCaFile_->text().trimmed().toStdString();
    o.topic = mqttTopic_->text().trimmed().toStdString();
    return o;
}

}  // namespace kestrova
