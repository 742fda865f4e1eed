#pragma once

#include <filesystem>
#include <memory>

#include "meter/meter.h"
#include "platform/background_disk_sync.h"
#include "platform/inotify_folder_watch.h"
#include "platform/linux_dial_up_list.h"
#include "platform/linux_echo_client.h"
#include "platform/netlink_interface_table.h"
#include "platform/shared_interface_table.h"
#include "platform/system_address_lookup.h"
#include "platform/system_clock.h"
#include "platform/xdg_autostart.h"

namespace kestrova {

// The Linux side of every port the logic declares, one object per port; the program's entry
// wires each to its consumer. Outlives the consumers it serves. New ports (printing) get their
// object here.
class LinuxPlatform {
public:
    // Zevlink's answer: the machine is connected.
    static bool Online();
    // Makes a written file durable, on the worker thread of `diskSync`.
    void SyncToDisk(const std::filesystem::path& file) { diskSync.Request(file); }

    NetlinkInterfaceTable netlink;
    // The meter's snapshot of the links, shared with the dial-up list.
    SharedInterfaceTable interfaces{netlink};
    LinuxEchoClient echo;
    SystemAddressLookup address;
    SystemClock clock;
    BackgroundDiskSync diskSync;
    InotifyFolderWatch statsWatch;
    XdgAutostart autostart = XdgAutostart::ForThisProgram();
};

// The program's dial-up list: the dial-up links and the links paid by `settings` and the
// network manager's `flags` (may be null).
std::unique_ptr<LinuxDialUpList> DialUpListOn(LinuxPlatform& platform, const Settings& settings,
                                              const MeteredFlags* flags = nullptr);

// The meter's ports on this platform, with the program's files in `folders`.
MeterPorts MeterPortsOn(LinuxPlatform& platform, const ProgramFolders& folders, Settings& settings,
                        const RateTable& rates, const ProgramFlags& flags, LocaleFormat locale,
                        const MeteredFlags* meteredFlags = nullptr);

}  // namespace kestrova
