/*
 * Keeps a table of the machine's network links from rtnetlink: a full RTM_GETLINK dump when links
 * may have changed, else only the byte counters refreshed through RTM_GETSTATS on the last full
 * table. Two sockets share the work: `socket_`, connected to the kernel, carries requests and
 * their dumps, while `changes_`, joined to the link group and never read blocking, only tells
 * whether any link event arrived since the last look. ReadDump walks one dump by sequence number
 * for both request kinds, and a failed or cut-short dump closes `socket_` so that the next call
 * opens a fresh one. Dial-up rows also get a speed from sysfs, cached for the last link read.
 */
#include "platform/netlink_interface_table.h"

#include <fcntl.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <utility>

#include "platform/link_fields.h"
#include "platform/netlink_link_message.h"

namespace kestrova {
namespace {

// A reply that does not come within this time fails the snapshot: the tick must not hang on it.
constexpr suseconds_t kReceiveTimeoutMicroseconds = 200'000;

// Attempts at a whole dump when a reply was truncated or the links changed meanwhile.
constexpr int kDumpAttempts = 3;

// The buffer grows in whole pages.
constexpr std::size_t kBufferStep = 4096;

constexpr std::size_t kHeaderLength = NLMSG_HDRLEN;

// Rounds a message length up to netlink's 4-byte alignment, e.g. 21 to 24, to find where the next
// message in a datagram starts.
constexpr std::size_t MessageAlign(std::size_t length) {
    return NLMSG_ALIGN(length);
}

}  // namespace

// A buffer smaller than one header could hold no message, so asking for 0 bytes gives 16, which
// grows on the first truncated reply.
NetlinkInterfaceTable::NetlinkInterfaceTable(std::string sysfsRoot, std::size_t receiveBuffer)
    : sysfsRoot_(std::move(sysfsRoot)),
      buffer_(std::max(receiveBuffer, sizeof(nlmsghdr))),
      marks_(sysfsRoot_) {
    // A failure is not reported here: `socket_` stays -1 and each snapshot tries Open again.
    Open();
    LinksUnchanged();  // joins the link group, in this thread's namespace as the socket above
}

NetlinkInterfaceTable::~NetlinkInterfaceTable() {
    Close();
    if (changes_ >= 0) ::close(changes_);
}

// Returns false with `socket_` back at -1 after any failed step, so callers only need to test
// `socket_ < 0`.
bool NetlinkInterfaceTable::Open() {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) return false;

    // SO_RCVTIMEO turns a silent kernel into a -1 from Receive after 200 ms instead of a blocked
    // tick.
    const timeval timeout{0, kReceiveTimeoutMicroseconds};
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;  // port 0: the kernel chooses a free one
    socklen_t localLength = sizeof local;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    // Connected to the kernel, the socket takes no messages from other sockets.
    const bool ok =
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0 &&
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
        localLength == sizeof local &&
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) == 0;
    if (!ok) {
        Close();
        return false;
    }
    // The port the kernel chose; replies carry it in nlmsg_pid, and ReadDump drops messages that
    // carry another.
    portId_ = local.nl_pid;
    return true;
}

void NetlinkInterfaceTable::Close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

// Asks for every link (AF_UNSPEC with NLM_F_DUMP) under `sequence`; it retries only on EINTR and
// counts a short or failed send as a failure.
bool NetlinkInterfaceTable::SendRequest(std::uint32_t sequence) {
    struct {
        nlmsghdr header;
        ifinfomsg info;
    } request{};
    static_assert(sizeof request == NLMSG_LENGTH(sizeof(ifinfomsg)));
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    request.header.nlmsg_pid = portId_;
    request.info.ifi_family = AF_UNSPEC;
    for (;;) {
        const ssize_t sent = ::send(socket_, &request, sizeof request, 0);
        if (sent < 0 && errno == EINTR) continue;
        return sent == static_cast<ssize_t>(sizeof request);
    }
}

