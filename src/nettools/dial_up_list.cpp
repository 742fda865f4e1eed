/*
 * Maps connection state numbers to display texts and builds the messages the user sees when a
 * dial-up call fails or a hang-up is refused. State texts sit in one table searched in order;
 * three entries are marked for translation and the rest stay in the dialler's English. Error texts
 * put the error number beside the system's own text for it, which strerror_r supplies.
 */
#include "nettools/dial_up_list.h"

#include <cstring>
#include <string_view>

#include "base/words.h"

namespace kestrova {
namespace {

// One row of the state table: a state number and the text StateTextOf passes to Word.
struct StateName {
    int state;
    std::string_view text;
};

// The state numbers here are all distinct, so the first match StateTextOf finds is the only one.
constexpr StateName kStates[] = {
    {0, "Port is about to be opened"},
    {1, "Port has been opened"},
    // The three states a link on Linux shows, in the program's language; the rest are the
    // dialler's states of other systems, kept as their texts.
    {kStateConnectDevice, QT_TRANSLATE_NOOP("DialUp", "Подключается")},
    {3, "A device has connected successfully"},
    {4, "All devices in the device chain have successfully connected"},
    {5, "The authentication process is starting"},
    {6, "An authentication event has occurred"},
    {7,
     "The client has requested another validation attempt with a new user "
     "name/password/domain"},
    {8, "The remote access server has requested a callback number"},
    {9, "The client has requested to change the password on the account"},
    {10, "The projection phase is starting"},
    {11, "The link-speed calculation phase is starting"},
    {12, "An authentication request is being acknowledged"},
    {13, "Reauthentication (after callback) is starting"},
    {14, "The client has successfully completed authentication"},
    {15, "The line is about to disconnect in preparation for callback"},
    {16,
     "The client is delaying in order to give the modem time to reset itself in "
     "preparation for callback"},
    {17, "The client is waiting for an incoming call from the remote access server"},
    {18, "Projection result information is available"},
    {19, "User authentication is being initiated or retried"},
    {20, "Client has been called back and is about to resume authentication"},
    {21, "Client is logging on to the network"},
    {22, "Subentry has been connected during the dialing process"},
    {23, "Subentry has been disconnected during the dialing process"},
    {4096, "Terminal state supported by RASPHONE.EXE"},
    {4097, "Retry authentication state supported by RASPHONE.EXE"},
    {4098, "Callback state supported by RASPHONE.EXE"},
    {4099, "Change password state supported by RASPHONE.EXE"},
    {kStateConnected, QT_TRANSLATE_NOOP("DialUp", "Подключено")},
    {kStateDisconnected, QT_TRANSLATE_NOOP("DialUp", "Отключено")},
};

// The system's text for an error number.
std::string SystemErrorText(int code) {
    // The buffer strerror_r may fill; the returned pointer is turned into a std::string before the
    // buffer goes out of scope.
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling the buffer.
    return ::strerror_r(code, buffer, sizeof buffer);
}

}  // namespace

// what() carries the same text DialUpErrorText builds, so the number and the system's wording
// reach the user together.
DialUpError::DialUpError(int code) : std::runtime_error(DialUpErrorText(code)), code_(code) {}

std::string DialUpErrorText(int code) {
    // The number goes on the first line and the system's text, in double quotes, on the second.
    return "RAS Error code: " + std::to_string(code) + ".\n\"" + SystemErrorText(code) + "\"";
}

std::string HangUpRefusedText(const HangUpRefusal& refusal) {
    // A known dialler picks the fuller message, which names it along with its process id and its
    // user; five values go in for its five placeholders.
    if (!refusal.dialler.empty())
        return Filled(Word("DialUp",
                           "Соединение «%1» запустил %2 (процесс %3, пользователь %4), и "
                           "остановить его у вас нет права.\nРазорвать соединение может "
                           "администратор командой:\n%5"),
                      {refusal.connection, refusal.dialler, std::to_string(refusal.pid),
                       refusal.user, refusal.command});
    // Without a dialler only the connection's name and the ending command are filled in.
    return Filled(Word("DialUp",
                       "Соединение «%1» запущено не через pppd и не через "
                       "NetworkManager, и разорвать его у вас нет права.\nРазорвать "
                       "соединение может администратор командой:\n%2"),
                  {refusal.connection, refusal.command});
}

std::string NetworkManagerRefusedText(const std::string& name, const std::string& uuid) {
    // One text names both causes, no right and no answer, and ends with the nmcli command whose
    // last word is `uuid`.
    return Filled(Word("DialUp",
                       "NetworkManager не разорвал соединение «%1»: у вас нет на это "
                       "права, или NetworkManager не отвечает.\nРазорвать соединение "
                       "может администратор командой:\nsudo nmcli connection down uuid "
                       "%2"),
                  {name, uuid});
}

std::string StateTextOf(int state) {
    for (const StateName& name : kStates) {
        // The dialler's own English states find no translation and stay as they are.
        if (name.state == state) return Word("DialUp", std::string(name.text).c_str());
    }
    // A number missing from the table gives an empty text.
    return {};
}

std::string StateText(const ConnectionStatus& status) {
    // A nonzero error means the status could not be had, so the system's text for it stands in for
    // the state's.
    if (status.error != 0) return SystemErrorText(status.error);
    return StateTextOf(status.state);
}

}  // namespace kestrova
