/*
 * Checks the pure message builders for MQTT: the machine id that names a device, Home Assistant's
 * discovery configs and the state message. The configs and the state take the same MqttNames, so
 * their topics must agree: each config points at the state and availability topics that
 * StateMessage and the names produce.
 */
#include "publish/mqtt_messages.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(MqttMessages, MachineIdKeepsWhatHomeAssistantTakes) {
    EXPECT_EQ(MachineId("Kitchen-PC.local"), "kitchen_pc_local");
    // Five Cyrillic letters are two UTF-8 bytes each, hence ten underscores; an empty name falls
    // back to a fixed word.
    EXPECT_EQ(MachineId("кухня"), "__________");  // each byte of a letter outside ASCII
    EXPECT_EQ(MachineId(""), "machine");
}

// Every config is retained, of one device, read from the state topic, and goes unavailable with
// the availability topic; the money in the money unit, escaped as JSON.
TEST(MqttMessages, DiscoveryConfigsOfOneDevice) {
    // The device id comes out as kestrova_kitchen even though the topic prefix is home/kestrova;
    // the unit holds quotes so that escaping shows.
    const MqttNames names{"home/kestrova", "kitchen", "\"р.\""};
    const std::vector<MqttMessage> configs = DiscoveryMessages(names);
    ASSERT_EQ(configs.size(), 7u);
    for (const MqttMessage& m : configs) {
        SCOPED_TRACE(m.topic);
        EXPECT_TRUE(m.retained);
        EXPECT_TRUE(m.topic.starts_with("homeassistant/sensor/kestrova_kitchen/"));
        EXPECT_TRUE(m.topic.ends_with("/config"));
        for (const char* part :
             {"\"state_topic\":\"home/kestrova/kitchen/state\"",
              "\"availability_topic\":\"home/kestrova/kitchen/availability\"",
              "\"device\":{\"identifiers\":[\"kestrova_kitchen\"]", "\"state_class\":\""})
            EXPECT_NE(m.payload.find(part), std::string::npos) << part << " in " << m.payload;
    }
    // Only the first config is checked for the unit.
    EXPECT_NE(configs[0].payload.find("\"unit_of_measurement\":\"\\\"р.\\\"\""), std::string::npos)
        << configs[0].payload;
}

TEST(MqttMessages, StateHoldsNullWithoutALimit) {
    PublishedFigures f;
    f.period.money = 12.25;
    f.period.seconds = 600;
    f.period.bytesIn = 5;
    f.period.bytesOut = 6;
    f.period.projectedMoney = 31.0 / 3;
    const MqttNames names{"kestrova", "pc", "р."};
    // Money keeps its shortest form, while the projection, 31 / 3, is cut to six decimals. An
    // absent limit is JSON null.
    EXPECT_EQ(StateMessage(names, f),
              (MqttMessage{"kestrova/pc/state",
                           "{\"money\":12.25,\"seconds\":600,\"bytes_in\":5,\"bytes_out\":6,"
                           "\"projected_money\":10.333333,\"money_left\":null,"
                           "\"allowance_left\":null}"}));
    // Zero allowance left must print as 0, not null: a set optional counts even when its value is
    // zero.
    f.moneyLeft = -1.5;
    f.allowanceLeft = 0;
    EXPECT_NE(StateMessage(names, f).payload.find("\"money_left\":-1.5,\"allowance_left\":0}"),
              std::string::npos);
}

}  // namespace
}  // namespace kestrova