// Returns the datagram's full length, which may exceed the buffer; 0 for a datagram not from the
// kernel (port 0), which ReadDump skips without parsing; or -1 on an error or the timeout.
NetlinkInterfaceTable::ReceiveResult NetlinkInterfaceTable::Receive() {
    sockaddr_nl from{};
    iovec part{buffer_.data(), buffer_.size()};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    for (;;) {
        // MSG_TRUNC: the datagram's whole length, even when it is longer than the buffer.
        const ssize_t got = ::recvmsg(socket_, &message, MSG_TRUNC);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return -1;  // an error, or the receive timeout
        if (message.msg_namelen != sizeof from || from.nl_pid != 0) return 0;
        return got;
    }
}

// Reads datagrams until the dump for `sequence` ends, handing every other message type to
// `onMessage`, whose false fails the whole dump. NLM_F_DUMP_INTR on any message marks the result
// interrupted, which is reported only once NLMSG_DONE arrives.
template <typename OnMessage>
NetlinkInterfaceTable::DumpOutcome NetlinkInterfaceTable::ReadDump(std::uint32_t sequence,
                                                                   OnMessage onMessage) {
    // Reset so that callers see a negative errno from this dump's failure only.
    dumpError_ = 0;
    bool interrupted = false;
    for (;;) {
        const ReceiveResult got = Receive();
        if (got < 0) return DumpOutcome::kFailed;
        const auto end = static_cast<std::size_t>(got);
        if (end > buffer_.size()) {
            // Rounds up to whole pages: a 5000-byte datagram makes the buffer 8192. The datagram
            // itself is already lost, so the caller must start the dump again.
            buffer_.resize((end + kBufferStep - 1) / kBufferStep * kBufferStep);
            return DumpOutcome::kTruncated;
        }

        std::size_t offset = 0;
        while (end - offset >= sizeof(nlmsghdr)) {
            const std::byte* at = buffer_.data() + offset;
            const auto header = ReadUnaligned<nlmsghdr>(at);
            // A length shorter than a header, or reaching past the received bytes, leaves no way
            // to find the next message.
            if (header.nlmsg_len < kHeaderLength || header.nlmsg_len > end - offset) {
                return DumpOutcome::kFailed;
            }
            const std::span<const std::byte> body(at + kHeaderLength,
                                                  header.nlmsg_len - kHeaderLength);
            // Clamped to `end` because the last message may be unpadded; without it `end - offset`
            // would wrap around as an unsigned value and the loop would not stop.
            offset = std::min(end, offset + MessageAlign(header.nlmsg_len));

            // Left over from an earlier request, or not meant for this socket.
            if (header.nlmsg_seq != sequence || header.nlmsg_pid != portId_) continue;
            if ((header.nlmsg_flags & NLM_F_DUMP_INTR) != 0) interrupted = true;

            switch (header.nlmsg_type) {
                case NLMSG_DONE:
                    // The dump's own error code follows the header.
                    if (body.size() >= sizeof(int) && ReadUnaligned<int>(body.data()) < 0) {
                        dumpError_ = ReadUnaligned<int>(body.data());
                        return DumpOutcome::kFailed;
                    }
                    return interrupted ? DumpOutcome::kInterrupted : DumpOutcome::kComplete;
                case NLMSG_ERROR:
                    // Error 0 is an acknowledgement; anything else ends the dump.
                    if (body.size() < sizeof(int) || ReadUnaligned<int>(body.data()) != 0) {
                        if (body.size() >= sizeof(int))
                            dumpError_ = ReadUnaligned<int>(body.data());
                        return DumpOutcome::kFailed;
                    }
                    break;
                case NLMSG_OVERRUN:
                    return DumpOutcome::kFailed;
                default:
                    if (!onMessage(header.nlmsg_type, body)) return DumpOutcome::kFailed;
                    break;
            }
        }
    }
}

