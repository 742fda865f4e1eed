/*
 * Converts the MQTT part of the settings between the stored keys and the text the options page
 * shows, checks the typed values, and queues their changes for a write. LoadMqttOptions turns a
 * stored port into text only when it lies in 1..65535. CheckMqttOptions rejects a port that PortOf
 * cannot read. AddMqttChanges stores the port back as an integer through the same PortOf, keeping
 * an empty field as 0. It adds keys only once a host is named or the file already holds the
 * section.
 */
#include "settings/mqtt_options.h"

#include <charconv>

#include "base/words.h"

namespace kestrova {

namespace {

// The port typed: 0 for an empty field, nothing for what is no port.
std::optional<int> PortOf(const std::string& text) {
    // An empty field is a valid choice, the default port, so it yields 0 rather than nullopt;
    // callers test has_value, not the number.
    if (text.empty()) return 0;
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // Trailing text such as "1883x" leaves end short of the string's end and is refused; "0" and
    // "70000" are refused by the range.
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

MqttOptions LoadMqttOptions(const Settings& settings) {
    MqttOptions o;
    o.host = settings.Text(setting::MqttHost);
    const int port = settings.Integer(setting::MqttPort);
    // A stored 0, a negative port or one above 65535 leaves the field empty, so the page shows the
    // default port.
    if (port > 0 && port < 65536) o.port = std::to_string(port);
    o.user = settings.Text(setting::MqttUser);
    o.password = settings.Text(setting::MqttPassword);
    o.tls = settings.Flag(setting::MqttTls);
    o.caFile = settings.Text(setting::MqttCaFile);
    o.topic = settings.Text(setting::MqttTopic);
    return o;
}

std::optional<std::string> CheckMqttOptions(const MqttOptions& o) {
    if (!PortOf(o.port))
        return Filled(Word("Options",
                           "Порт \"%1\" — не номер порта. Введите число от 1 до 65535 или "
                           "оставьте поле пустым (1883, с TLS 8883)."),
                      {o.port});
    if (o.host.empty()) return std::nullopt;
    if (o.topic.empty())
        return Word("Options",
                    "Укажите начало тем MQTT, например kestrova: без него публиковать некуда.");
    if (o.topic.find_first_of("+#") != std::string::npos)
        return Filled(Word("Options",
                           "Начало тем \"%1\" содержит \"+\" или \"#\": в MQTT это знаки "
                           "подписки, в имени темы их быть не может."),
                      {o.topic});
    return std::nullopt;
}

void AddMqttChanges(const Settings& settings, const MqttOptions& o, SettingChanges& changes) {
    // Each key once it differs from its default or is there already, so that a section written
    // by hand keeps its own lines.
    const auto text = [&](const TextKey& key, const std::string& value) {
        if (value != key.fallback || settings.Present(key)) changes.Text(key, value);
    };
    if (o.host.empty() && !settings.Present(setting::MqttHost)) return;
    text(setting::MqttHost, o.host);
    if (const int port = PortOf(o.port).value_or(0);
        port != 0 || settings.Present(setting::MqttPort))
        changes.Integer(setting::MqttPort, port);
    text(setting::MqttUser, o.user);
    text(setting::MqttPassword, o.password);
    if (o.tls || settings.Present(setting::MqttTls)) changes.Flag(setting::MqttTls, o.tls);
    text(setting::MqttCaFile, o.caFile);
    text(setting::MqttTopic, o.topic);
}

}  // namespace kestrova
