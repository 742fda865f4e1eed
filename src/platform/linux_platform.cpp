/*
 * Hands the objects of a LinuxPlatform to their consumers: the dial-up list gets the shared
 * interface table and the chosen interface setting, and the meter gets its ports from the
 * platform's members. Both keep references into `platform` and `settings`, so those must outlive
 * what is returned.
 */
#include "platform/linux_platform.h"

#include "base/settings.h"
#include "zevlink/inet_check.h"

namespace kestrova {

bool LinuxPlatform::Online() {
    return InetCheck();
}

std::unique_ptr<LinuxDialUpList> DialUpListOn(LinuxPlatform& platform, const Settings& settings,
                                              const MeteredFlags* flags) {
    // The lambda reads the setting anew on each call, holding `settings` by reference; a null
    // `flags` is passed on as it is.
    auto list = std::make_unique<LinuxDialUpList>(
        platform.interfaces, [&settings] { return settings.Text(setting::Interface); });
    list->UseMeteredFlags(flags);
    return list;
}

MeterPorts MeterPortsOn(LinuxPlatform& platform, const ProgramFolders& folders, Settings& settings,
                        const RateTable& rates, const ProgramFlags& flags, LocaleFormat locale,
                        const MeteredFlags* meteredFlags) {
    return MeterPorts{
        .folders = folders,
        .settings = settings,
        .online = &LinuxPlatform::Online,
        .interfaces = platform.interfaces,
        .address = platform.address,
        .clock = platform.clock,
        .rates = rates,
        .flags = flags,
        .locale = locale,
        .syncToDisk = [&platform](const std::filesystem::path& file) { platform.SyncToDisk(file); },
        .statsWatch = &platform.statsWatch,
        .meteredFlags = meteredFlags,
    };
}

}  // namespace kestrova
