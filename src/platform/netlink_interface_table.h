#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "meter/interface_table.h"
#include "platform/link_marks_cache.h"
#include "platform/netlink_link_message.h"

namespace kestrova {

// The interface table from one RTM_GETLINK dump of a routing netlink socket per snapshot:
// index, name, link type, flags and 64-bit byte counters of every link in one round trip.
// Rows are typed as SysfsInterfaceTable types them, with each link's sysfs marks read once
// when the link is first seen (`sysfsRoot`/<name>). Netlink does not carry the nominal speed:
// it is read from sysfs (`sysfsRoot`/<name>/speed) for dial-up rows only, 0 for the others.
//
// Between changes of the links only their counters are asked for: an RTM_GETSTATS dump of
// each link's 64-bit counters (a few hundred bytes a link, against several kilobytes of
// attributes in a whole RTM_GETLINK dump), put onto the rows of the last whole dump. A second
// socket, joined to the kernel's link group, hears of every change of a link (added, removed,
// renamed, up or down); one heard of since the last look makes the snapshot a whole dump again,
// as does anything unexpected in the counters' dump.
//
// The sockets are opened once and kept; after an error they are closed and the next snapshot
// opens new ones. They belong to the network namespace of the thread that opens them.
class NetlinkInterfaceTable : public InterfaceTable {
public:
    // Enough for any dump datagram of the kernel's usual size.
    static constexpr std::size_t kDefaultReceiveBuffer = 32 * 1024;

    // `receiveBuffer` is the size to start with; it grows when a reply does not fit.
    explicit NetlinkInterfaceTable(std::string sysfsRoot = "/sys/class/net",
                                   std::size_t receiveBuffer = kDefaultReceiveBuffer);
    ~NetlinkInterfaceTable() override;
    NetlinkInterfaceTable(const NetlinkInterfaceTable&) = delete;
    NetlinkInterfaceTable& operator=(const NetlinkInterfaceTable&) = delete;

    // Rows in interface-index order; an empty snapshot when the dump fails.
    InterfaceSnapshot Snapshot() override;

    // How many snapshots were whole dumps, for tests.
    long WholeDumps() const { return wholeDumps_; }

private:
    enum class DumpOutcome {
        kComplete,
        kInterrupted,  // complete, but the links changed while it was taken
        kTruncated,    // a reply did not fit: the buffer has grown, the dump is lost
        kFailed,
    };
    // A datagram's length, 0 for one that is not the kernel's, -1 on error; may exceed the
    // buffer's size when the datagram was truncated.
    using ReceiveResult = std::ptrdiff_t;

    bool Open();
    void Close();
    InterfaceSnapshot WholeSnapshot();
    // False when a link may have changed since the last look (or nothing listens yet).
    bool LinksUnchanged();
    // The counters of every row of `rows`, and of no other link; false otherwise.
    bool ReadCounters(InterfaceSnapshot& rows);
    bool SendRequest(std::uint32_t sequence);
    ReceiveResult Receive();
    DumpOutcome Dump(InterfaceSnapshot& rows);
    // Reads the replies to dump request `sequence` to its end, handing every message of it
    // but the control ones to `onMessage(type, body)`; a false from it fails the dump.
    template <typename OnMessage>
    DumpOutcome ReadDump(std::uint32_t sequence, OnMessage onMessage);
    void TypeRows(InterfaceSnapshot& rows);
    std::uint64_t DialUpSpeed(const InterfaceRow& row, const LinkKind& kind);

    std::string sysfsRoot_;
    std::string speedPath_;  // reused for each speed read
    // The dial-up link's speed as last read: read again only when the link changes (another
    // link, or its flags: down and up again).
    struct SpeedRead {
        int index = 0;
        std::string name;
        std::uint64_t flags = 0;
        std::uint64_t speed = 0;
    };
    SpeedRead lastSpeed_;
    std::vector<std::byte> buffer_;  // reused for every reply
    std::vector<LinkKind> kinds_;    // of each row of the dump, reused
    LinkMarksCache marks_;
    int socket_ = -1;
    int changes_ = -1;           // joined to the link group; non-blocking
    bool statsRefused_ = false;  // a kernel without RTM_GETSTATS
    int dumpError_ = 0;          // the error the last dump ended with
    InterfaceSnapshot known_;    // the last whole dump's rows, with the counters last read
    bool knownValid_ = false;
    long wholeDumps_ = 0;
    std::uint32_t portId_ = 0;
    std::uint32_t sequence_ = 0;
    std::size_t lastRowCount_ = 0;
};

}  // namespace kestrova
