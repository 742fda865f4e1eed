#include "shell/mqtt_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/temp_folder.h"
#include "support/fake_mqtt_link.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

using testing::FakeMqttLink;

struct Published {
    FakeMqttLink::Record record;
    std::vector<std::string> told;
};

// Builds the controller on a Config.ini of `text`, lets it look once, and ends it.
void RunWith(const std::string& config, Published& run) {
    testing::GuiApp();
    testing::TempFolder folder;
    std::ofstream(folder.Path() / "Config.ini", std::ios::binary) << config;
    Settings settings{folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path())};
    ProgramFlags flags;
    flags.unit = "р.";
    PeriodFigures figures;
    figures.money = 12.5;
    run.record.problems = {"Брокер MQTT отклонил имя пользователя или пароль."};
    MqttController controller(MqttPorts{
        .settings = settings,
        .flags = flags,
        .link = std::make_unique<FakeMqttLink>(run.record),
        .hostName = "Kitchen",
        .figures = [&figures] { return figures; },
        .budget = [] { return BudgetState{}; },
        .tell = [&run](const std::string& message) { run.told.push_back(message); },
    });
}

TEST(MqttController, PublishesOnlyForABrokerNamedInTheSettings) {
    Published off;
    RunWith("[General]\r\nStatus=0\r\n", off);
    EXPECT_FALSE(off.record.started);
    EXPECT_TRUE(off.record.states.empty());
    EXPECT_TRUE(off.told.empty());

    Published on;
    RunWith("[Mqtt]\r\nHost=broker.lan\r\nUser=u\r\nPassword=p\r\nTls=1\r\nTopic=home/\r\n", on);
    ASSERT_TRUE(on.record.started);
    EXPECT_EQ(on.record.server.host, "broker.lan");
    EXPECT_EQ(on.record.server.port, 8883);  // TLS's port when none is given
    EXPECT_EQ(on.record.server.user, "u");
    EXPECT_EQ(on.record.server.password, "p");
    EXPECT_EQ(on.record.clientId, "kestrova-kitchen");
    EXPECT_EQ(on.record.will, (MqttMessage{"home/kitchen/availability", "offline"}));
    ASSERT_EQ(on.record.greeting.size(), 8u);  // online, then the seven discovery configs
    EXPECT_EQ(on.record.greeting[0], (MqttMessage{"home/kitchen/availability", "online"}));
    ASSERT_EQ(on.record.states.size(), 1u);
    EXPECT_EQ(on.record.states[0].topic, "home/kitchen/state");
    EXPECT_TRUE(on.record.states[0].payload.starts_with("{\"money\":12.5,"));
    EXPECT_TRUE(on.record.stopped);
    EXPECT_EQ(on.record.goodbye, (MqttMessage{"home/kitchen/availability", "offline"}));
    // The link's problem reaches the user.
    EXPECT_EQ(on.told,
              std::vector<std::string>{"Брокер MQTT отклонил имя пользователя или пароль."});
}

}  // namespace
}  // namespace kestrova
