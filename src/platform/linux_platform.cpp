#include "platform/linux_platform.h"

#include "base/config_keys.h"
#include "base/ini_file.h"
#include "zevlink/inet_check.h"

namespace kestrova {

bool LinuxPlatform::Online() {
    return InetCheck();
}

std::unique_ptr<LinuxDialUpList> DialUpListOn(LinuxPlatform& platform,
                                              const ProgramFolders& folders) {
    // Read each second; the file is parsed again only when its bytes changed.
    return std::make_unique<LinuxDialUpList>(
        platform.interfaces,
        [config = config::FileIn(folders), parsed = std::shared_ptr<const std::string>(),
         name = std::string()]() mutable {
            const IniSnapshot snapshot(config);
            if (snapshot.Bytes() == nullptr || snapshot.Bytes() != parsed) {
                name = snapshot.ReadString(config::General::Interface, "");
                parsed = snapshot.Bytes();
            }
            return name;
        });
}

MeterPorts MeterPortsOn(LinuxPlatform& platform, const ProgramFolders& folders,
                        const RateTable& rates, const ProgramFlags& flags, LocaleFormat locale) {
    return MeterPorts{
        .folders = folders,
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
