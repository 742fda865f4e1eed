#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meter/metered_flags.h"
#include "nettools/dial_up_list.h"
#include "platform/network_manager_links.h"
#include "platform/shared_interface_table.h"

namespace kestrova {

// Where the dial-up list looks; the system's places unless a test says otherwise.
struct DialUpPlaces {
    std::vector<std::filesystem::path> pidFolders{"/run/pppd", "/run"};
    std::filesystem::path procRoot = "/proc";
    std::filesystem::path sysfsRoot = "/sys/class/net";
    std::filesystem::path nmcli = "/usr/bin/nmcli";
    std::filesystem::path nmRunDir = "/run/NetworkManager";  // there while it runs
};

// The dial-up connections as Linux has them: the dial-up links and every other link the meter
// counts as paid (the one the user named, `meteredName`, read at each refresh, or those the
// network manager reports metered). The links
// are the meter's last snapshot when it is recent; what the dialler calls each link is read
// when the link appears or changes state (and in its first seconds while no dialler is known),
// not every second; NetworkManager is asked for its connections' names when the links change.
// A connection is ended by signalling the pppd that named it, through NetworkManager when it
// is NetworkManager's, by signalling its pppd, or else by setting its link down. Where the
// user may do none of these, the error says who started the link and what ends it.
class LinuxDialUpList : public DialUpList {
public:
    LinuxDialUpList(SharedInterfaceTable& links, std::function<std::string()> meteredName,
                    DialUpPlaces places = {});
    ~LinuxDialUpList() override;
    LinuxDialUpList(const LinuxDialUpList&) = delete;
    LinuxDialUpList& operator=(const LinuxDialUpList&) = delete;

    void Refresh(bool fresh) override;
    ConnectionStatus Status(const DialUpConnection& connection) override;
    void HangUp(const DialUpConnection& connection) override;
    bool Exists(const DialUpConnection& connection) override;

    // The network manager's metered flags, so that the links it makes paid are listed too.
    void UseMeteredFlags(const MeteredFlags* flags) { meteredFlags_ = flags; }

    // How many times a link was described (pid files and sysfs read), for tests.
    long Descriptions() const { return descriptions_; }

private:
    struct Known {
        int index = 0;
        std::string name;
        int state = 0;  // as last described
        // Refreshes left in which a link without a known dialler is looked up again: a
        // dialler may write its pid file just after its link came up.
        int lookUps = 0;
        bool diallerKnown = false;
        DialUpConnection connection;
    };
    // The flags of link `name`; 0 when it is gone (or, with `index`, when the link of that
    // name has another index now), and errno in `error` when they cannot be had.
    unsigned LinkFlags(const std::string& name, int index, int& error);
    unsigned LinkFlags(const std::string& name, int& error) { return LinkFlags(name, 0, error); }
    // The connection on `row`, and in `known` its dialler's entry.
    void Describe(const InterfaceRow& row, Known& known);
    std::string DeviceOf(const std::string& name, std::string& type);

    SharedInterfaceTable& links_;
    std::function<std::string()> meteredName_;
    const MeteredFlags* meteredFlags_ = nullptr;
    DialUpPlaces places_;
    std::vector<Known> known_;
    NetworkManagerLinks networkManager_;
    long nmGeneration_ = 0;                               // of the answer the names were taken from
    std::vector<std::pair<int, std::string>> lastLinks_;  // the connections' links last time
    int socket_ = -1;
    long descriptions_ = 0;
};

}  // namespace kestrova
