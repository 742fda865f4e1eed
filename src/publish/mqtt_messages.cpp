/*
 * Builds the MQTT messages that put one machine's period figures into Home Assistant: a retained
 * discovery config per sensor, and one state message whose JSON fields those configs read.
 * DiscoveryMessages and StateMessage must agree on the keys, because each Sensor's key is both the
 * field its value template picks from the state payload and the last part of the entity's ids and
 * config topic. MachineId produces the machine name that MqttNames uses in every topic and in the
 * device id. Money figures are written with their trailing zeros dropped.
 */
#include "publish/mqtt_messages.h"

#include <cctype>

#include "base/number_format.h"
#include "base/words.h"
#include "publish/bar_text.h"

namespace kestrova {

namespace {

// Formats to six decimals, then strips trailing zeros and a bare point, so 12.5 gives "12.5" and 3
// gives "3". A tiny negative such as -0.0000001 prints as "-0", which is turned into "0".
std::string Number(double value) {
    std::string text = FormatFixed(value, 6, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

struct Sensor {
    const char* key;   // the state object's field, and the entity's id
    const char* name;  // for people, in the interface's language
    const char* deviceClass;
    const char* stateClass;
    const char* unit;  // nullptr: the money unit
};

}  // namespace

std::string MachineId(std::string_view hostName) {
    std::string id;
    for (const char c : hostName) {
        const auto u = static_cast<unsigned char>(c);
        // Any byte other than an ASCII letter or digit becomes '_', including each byte of a
        // multibyte UTF-8 name, so "My-PC" gives "my_pc". The cast to unsigned char keeps isalnum
        // defined for bytes above 0x7F.
        id += std::isalnum(u) && u < 0x80 ? static_cast<char>(std::tolower(u)) : '_';
    }
    // An empty host name gives "machine", so no topic or id has an empty segment.
    return id.empty() ? "machine" : id;
}

std::vector<MqttMessage> DiscoveryMessages(const MqttNames& names) {
    // Home Assistant's classes: money is "monetary" with a "total"; the time and the bytes
    // grow through the period and start again from zero ("total_increasing").
    const Sensor sensors[] = {
        {"money", "Деньги за период", "monetary", "total", nullptr},
        {"seconds", "Время за период", "duration", "total_increasing", "s"},
        {"bytes_in", "Получено за период", "data_size", "total_increasing", "B"},
        {"bytes_out", "Отправлено за период", "data_size", "total_increasing", "B"},
        {"projected_money", "Прогноз за период", "monetary", "total", nullptr},
        {"money_left", "Осталось денег", "monetary", "total", nullptr},
        {"allowance_left", "Осталось трафика", "data_size", "measurement", "B"},
    };
    // One device id is shared by every sensor's unique_id, object_id, device identifiers and
    // config topic, which puts all seven sensors under one device.
    const std::string device = "kestrova_" + names.machine;
    std::vector<MqttMessage> messages;
    for (const Sensor& s : sensors) {
        // A null unit marks a money sensor, which takes the money unit from the options instead.
        const std::string unit = s.unit ? s.unit : names.moneyUnit;
        // The value template's "value_json.<key>" reads the field of that same name from
        // StateMessage's payload. Renaming a key on one side only leaves that sensor without a
        // value.
        const std::string payload =
            "{\"name\":" + JsonString(Word("Publish", s.name)) + ",\"unique_id\":\"" + device +
            "_" + s.key + "\",\"object_id\":\"" + device + "_" + s.key +
            "\",\"state_topic\":" + JsonString(names.StateTopic()) +
            ",\"value_template\":\"{{ value_json." + s.key +
            " }}\",\"availability_topic\":" + JsonString(names.AvailabilityTopic()) +
            ",\"device_class\":\"" + s.deviceClass + "\",\"state_class\":\"" + s.stateClass +
            "\",\"unit_of_measurement\":" + JsonString(unit) + ",\"device\":{\"identifiers\":[\"" +
            device + "\"],\"name\":" + JsonString("Kestrova " + names.machine) +
            ",\"manufacturer\":\"Kestrova\",\"model\":\"Kestrova\"}}";
        // Gives, for example, "homeassistant/sensor/kestrova_my_pc/money/config". The message
        // keeps MqttMessage's default retained flag.
        messages.push_back({"homeassistant/sensor/" + device + "/" + s.key + "/config", payload});
    }
    return messages;
}

MqttMessage StateMessage(const MqttNames& names, const PublishedFigures& f) {
    const PeriodFigures& p = f.period;
    // Money figures go through Number, while the counters are written as exact integers by
    // std::to_string. A missing limit is written as null rather than leaving its key out, so every
    // key a template reads is present.
    const std::string payload =
        "{\"money\":" + Number(p.money) + ",\"seconds\":" + std::to_string(p.seconds) +
        ",\"bytes_in\":" + std::to_string(p.bytesIn) +
        ",\"bytes_out\":" + std::to_string(p.bytesOut) +
        ",\"projected_money\":" + Number(p.projectedMoney) +
        ",\"money_left\":" + (f.moneyLeft ? Number(*f.moneyLeft) : std::string("null")) +
        ",\"allowance_left\":" +
        (f.allowanceLeft ? Number(*f.allowanceLeft) : std::string("null")) + "}";
    return {names.StateTopic(), payload};
}

}  // namespace kestrova
