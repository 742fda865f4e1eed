/*
 * Turns the body of one routing netlink message into what a snapshot needs: ParseLinkMessage reads
 * an RTM_NEWLINK body into a row and its link kind, and ParseStatsMessage reads an RTM_NEWSTATS
 * body into a link's index and byte counters. Both copy the fixed header out, then walk the rtattr
 * list in steps rounded up by RTA_ALIGN, rejecting the message when an attribute's length is
 * shorter than its own header or runs past the body. ReadCounters takes the two byte counters out
 * of a statistics struct at its rx_bytes and tx_bytes offsets once the payload is long enough.
 */
#include "platform/netlink_link_message.h"

#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/link_fields.h"

namespace kestrova {
namespace {

// The attributes begin after the ifinfomsg header rounded up to netlink's 4-byte alignment.
constexpr std::size_t kLinkHeaderLength = NLMSG_ALIGN(sizeof(ifinfomsg));
constexpr std::size_t kAttributeHeaderLength = RTA_LENGTH(0);

constexpr std::size_t AttributeAlign(std::size_t length) {
    return RTA_ALIGN(length);
}

struct ByteCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

// The byte counters at `rxOffset` and `txOffset` of a statistics attribute made of `Counter`s;
// nothing when the attribute is too short for them (a kernel's structs only ever grow).
template <typename Counter>
bool ReadCounters(std::span<const std::byte> payload, std::size_t rxOffset, std::size_t txOffset,
                  ByteCounters& counters) {
    // The larger offset plus one counter must fit: in rtnl_link_stats64, tx_bytes sits at offset
    // 24, so the payload needs at least 32 bytes.
    if (payload.size() < std::max(rxOffset, txOffset) + sizeof(Counter)) return false;
    counters.received = ReadUnaligned<Counter>(payload.data() + rxOffset);
    counters.sent = ReadUnaligned<Counter>(payload.data() + txOffset);
    return true;
}

}  // namespace

bool ParseLinkMessage(std::span<const std::byte> body, InterfaceRow& row, LinkKind& kind) {
    if (body.size() < kLinkHeaderLength) return false;
    const auto info = ReadUnaligned<ifinfomsg>(body.data());
    // The kernel numbers links from 1, so an index of 0 or less makes no row.
    if (info.ifi_index <= 0) return false;

    std::string_view name;
    bool have64 = false;
    bool have32 = false;
    ByteCounters counters64;
    ByteCounters counters32;
    std::size_t offset = kLinkHeaderLength;
    // offset never passes body.size(), so the subtraction cannot wrap; trailing bytes shorter than
    // an attribute header are ignored.
    while (body.size() - offset >= kAttributeHeaderLength) {
        const auto attribute = ReadUnaligned<rtattr>(body.data() + offset);
        // A length below the header size would round to a step of 0 and never end the walk; one
        // beyond the rest of the body would read outside it.
        if (attribute.rta_len < kAttributeHeaderLength ||
            attribute.rta_len > body.size() - offset) {
            return false;
        }
        const auto payload = body.subspan(offset + kAttributeHeaderLength,
                                          attribute.rta_len - kAttributeHeaderLength);
        // NLA_TYPE_MASK strips the nested and byte-order flag bits, so a flagged attribute still
        // matches its type.
        switch (attribute.rta_type & NLA_TYPE_MASK) {
            case IFLA_IFNAME: {
                const auto* text = reinterpret_cast<const char*>(payload.data());
                // The name ends at its first NUL or at the payload's end, whichever comes first,
                // so an unterminated name stays inside the attribute.
                name = std::string_view(text, ::strnlen(text, payload.size()));
                break;
            }
            case IFLA_STATS64:
                have64 =
                    ReadCounters<std::uint64_t>(payload, offsetof(rtnl_link_stats64, rx_bytes),
                                                offsetof(rtnl_link_stats64, tx_bytes), counters64);
                break;
            case IFLA_STATS:
                // 32-bit counters wrap at 4 GiB: only for a kernel that sends no others.
                have32 =
                    ReadCounters<std::uint32_t>(payload, offsetof(rtnl_link_stats, rx_bytes),
                                                offsetof(rtnl_link_stats, tx_bytes), counters32);
                break;
            default:
                break;
        }
        // The step is rounded up to 4 bytes; clamping it to the body's size lets the last
        // attribute's padding be missing without the offset passing the end.
        offset = std::min(body.size(), offset + AttributeAlign(attribute.rta_len));
    }
    // A repeated IFLA_IFNAME leaves the last name seen; a message without a name or without either
    // set of counters makes no row.
    if (name.empty() || (!have64 && !have32)) return false;

    const ByteCounters& counters = have64 ? counters64 : counters32;
    row.index = info.ifi_index;
    row.name.assign(name);
    kind.linkType = info.ifi_type;
    kind.flags = info.ifi_flags;
    ClassifyRow(row, kind.linkType, kind.flags, LinkMarks{});
    row.inOctets = counters.received;
    row.outOctets = counters.sent;
    row.speed = 0;
    return true;
}

bool ParseStatsMessage(std::span<const std::byte> body, LinkCounters& counters) {
    constexpr std::size_t kStatsHeaderLength = NLMSG_ALIGN(sizeof(if_stats_msg));
    if (body.size() < kStatsHeaderLength) return false;
    const auto header = ReadUnaligned<if_stats_msg>(body.data());
    // An if_stats_msg with ifindex 0 names no link.
    if (header.ifindex == 0) return false;
    std::size_t offset = kStatsHeaderLength;
    while (body.size() - offset >= kAttributeHeaderLength) {
        const auto attribute = ReadUnaligned<rtattr>(body.data() + offset);
        if (attribute.rta_len < kAttributeHeaderLength || attribute.rta_len > body.size() - offset)
            return false;
        const auto payload = body.subspan(offset + kAttributeHeaderLength,
                                          attribute.rta_len - kAttributeHeaderLength);
        ByteCounters bytes;
        // The first IFLA_STATS_LINK_64 long enough for both byte counters gives the result; other
        // attributes, and a too-short one, are stepped over.
        if ((attribute.rta_type & NLA_TYPE_MASK) == IFLA_STATS_LINK_64 &&
            ReadCounters<std::uint64_t>(payload, offsetof(rtnl_link_stats64, rx_bytes),
                                        offsetof(rtnl_link_stats64, tx_bytes), bytes)) {
            counters.index = static_cast<int>(header.ifindex);
            counters.received = bytes.received;
            counters.sent = bytes.sent;
            return true;
        }
        offset = std::min(body.size(), offset + AttributeAlign(attribute.rta_len));
    }
    return false;
}

}  // namespace kestrova
