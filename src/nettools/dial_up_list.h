#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrova {

// Connection states, numbered as the dial-up state texts below count them.
inline constexpr int kStateConnectDevice = 2;  // coming up
inline constexpr int kStateConnected = 8192;
inline constexpr int kStateDisconnected = 8193;

// One live dial-up connection as the list was last enumerated.
struct DialUpConnection {
    int linkIndex = 0;          // the kernel's interface index: the connection's handle
    std::string interfaceName;  // "ppp0"
    std::string entryName;      // what the dialler calls it, or the interface's name
    std::string deviceType;     // kept, not shown: "ppp", "wwan"...
    std::string deviceName;     // the line it runs on, or the link's driver or kind
};

// The connection's status: its state, or the system's error number when the status could not
// be had.
struct ConnectionStatus {
    int state = kStateDisconnected;
    int error = 0;
};

// A failed call of the connection list; what() is the text the user sees.
class DialUpError : public std::runtime_error {
public:
    explicit DialUpError(int code);
    DialUpError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// "RAS Error code: %d.\n\"%s\"" with the system's error number and its text.
std::string DialUpErrorText(int code);
// A connection the user may not end: who started it, and the command that ends it.
struct HangUpRefusal {
    std::string connection;  // its name as the list shows it
    std::string dialler;     // "pppd"; empty when no dialler is known
    int pid = 0;
    std::string user;     // whose the dialler is
    std::string command;  // "sudo poff provider"
};
// The user's message for `refusal`, in the interface's language.
std::string HangUpRefusedText(const HangUpRefusal& refusal);
// The user's message when NetworkManager did not end connection `name`, whose id is `uuid`.
std::string NetworkManagerRefusedText(const std::string& name, const std::string& uuid);

// The text of a status: the error's text, or the state's.
std::string StateText(const ConnectionStatus& status);
// The text of a state number; empty for an unknown one.
std::string StateTextOf(int state);

// The machine's live dial-up connections: the dial-up links and the link the user names as the
// metered one.
class DialUpList {
public:
    virtual ~DialUpList() = default;

    // Enumerates the live connections again, one item each, in the system's order. `fresh`:
    // the links as they are now, not as the meter last saw them. Throws DialUpError, and then
    // the list is empty.
    virtual void Refresh(bool fresh = false) = 0;
    std::size_t Count() const { return items_.size(); }
    const DialUpConnection& Item(std::size_t index) const { return items_.at(index); }

    // The connection's status now; throws DialUpError when it cannot be had.
    virtual ConnectionStatus Status(const DialUpConnection& connection) = 0;
    std::string StateTextOf(const DialUpConnection& connection) {
        return StateText(Status(connection));
    }

    // Asks the connection to end and returns without waiting; throws DialUpError when it
    // cannot be asked.
    virtual void HangUp(const DialUpConnection& connection) = 0;
    // The connection still exists (it may be going down). Throws DialUpError when the system
    // refused, after it was asked, to end the connection.
    virtual bool Exists(const DialUpConnection& connection) = 0;

protected:
    std::vector<DialUpConnection> items_;
};

}  // namespace kestrova
