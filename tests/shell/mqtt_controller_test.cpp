#include "shell/mqtt_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <deque>
#include <fstream>

#include "base/settings_table.h"
#include "base/temp_folder.h"
#include "support/fake_mqtt_link.h"
#include "support/gui_app.h"

namespace kestrova {
namespace {

using testing::FakeMqttLink;

// The controller on a Config.ini of its own, each link it makes recorded in `links`.
struct Controlled {
    explicit Controlled(const std::string& config)
        : written((std::ofstream(folder.Path() / "Config.ini", std::ios::binary) << config, true)) {
        testing::GuiApp();
        flags.unit = "р.";
        figures.money = 12.5;
        controller = std::make_unique<MqttController>(MqttPorts{
            .settings = settings,
            .flags = flags,
            .makeLink = [this]() -> std::unique_ptr<MqttLink> {
                FakeMqttLink::Record& record = links.emplace_back();
                record.problems = problems;
                return std::make_unique<FakeMqttLink>(record);
            },
            .hostName = "Kitchen",
            .figures = [this] { return figures; },
            .budget = [] { return BudgetState{}; },
            .changes = [this] { return changes; },
            .steadyMs = [this] { return nowMs; },
            .tell = [this](const std::string& message) { told.push_back(message); },
        });
    }

    testing::TempFolder folder;
    bool written;  // Config.ini, before the settings read it
    Settings settings{folder.Path() / "Config.ini", ProgramFolders::Beside(folder.Path())};
    ProgramFlags flags;
    PeriodFigures figures;
    std::uint64_t changes = 0;
    std::int64_t nowMs = 1000;
    std::vector<std::string> problems{"Брокер MQTT отклонил имя пользователя или пароль."};
    std::deque<FakeMqttLink::Record> links;
    std::vector<std::string> told;
    std::unique_ptr<MqttController> controller;
};

TEST(MqttController, PublishesOnlyForABrokerNamedInTheSettings) {
    {
        Controlled off("[General]\r\nStatus=0\r\n");
        off.controller.reset();
        EXPECT_TRUE(off.links.empty());
        EXPECT_TRUE(off.told.empty());
    }
    Controlled on("[Mqtt]\r\nHost=broker.lan\r\nUser=u\r\nPassword=p\r\nTls=1\r\nTopic=home/\r\n");
    on.controller.reset();
    ASSERT_EQ(on.links.size(), 1u);
    const FakeMqttLink::Record& link = on.links[0];
    ASSERT_TRUE(link.started);
    EXPECT_EQ(link.server.host, "broker.lan");
    EXPECT_EQ(link.server.port, 8883);  // TLS's port when none is given
    EXPECT_EQ(link.server.user, "u");
    EXPECT_EQ(link.server.password, "p");
    EXPECT_EQ(link.clientId, "kestrova-kitchen");
    EXPECT_EQ(link.will, (MqttMessage{"home/kitchen/availability", "offline"}));
    ASSERT_EQ(link.greeting.size(), 8u);  // online, then the seven discovery configs
    EXPECT_EQ(link.greeting[0], (MqttMessage{"home/kitchen/availability", "online"}));
    ASSERT_EQ(link.states.size(), 1u);
    EXPECT_EQ(link.states[0].topic, "home/kitchen/state");
    EXPECT_TRUE(link.states[0].payload.starts_with("{\"money\":12.5,"));
    EXPECT_TRUE(link.stopped);
    EXPECT_EQ(link.goodbye, (MqttMessage{"home/kitchen/availability", "offline"}));
    // The link's problem reaches the user.
    EXPECT_EQ(on.told,
              std::vector<std::string>{"Брокер MQTT отклонил имя пользователя или пароль."});
}

// A change of the [Mqtt] keys takes effect at once: the broker left is told "offline", the new
// one gets the greeting and the state; a change elsewhere in the file leaves the connection.
TEST(MqttController, FollowsTheSettingsWithoutARestart) {
    Controlled c("[General]\r\nStatus=0\r\n");
    c.problems.clear();
    EXPECT_TRUE(c.links.empty());

    c.settings.Write(SettingChanges().Text(setting::MqttHost, "broker.lan"));
    ASSERT_EQ(c.links.size(), 1u);
    EXPECT_EQ(c.links[0].server.port, 1883);
    EXPECT_EQ(c.links[0].states.size(), 1u);

    c.settings.Write(SettingChanges().Flag(setting::Minimize, true));
    EXPECT_EQ(c.links.size(), 1u);
    EXPECT_FALSE(c.links[0].stopped);

    c.settings.Write(SettingChanges()
                         .Text(setting::MqttPassword, "new")
                         .Flag(setting::MqttTls, true)
                         .Text(setting::MqttCaFile, "/etc/kestrova/ca.pem")
                         .Text(setting::MqttTopic, "house"));
    ASSERT_EQ(c.links.size(), 2u);
    EXPECT_TRUE(c.links[0].stopped);
    EXPECT_EQ(c.links[0].goodbye, (MqttMessage{"kestrova/kitchen/availability", "offline"}));
    EXPECT_EQ(c.links[1].server.password, "new");
    EXPECT_EQ(c.links[1].server.port, 8883);
    EXPECT_EQ(c.links[1].server.caFile, "/etc/kestrova/ca.pem");
    EXPECT_EQ(c.links[1].greeting[0], (MqttMessage{"house/kitchen/availability", "online"}));
    ASSERT_EQ(c.links[1].states.size(), 1u);
    EXPECT_EQ(c.links[1].states[0].topic, "house/kitchen/state");

    c.settings.Write(SettingChanges().Text(setting::MqttHost, ""));
    EXPECT_EQ(c.links.size(), 2u);
    EXPECT_TRUE(c.links[1].stopped);
}

// At rest nothing is looked at: the tick is asked for the window thread only once the count of
// changes has moved and the last look is ten seconds old, and a look with nothing changed
// publishes nothing.
TEST(MqttController, LooksOnlyWhenSomethingChangedAtTheLedgersPace) {
    Controlled c("[Mqtt]\r\nHost=broker.lan\r\n");
    c.problems.clear();
    ASSERT_EQ(c.links.size(), 1u);
    const auto& states = c.links[0].states;
    ASSERT_EQ(states.size(), 1u);  // on connecting

    struct Step {
        std::int64_t afterMs;
        bool changed;
        bool due;
    };
    for (const Step step : {Step{60000, false, false}, Step{0, true, true}, Step{1000, true, false},
                            Step{9000, false, true}, Step{60000, false, false}}) {
        c.nowMs += step.afterMs;
        if (step.changed) ++c.changes;
        const std::size_t before = states.size();
        EXPECT_EQ(c.controller->LookDue(), step.due) << c.nowMs;
        c.controller->MeterTicked();  // the window thread woken for another reason, or by this
        EXPECT_EQ(states.size(), before + (step.due ? 1 : 0)) << c.nowMs;
    }
    c.figures.money = 13;
    ++c.changes;
    c.nowMs += 10000;
    c.controller->MeterTicked();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states.back().payload.starts_with("{\"money\":13,")) << states.back().payload;
}

// A problem the link reports from its thread reaches the user without any look.
TEST(MqttController, TellsAProblemWhenTheLinkReportsIt) {
    Controlled c("[Mqtt]\r\nHost=broker.lan\r\n");
    ASSERT_EQ(c.told.size(), 1u);  // the one there at the start
    ASSERT_TRUE(c.links[0].problemTold);
    c.links[0].problems.push_back("Брокер MQTT broker.lan:1883 недоступен.");
    c.links[0].problemTold();
    EXPECT_EQ(c.told.size(), 1u);  // handed to the window thread's loop
    QCoreApplication::processEvents();
    ASSERT_EQ(c.told.size(), 2u);
    EXPECT_EQ(c.told[1], "Брокер MQTT broker.lan:1883 недоступен.");
}

}  // namespace
}  // namespace kestrova
