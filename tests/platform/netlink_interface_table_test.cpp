/*
 * Tests netlink parsing on hand-built byte bodies, then compares a live NetlinkInterfaceTable
 * snapshot with SysfsInterfaceTable's. LinkMessage lays out an RTM_NEWLINK body, and Parse wraps
 * ParseLinkMessage so that a refused body becomes an empty optional. StatsBody builds RTM_NEWSTATS
 * bodies for ParseStatsMessage. Malformed inputs come from overriding an attribute's declared
 * length field, while the bytes themselves stay well formed.
 */
#include "platform/netlink_interface_table.h"

#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/netlink_link_message.h"
#include "platform/sysfs_interface_table.h"

namespace kestrova {
namespace {

// The body of an RTM_NEWLINK message as the kernel lays it out: ifinfomsg, then attributes.
class LinkMessage {
public:
    // The defaults give an up broadcast link, which the first test expects to be typed
    // kIfTypeOther. The fixed ifinfomsg header always comes first, and attributes are appended
    // after it.
    explicit LinkMessage(int index, unsigned short linkType = 1,
                         unsigned flags = IFF_UP | IFF_BROADCAST) {
        ifinfomsg info{};
        info.ifi_family = AF_UNSPEC;
        info.ifi_index = index;
        info.ifi_type = linkType;
        info.ifi_flags = flags;
        Append(&info, sizeof info);
    }

    // The name attribute carries its terminating NUL, hence size plus one. Copying into a
    // std::string supplies that NUL, which a string_view need not have.
    LinkMessage& Name(std::string_view name) {
        std::string text(name);
        return Attribute(IFLA_IFNAME, text.c_str(), text.size() + 1);
    }
    // Only the byte counters are set; every other field of the stats block stays zero.
    LinkMessage& Stats64(std::uint64_t received, std::uint64_t sent) {
        rtnl_link_stats64 stats{};
        stats.rx_bytes = received;
        stats.tx_bytes = sent;
        return Attribute(IFLA_STATS64, &stats, sizeof stats);
    }
    LinkMessage& Stats32(std::uint32_t received, std::uint32_t sent) {
        rtnl_link_stats stats{};
        stats.rx_bytes = received;
        stats.tx_bytes = sent;
        return Attribute(IFLA_STATS, &stats, sizeof stats);
    }
    // `declared` overrides the attribute's length field, to make malformed messages.
    LinkMessage& Attribute(unsigned short type, const void* data, std::size_t length,
                           std::optional<std::size_t> declared = std::nullopt) {
        rtattr header{};
        header.rta_type = type;
        // With no override, rta_len is the header size plus the payload, without padding. A
        // declared value past the message end, or below the header size, makes the malformed
        // cases.
        header.rta_len = static_cast<unsigned short>(declared.value_or(RTA_LENGTH(length)));
        Append(&header, sizeof header);
        Append(data, length);
        return *this;
    }

