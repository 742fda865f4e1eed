// The texts of the dial-up list: the state column and the error rule.
#include <gtest/gtest.h>

#include <cerrno>

#include "nettools/dial_up_list.h"

namespace kestrova {
namespace {

TEST(DialUpText, StateTextsFollowTheLinkState) {
    struct Case {
        ConnectionStatus status;
        std::string text;
    };
    const Case cases[] = {
        {{kStateConnected, 0}, "Подключено"},
        {{kStateDisconnected, 0}, "Отключено"},
        {{kStateConnectDevice, 0}, "Подключается"},
        {{0, 0}, "Port is about to be opened"},
        {{4099, 0}, "Change password state supported by RASPHONE.EXE"},
        {{24, 0}, ""},  // unknown states have no text
        // An error in the status shows the error's text instead of the state's.
        {{kStateConnected, ENODEV}, "No such device"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateText(c.status), c.text) << c.status.state << "/" << c.status.error;
}

TEST(DialUpText, ErrorsCarryTheSystemsNumberAndText) {
    EXPECT_EQ(DialUpErrorText(EPERM), "RAS Error code: 1.\n\"Operation not permitted\"");
    const DialUpError error(ESRCH);
    EXPECT_EQ(error.Code(), ESRCH);
    EXPECT_STREQ(error.what(), "RAS Error code: 3.\n\"No such process\"");
}

}  // namespace
}  // namespace kestrova