// Each row parsed from RTM_NEWLINK gets its LinkKind appended to `kinds_` at the same position,
// which TypeRows relies on; other message types and unparsable ones are skipped without failing
// the dump.
NetlinkInterfaceTable::DumpOutcome NetlinkInterfaceTable::Dump(InterfaceSnapshot& rows) {
    const std::uint32_t sequence = ++sequence_;
    if (!SendRequest(sequence)) return DumpOutcome::kFailed;
    return ReadDump(sequence, [&](std::uint16_t type, std::span<const std::byte> body) {
        InterfaceRow row;
        LinkKind kind;
        if (type == RTM_NEWLINK && ParseLinkMessage(body, row, kind)) {
            rows.push_back(std::move(row));
            kinds_.push_back(kind);
        }
        return true;
    });
}

// Must run before the rows are sorted, while `rows` and `kinds_` still line up index for index.
void NetlinkInterfaceTable::TypeRows(InterfaceSnapshot& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        InterfaceRow& row = rows[i];
        ClassifyRow(row, kinds_[i].linkType, kinds_[i].flags, marks_.For(row.index, row.name));
        // Only PPP rows take their speed from sysfs.
        if (row.type == kIfTypePpp) row.speed = DialUpSpeed(row, kinds_[i]);
    }
    marks_.KeepOnly(rows);
}

// Reads <sysfsRoot>/<name>/speed only when the link differs from the last one read in index, name
// or flags; with one dial-up link up, later dumps reuse the cached value. `speedPath_` is reused
// as a buffer.
std::uint64_t NetlinkInterfaceTable::DialUpSpeed(const InterfaceRow& row, const LinkKind& kind) {
    if (lastSpeed_.index == row.index && lastSpeed_.flags == kind.flags &&
        lastSpeed_.name == row.name)
        return lastSpeed_.speed;
    speedPath_.assign(sysfsRoot_);
    speedPath_ += '/';
    speedPath_ += row.name;
    speedPath_ += "/speed";
    lastSpeed_ = {row.index, row.name, kind.flags, ReadLinkSpeed(AT_FDCWD, speedPath_.c_str())};
    return lastSpeed_.speed;
}

// The fast path needs no link event since the last look, a stored table, and counters for exactly
// its rows; otherwise a whole dump is taken. LinksUnchanged comes first, so it drains the event
// queue on every call.
InterfaceSnapshot NetlinkInterfaceTable::Snapshot() {
    if (LinksUnchanged() && knownValid_ && ReadCounters(known_)) return known_;
    // Cleared first so that a failed whole dump leaves no outdated table for the next call.
    knownValid_ = false;
    InterfaceSnapshot rows = WholeSnapshot();
    // Kept only when no link changed while it was taken.
    if (!rows.empty() && LinksUnchanged()) {
        known_ = rows;
        knownValid_ = true;
    }
    return rows;
}

// Opens `changes_` lazily, and the call that opens it returns false, since events before the bind
// were never heard. Afterwards it reads every queued event without blocking and returns true only
// if none came. A read error closes the socket, so the next call reopens it and again returns
// false.
bool NetlinkInterfaceTable::LinksUnchanged() {
    if (changes_ < 0) {
        changes_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        sockaddr_nl group{};
        group.nl_family = AF_NETLINK;
        group.nl_groups = RTMGRP_LINK;
        if (changes_ >= 0 &&
            ::bind(changes_, reinterpret_cast<const sockaddr*>(&group), sizeof group) != 0) {
            ::close(changes_);
            changes_ = -1;
        }
        return false;  // nothing was heard before now
    }
    bool unchanged = true;
    std::byte message[512];
    for (;;) {
        // Only whether anything came counts: MSG_TRUNC takes a longer message whole.
        const ssize_t got = ::recv(changes_, message, sizeof message, MSG_DONTWAIT | MSG_TRUNC);
        if (got > 0) {
            unchanged = false;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno == ENOBUFS) {
            unchanged = false;  // more changes than the queue held
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return unchanged;
        } else {
            ::close(changes_);
            changes_ = -1;
            return false;
        }
    }
}

