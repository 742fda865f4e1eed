#include "platform/linux_platform.h"

#include "base/settings.h"
#include "zevlink/inet_check.h"

namespace kestrova {

bool LinuxPlatform::Online() {
    return InetCheck();
}

std::unique_ptr<LinuxDialUpList> DialUpListOn(LinuxPlatform& platform, const Settings& settings) {
    return std::make_unique<LinuxDialUpList>(
        platform.interfaces, [&settings] { return settings.Text(setting::Interface); });
}

MeterPorts MeterPortsOn(LinuxPlatform& platform, const ProgramFolders& folders, Settings& settings,
                        const RateTable& rates, const ProgramFlags& flags, LocaleFormat locale) {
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
    };
}

}  // namespace kestrova