    std::span<const std::byte> Body() const { return bytes_; }

private:
    // Pads to RTA_ALIGN after every piece, so each attribute header starts aligned, with zeroed
    // padding. Example: the 4-byte header of Name("eth0") plus its 5 data bytes gives 9 bytes,
    // padded to 12.
    void Append(const void* data, std::size_t length) {
        const auto* from = static_cast<const std::byte*>(data);
        bytes_.insert(bytes_.end(), from, from + length);
        bytes_.resize(RTA_ALIGN(bytes_.size()));
    }
    std::vector<std::byte> bytes_;
};

// The link kind is copied out only when a pointer is given, and only on success.
std::optional<InterfaceRow> Parse(const LinkMessage& message, LinkKind* kind = nullptr) {
    InterfaceRow row;
    LinkKind parsed;
    if (!ParseLinkMessage(message.Body(), row, parsed)) return std::nullopt;
    if (kind != nullptr) *kind = parsed;
    return row;
}

// IFLA_STATS comes before IFLA_STATS64 here, yet the 64-bit counters must win. The uint64 maximum
// shows outOctets is not narrowed. Speed stays 0 on a row that is not dial-up.
TEST(NetlinkLinkMessage, TakesIndexNameAndSixtyFourBitCountersFirst) {
    const auto row = Parse(LinkMessage(7).Stats32(11, 22).Name("wwan0").Stats64(
        5'000'000'000u, 18'446'744'073'709'551'615u));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->index, 7);
    EXPECT_EQ(row->name, "wwan0");
    EXPECT_EQ(row->type, kIfTypeOther);
    EXPECT_EQ(row->inOctets, 5'000'000'000u);
    EXPECT_EQ(row->outOctets, 18'446'744'073'709'551'615u);
    EXPECT_EQ(row->speed, 0u);

    // Without IFLA_STATS64 (or with one too short to hold the byte counters), IFLA_STATS.
    const std::uint64_t tooShort[2] = {1, 2};
    // Two bodies, one with IFLA_STATS alone and one with a 16-byte IFLA_STATS64 after it, must
    // both fall back to the 32-bit values. 4294967295 checks that the 32-bit maximum is carried
    // whole.
    for (auto message : {LinkMessage(3).Name("eth0").Stats32(4'294'967'295u, 1234),
                         LinkMessage(3)
                             .Name("eth0")
                             .Stats32(4'294'967'295u, 1234)
                             .Attribute(IFLA_STATS64, tooShort, sizeof tooShort)}) {
        const auto fallback = Parse(message);
        ASSERT_TRUE(fallback);
        EXPECT_EQ(fallback->inOctets, 4'294'967'295u);
        EXPECT_EQ(fallback->outOctets, 1234u);
    }
}

// The link type and flags go out for the caller to type the row with the link's sysfs marks;
// until then the row is typed from them alone.
TEST(NetlinkLinkMessage, GivesLinkTypeAndFlags) {
    struct Case {
        const char* name;
        unsigned short linkType;
        unsigned flags;
        int expected;
    };
    // No sysfs marks are read here, so the type comes from link type and flags alone. In the wwan0
    // row, the point-to-point flag on a non-PPP link type still gives kIfTypePpp.
    const Case cases[] = {
        {"ppp0", 512, IFF_UP | IFF_NOARP, kIfTypePpp},
        {"wwan0", 65534, IFF_UP | IFF_POINTOPOINT, kIfTypePpp},
        {"eth0", 1, IFF_UP | IFF_BROADCAST, kIfTypeOther},
        {"lo", 772, IFF_UP | IFF_LOOPBACK, kIfTypeLoopback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkKind kind;
        const auto row =
            Parse(LinkMessage(2, c.linkType, c.flags).Name(c.name).Stats64(1, 2), &kind);
        ASSERT_TRUE(row);
        EXPECT_EQ(kind.linkType, c.linkType);
        EXPECT_EQ(kind.flags, c.flags);
        EXPECT_EQ(row->type, c.expected);
    }
}

TEST(NetlinkLinkMessage, IncompleteOrMalformedMessagesGiveNoRow) {
    const char name[] = "eth0";
    const std::uint64_t counters[4] = {};
    struct Case {
        const char* what;
        LinkMessage message;
    };
    // Each case lacks exactly one required part: counters, a non-empty name, a non-zero index, or
    // an attribute length that fits between its own header and the message end.
    const Case cases[] = {
        {"no counters", LinkMessage(2).Name("eth0")},
        {"no name", LinkMessage(2).Stats64(1, 2)},
        {"empty name", LinkMessage(2).Name("").Stats64(1, 2)},
        {"index 0", LinkMessage(0).Name("eth0").Stats64(1, 2)},
        {"attribute longer than the message",
         LinkMessage(2).Name("eth0").Attribute(IFLA_STATS64, counters, sizeof counters, 200)},
        {"attribute shorter than its header",
         LinkMessage(2).Stats64(1, 2).Attribute(IFLA_IFNAME, name, sizeof name, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Parse(c.message));
    }
    InterfaceRow row;
    LinkKind kind;
    // Eight zero bytes are fewer than an ifinfomsg, so the parser must refuse before reading any
    // header field.
    const std::byte shortBody[8] = {};
    EXPECT_FALSE(ParseLinkMessage(shortBody, row, kind)) << "body shorter than ifinfomsg";
}

// An RTM_NEWSTATS body: if_stats_msg, then IFLA_STATS_LINK_64 unless `withStats` is false;
// `declared` overrides the attribute's length field.
std::vector<std::byte> StatsBody(int index, bool withStats = true,
                                 std::optional<std::size_t> declared = std::nullopt) {
    // if_stats_msg is padded to NLMSG_ALIGN, and the attribute starts right after the padding.
    // RTA_LENGTH(0) is the aligned header size, which is where the stats begin inside the
    // attribute.
    std::vector<std::byte> bytes(NLMSG_ALIGN(sizeof(if_stats_msg)));
    if_stats_msg header{};
    header.ifindex = static_cast<std::uint32_t>(index);
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!withStats) return bytes;
    rtnl_link_stats64 stats{};
    // A received count above 32 bits checks that the counters stay 64-bit.
    stats.rx_bytes = 5000000000ULL;
    stats.tx_bytes = 7;
    rtattr attribute{};
    attribute.rta_type = IFLA_STATS_LINK_64;
    attribute.rta_len = static_cast<unsigned short>(declared.value_or(RTA_LENGTH(sizeof stats)));
    const std::size_t at = bytes.size();
    // The space is sized from the real stats length, so an override changes only the rta_len field
    // and never the bytes present.
    bytes.resize(at + RTA_LENGTH(sizeof stats));
    std::memcpy(bytes.data() + at, &attribute, sizeof attribute);
    std::memcpy(bytes.data() + at + RTA_LENGTH(0), &stats, sizeof stats);
    return bytes;
}

TEST(NetlinkStatsMessage, TakesIndexAndSixtyFourBitCountersOrNothing) {
    LinkCounters counters;
    ASSERT_TRUE(ParseStatsMessage(StatsBody(3), counters));
    EXPECT_EQ(counters.index, 3);
    EXPECT_EQ(counters.received, 5000000000ULL);
    EXPECT_EQ(counters.sent, 7u);
    EXPECT_FALSE(ParseStatsMessage(StatsBody(3, false), counters)) << "no counters";
    EXPECT_FALSE(ParseStatsMessage(StatsBody(0), counters)) << "no index";
    // 4096 declares far more than the body holds. first(8) keeps less than the padded if_stats_msg
    // header, so no attribute can follow.
    EXPECT_FALSE(ParseStatsMessage(StatsBody(3, true, 4096), counters)) << "past the end";
    const auto body = StatsBody(3);
    EXPECT_FALSE(ParseStatsMessage(std::span(body).first(8), counters)) << "cut short";
}

// The same links as sysfs shows, with counters read after it; once from a fresh socket and
// once from the kept one. A start buffer smaller than one link's message makes the first
// reply truncated and the dump come in several parts.
TEST(NetlinkInterfaceTable, MachineTableMatchesSysfs) {
    for (const std::size_t startBuffer :
         {NetlinkInterfaceTable::kDefaultReceiveBuffer, std::size_t{256}}) {
        SCOPED_TRACE("start buffer " + std::to_string(startBuffer));
        NetlinkInterfaceTable netlink("/sys/class/net", startBuffer);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // sysfs is read first and netlink after it, so the octet counters can only have grown;
            // hence GE for those and EQ elsewhere. The rows are compared by position, so both
            // tables must list the links in the same order.
            const auto before = SysfsInterfaceTable().Snapshot();
            const auto rows = netlink.Snapshot();
            ASSERT_FALSE(before.empty()) << "sysfs shows no interfaces";
            ASSERT_EQ(rows.size(), before.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(before[i].name);
                EXPECT_EQ(rows[i].index, before[i].index);
                EXPECT_EQ(rows[i].name, before[i].name);
                EXPECT_EQ(rows[i].type, before[i].type);
                EXPECT_GE(rows[i].inOctets, before[i].inOctets);
                EXPECT_GE(rows[i].outOctets, before[i].outOctets);
                // Only the dial-up row's speed is shown, so only that one is read.
                EXPECT_EQ(rows[i].speed, rows[i].type == kIfTypePpp ? before[i].speed : 0u);
            }
        }
    }
}

}  // namespace
}  // namespace kestrova
