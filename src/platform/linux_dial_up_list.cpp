#include "platform/linux_dial_up_list.h"

#include "base/words.h"

#include <fcntl.h>
#include <net/if.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "meter/interface_table.h"
#include "meter/metered_link.h"
#include "platform/link_fields.h"
#include "platform/pppd_link.h"
#include "platform/sysfs_value.h"

namespace kestrova {
namespace {

// The meter's snapshot of the links is used while it is at most this old.
constexpr std::chrono::milliseconds kSharedSnapshotAge{1500};

// A link whose dialler is not known yet is looked up again in its first seconds.
constexpr int kLookUps = 10;

constexpr std::int64_t kArphrdEther = 1;
constexpr std::int64_t kArphrdPpp = 512;
constexpr std::int64_t kArphrdRawIp = 519;

// A kind of link as the device column shows it.
std::string KindText(const std::string& type) {
    if (type == "ppp") return "PPP";
    if (type == "rawip" || type == "wwan") return Word("DialUpList", "модем");
    if (type == "ethernet") return "Ethernet";
    if (type == "wlan") return "Wi-Fi";
    if (type == "bluetooth") return "Bluetooth";
    if (type == "point-to-point") return Word("DialUpList", "точка-точка");
    return type;
}

int StateOf(unsigned flags) {
    if ((flags & IFF_UP) == 0) return kStateDisconnected;
    if ((flags & IFF_RUNNING) == 0) return kStateConnectDevice;
    return kStateConnected;
}

bool FillName(ifreq& request, const std::string& name) {
    if (name.empty() || name.size() >= sizeof request.ifr_name) return false;
    std::memset(&request, 0, sizeof request);
    std::memcpy(request.ifr_name, name.data(), name.size());
    return true;
}

// Sends SIGTERM to `pid` once it is checked to be the pppd of `file`. The process is held by a
// pidfd while it is checked, so the signal cannot reach another process that took its number.
int SignalPppd(int pid, const std::filesystem::path& file, const std::filesystem::path& procRoot) {
    const long pidfd = ::syscall(SYS_pidfd_open, pid, 0);
    if (pidfd < 0 && errno != ENOSYS) return errno;
    const auto close = [pidfd] {
        if (pidfd >= 0) ::close(static_cast<int>(pidfd));
    };
    if (!IsPppdOf(pid, file, procRoot)) {
        close();
        return ESRCH;
    }
    const long sent =
        pidfd >= 0 ? ::syscall(SYS_pidfd_send_signal, static_cast<int>(pidfd), SIGTERM, nullptr, 0)
                   : ::kill(pid, SIGTERM);
    const int error = sent == 0 ? 0 : errno;
    close();
    return error;
}

}  // namespace

LinuxDialUpList::LinuxDialUpList(SharedInterfaceTable& links,
                                 std::function<std::string()> meteredName, DialUpPlaces places)
    : links_(links),
      meteredName_(std::move(meteredName)),
      places_(std::move(places)),
      networkManager_(places_.nmcli, places_.nmRunDir) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

LinuxDialUpList::~LinuxDialUpList() {
    if (socket_ >= 0) ::close(socket_);
}

unsigned LinuxDialUpList::LinkFlags(const std::string& name, int index, int& error) {
    error = 0;
    ifreq request{};
    if (!FillName(request, name)) return 0;
    if (socket_ < 0) {
        error = EBADF;
        return 0;
    }
    // A link of that name made anew since the enumeration is another connection.
    if (index != 0) {
        if (::ioctl(socket_, SIOCGIFINDEX, &request) != 0) {
            if (errno != ENODEV) error = errno;
            return 0;
        }
        if (request.ifr_ifindex != index) return 0;
    }
    if (::ioctl(socket_, SIOCGIFFLAGS, &request) != 0) {
        if (errno != ENODEV) error = errno;
        return 0;
    }
    return static_cast<unsigned short>(request.ifr_flags);
}

void LinuxDialUpList::Refresh(bool fresh) {
    items_.clear();
    if (fresh) links_.Snapshot();
    const InterfaceSnapshot& rows = links_.Recent(kSharedSnapshotAge);
    // Every machine has its loopback: no links at all is a table that could not be read.
    if (rows.empty()) throw DialUpError(EIO);
    const std::string metered = meteredName_ ? meteredName_() : std::string();

    // NetworkManager's names came: every link is described again with them.
    const long nmGeneration = networkManager_.Generation();
    if (nmGeneration != nmGeneration_) {
        nmGeneration_ = nmGeneration;
        known_.clear();
    }

    std::vector<Known> known;
    for (const InterfaceRow& row : rows) {
        if (!IsDialUpRow(row) && !IsPaid(JudgeLink(row, metered, meteredFlags_))) continue;
        int error = 0;
        const int state = StateOf(LinkFlags(row.name, error));
        auto it = std::find_if(known_.begin(), known_.end(), [&row](const Known& k) {
            return k.index == row.index && k.name == row.name;
        });
        // Read again when the link changes state: a dialler writes its pid file as it goes.
        if (it == known_.end() || it->state != state) {
            Known& added = known.emplace_back();
            added.lookUps = kLookUps;
            Describe(row, added);
        } else if (!it->diallerKnown && it->lookUps > 0) {
            Known& again = known.emplace_back();
            again.lookUps = it->lookUps - 1;
            Describe(row, again);
        } else {
            known.push_back(std::move(*it));
        }
        known.back().state = state;
        items_.push_back(known.back().connection);
    }
    // Links came or went: NetworkManager is asked what they are, if it runs.
    const bool changed = known.size() != lastLinks_.size() ||
                         !std::equal(known.begin(), known.end(), lastLinks_.begin(),
                                     [](const Known& a, const auto& b) {
                                         return a.index == b.first && a.name == b.second;
                                     });
    if (changed) {
        lastLinks_.clear();
        for (const Known& k : known) lastLinks_.emplace_back(k.index, k.name);
    }
    known_ = std::move(known);
    if (changed && networkManager_.Running()) networkManager_.Ask();
}

void LinuxDialUpList::Describe(const InterfaceRow& row, Known& known) {
    ++descriptions_;
    known.index = row.index;
    known.name = row.name;
    DialUpConnection& connection = known.connection;
    connection.linkIndex = row.index;
    connection.interfaceName = row.name;
    connection.entryName = row.name;
    connection.deviceName = DeviceOf(row.name, connection.deviceType);
    if (const auto pppd = FindPppdPidFile(places_.pidFolders, row.name)) {
        known.diallerKnown = true;
        if (!pppd->linkName.empty()) connection.entryName = pppd->linkName;
        connection.deviceType = "ppp";
        if (IsPppdOf(pppd->pid, pppd->file, places_.procRoot)) {
            std::string device = PppdDevice(pppd->pid, places_.procRoot);
            if (!device.empty()) connection.deviceName = std::move(device);
        }
        if (!pppd->linkName.empty()) return;
    }
    if (const auto nm = networkManager_.Find(row.name)) {
        known.diallerKnown = true;
        connection.entryName = nm->name;
    }
}

// The link's driver, or, for a link without a device of its own, its kind in words.
std::string LinuxDialUpList::DeviceOf(const std::string& name, std::string& type) {
    const auto folder = places_.sysfsRoot / name;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return name;
    const LinkMarks marks = ReadLinkMarks(dir);
    const std::int64_t linkType = ReadSysfsInteger(dir, "type").value_or(0);
    ::close(dir);

    type = !marks.devType.empty()     ? marks.devType
           : linkType == kArphrdPpp   ? "ppp"
           : linkType == kArphrdRawIp ? "rawip"
           : linkType == kArphrdEther ? "ethernet"
                                      : "point-to-point";
    std::error_code error;
    const auto driver = std::filesystem::read_symlink(folder / "device" / "driver", error);
    if (!error && !driver.filename().empty()) return driver.filename().string();
    if (marks.tunFlags) return "tun";
    return KindText(type);
}

ConnectionStatus LinuxDialUpList::Status(const DialUpConnection& connection) {
    int error = 0;
    const unsigned flags = LinkFlags(connection.interfaceName, error);
    if (error != 0) throw DialUpError(error);
    return {StateOf(flags), 0};
}

bool LinuxDialUpList::Exists(const DialUpConnection& connection) {
    int error = 0;
    const unsigned flags = LinkFlags(connection.interfaceName, connection.linkIndex, error);
    // Set down, the link carries no connection any more.
    const bool exists = error != 0 || (flags & IFF_UP) != 0;
    // Still up, and NetworkManager said no (its rules on who may, or no answer): the user is
    // told rather than left waiting.
    if (exists) {
        if (const auto nm = networkManager_.Find(connection.interfaceName);
            nm && networkManager_.DownRefused(nm->uuid))
            throw DialUpError(EPERM, NetworkManagerRefusedText(nm->name, nm->uuid));
    }
    return exists;
}

void LinuxDialUpList::HangUp(const DialUpConnection& connection) {
    const std::string& link = connection.interfaceName;
    const auto pppd = FindPppdPidFile(places_.pidFolders, link);
    const auto nm = networkManager_.Find(link);
    // A pppd the user dialled (pon, a link name) is ended as poff does: the user of a pppd
    // may signal it, though it runs with root's rights. A pid file whose process is not that
    // pppd is never acted on.
    if (pppd && (!pppd->linkName.empty() || !nm)) {
        const int error = SignalPppd(pppd->pid, pppd->file, places_.procRoot);
        if (error == 0) return;
        if (error != EPERM) throw DialUpError(error);
        if (!nm) {
            const std::string provider = PppdProvider(pppd->pid, places_.procRoot);
            throw DialUpError(
                error,
                HangUpRefusedText({connection.entryName, "pppd", pppd->pid,
                                   ProcessUserName(pppd->pid, places_.procRoot),
                                   provider.empty() ? "sudo kill " + std::to_string(pppd->pid)
                                                    : "sudo poff " + provider}));
        }
    }
    // NetworkManager's pppd is ended through NetworkManager, which would otherwise dial again;
    // its own rules say who may (the desktop's user may end the connections it started).
    if (nm) {
        if (const int error = networkManager_.Down(nm->uuid); error != 0) throw DialUpError(error);
        return;
    }
    // No dialler known: the link itself is set down, where the user has the right.
    ifreq request{};
    if (!FillName(request, link) || socket_ < 0) throw DialUpError(ENODEV);
    if (::ioctl(socket_, SIOCGIFFLAGS, &request) != 0) throw DialUpError(errno);
    request.ifr_flags = static_cast<short>(request.ifr_flags & ~IFF_UP);
    if (::ioctl(socket_, SIOCSIFFLAGS, &request) != 0) {
        const int error = errno;
        if (error != EPERM) throw DialUpError(error);
        throw DialUpError(error, HangUpRefusedText({connection.entryName, "", 0, "",
                                                    "sudo ip link set " + link + " down"}));
    }
}

}  // namespace kestrova