// Fills the counters of `rows`, which must be sorted by index for the binary search. Returns false
// when the kernel refuses RTM_GETSTATS, the dump fails, a message names a link not in `rows`, or a
// row gets no counters; each case sends the caller to a whole dump.
bool NetlinkInterfaceTable::ReadCounters(InterfaceSnapshot& rows) {
    if (statsRefused_ || (socket_ < 0 && !Open())) return false;
    struct {
        nlmsghdr header;
        if_stats_msg stats;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETSTATS;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = ++sequence_;
    request.header.nlmsg_pid = portId_;
    request.stats.family = AF_UNSPEC;
    // Only the 64-bit link counters are asked for, which keeps each reply small.
    request.stats.filter_mask = IFLA_STATS_FILTER_BIT(IFLA_STATS_LINK_64);
    const auto failed = [this] {
        Close();  // whatever is left of this dump goes with the socket
        return false;
    };
    ssize_t sent = -1;
    do {
        sent = ::send(socket_, &request, sizeof request, 0);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(sizeof request)) return failed();

    std::size_t counted = 0;
    const DumpOutcome outcome = ReadDump(
        request.header.nlmsg_seq, [&](std::uint16_t type, std::span<const std::byte> body) {
            LinkCounters counters;
            if (type != RTM_NEWSTATS || !ParseStatsMessage(body, counters)) return false;
            const auto row =
                std::lower_bound(rows.begin(), rows.end(), counters.index,
                                 [](const InterfaceRow& r, int index) { return r.index < index; });
            if (row == rows.end() || row->index != counters.index) return false;
            row->inOctets = counters.received;
            row->outOctets = counters.sent;
            ++counted;
            return true;
        });
    if (outcome != DumpOutcome::kComplete) {
        // Only -EOPNOTSUPP turns this path off for the rest of the object's life; any other
        // failure is tried again at the next snapshot.
        statsRefused_ = dumpError_ == -EOPNOTSUPP;
        return failed();
    }
    // With three rows, three matching messages give true; if one link sends nothing, `counted` is
    // 2 and the stored table is dropped.
    return counted == rows.size();  // every row, and no link besides
}

// Makes up to three attempts: a truncated reply grows the buffer and reopens the socket, an
// interrupted dump is tried again, and a hard failure returns an empty table at once.
// `lastRowCount_` sizes the next table in advance.
InterfaceSnapshot NetlinkInterfaceTable::WholeSnapshot() {
    ++wholeDumps_;
    InterfaceSnapshot rows;
    rows.reserve(lastRowCount_);
    for (int attempt = 1; attempt <= kDumpAttempts; ++attempt) {
        if (socket_ < 0 && !Open()) return {};
        rows.clear();
        kinds_.clear();
        const DumpOutcome outcome = Dump(rows);
        if (outcome == DumpOutcome::kFailed) {
            Close();
            return {};
        }
        if (outcome == DumpOutcome::kTruncated) {
            // The rest of the lost dump goes with the socket; the next one has room.
            Close();
            continue;
        }
        // Links that changed during the last attempt still give a usable table.
        if (outcome == DumpOutcome::kComplete || attempt == kDumpAttempts) {
            TypeRows(rows);
            const auto byIndex = [](const InterfaceRow& a, const InterfaceRow& b) {
                return a.index < b.index;
            };
            // Sorted by index because ReadCounters looks rows up by a binary search on it.
            if (!std::is_sorted(rows.begin(), rows.end(), byIndex)) {
                std::sort(rows.begin(), rows.end(), byIndex);
            }
            lastRowCount_ = rows.size();
            return rows;
        }
    }
    return {};
}

}  // namespace kestrova
