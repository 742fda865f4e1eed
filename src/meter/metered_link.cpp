/*
 * Decides which rows of the interface table are paid for. JudgeLink gives each row a verdict,
 * IsPaid maps the verdict to paid or not, and PaidLinks keeps the paid rows in table order.
 * MainPaidLink picks among them the one link the windows show, and MeteredLink chains the two.
 * VerdictText gives the user-facing reason for a verdict.
 */
#include "meter/metered_link.h"

#include <algorithm>

#include "base/words.h"

namespace kestrova {

bool IsPaid(LinkVerdict verdict) {
    switch (verdict) {
        case LinkVerdict::Named:
        case LinkVerdict::DialUp:
        case LinkVerdict::MobileBroadband:
        case LinkVerdict::Metered:
            return true;
        case LinkVerdict::NotMetered:
        case LinkVerdict::Tunnel:
        case LinkVerdict::Loopback:
        case LinkVerdict::Unpaid:
        case LinkVerdict::OtherNamed:
            break;
    }
    // Reached for every unpaid verdict, and for a value outside the enum.
    return false;
}

std::string VerdictText(LinkVerdict verdict) {
    switch (verdict) {
        case LinkVerdict::Named:
            return Word("Links", "выбрано вручную, учитывается");
        case LinkVerdict::DialUp:
            return Word("Links", "коммутируемое (PPP), учитывается");
        case LinkVerdict::MobileBroadband:
            return Word("Links", "мобильный модем, учитывается");
        case LinkVerdict::Metered:
            return Word("Links", "лимитное в NetworkManager, учитывается");
        case LinkVerdict::NotMetered:
            return Word("Links", "безлимитное в NetworkManager, не учитывается");
        case LinkVerdict::Tunnel:
            return Word("Links", "VPN или туннель, не учитывается");
        case LinkVerdict::Unpaid:
            // A network card or Wi-Fi nobody marked metered, or NetworkManager not running.
            return Word("Links", "не PPP и не лимитное, не учитывается");
        case LinkVerdict::OtherNamed:
            return Word("Links", "выбрано другое, не учитывается");
        case LinkVerdict::Loopback:
            return Word("Links", "локальная петля, не учитывается");
    }
    // Only a value outside the enum gets here.
    return Word("Links", "не учитывается");
}

LinkVerdict JudgeLink(const InterfaceRow& row, const std::string& interfaceName,
                      const MeteredFlags* flags) {
    // A named link decides everything: with "ppp0" named, a row "eth0" is OtherNamed, while "ppp0"
    // is Named even if it is a tunnel or the loopback.
    if (!interfaceName.empty())
        return row.name == interfaceName ? LinkVerdict::Named : LinkVerdict::OtherNamed;
    // Loopback and tunnels are ruled out before the manager's flag is asked, so a tunnel it
    // reports metered stays unpaid.
    if (row.type == kIfTypeLoopback || row.linkClass == LinkClass::Loopback)
        return LinkVerdict::Loopback;
    if (row.linkClass == LinkClass::Tunnel) return LinkVerdict::Tunnel;
    if (row.linkClass == LinkClass::MobileBroadband) return LinkVerdict::MobileBroadband;
    // Dial-up is judged before the flag, so a "not metered" guess never unpays a PPP link.
    if (IsDialUpRow(row)) return LinkVerdict::DialUp;
    // With no flags object, or no answer for this row, the optional is empty and matches neither
    // test below; Unknown matches neither either, so both end as Unpaid.
    const std::optional<MeteredFlag> flag = flags ? flags->Of(row.name) : std::nullopt;
    if (flag == MeteredFlag::Yes || flag == MeteredFlag::GuessYes) return LinkVerdict::Metered;
    if (flag == MeteredFlag::No || flag == MeteredFlag::GuessNo) return LinkVerdict::NotMetered;
    return LinkVerdict::Unpaid;
}

std::vector<const InterfaceRow*> PaidLinks(const InterfaceSnapshot& rows,
                                           const std::string& interfaceName,
                                           const MeteredFlags* flags) {
    std::vector<const InterfaceRow*> paid;
    for (const InterfaceRow& row : rows) {
        // The pointers point into `rows` and stay valid only while that snapshot lives unchanged.
        if (IsPaid(JudgeLink(row, interfaceName, flags))) paid.push_back(&row);
    }
    return paid;
}

const InterfaceRow* MainPaidLink(const std::vector<const InterfaceRow*>& paid) {
    // Searching from the back finds the last dial-up row: for [ppp0, wwan0, ppp1, eth1] it is
    // ppp1; for [wwan0, eth1] none is dial-up, so eth1, the last, is shown.
    const auto dialUp = std::find_if(paid.rbegin(), paid.rend(),
                                     [](const InterfaceRow* row) { return IsDialUpRow(*row); });
    if (dialUp != paid.rend()) return *dialUp;
    return paid.empty() ? nullptr : paid.back();
}

const InterfaceRow* AutomaticDialUpLink(const InterfaceSnapshot& rows) {
    const std::optional<std::size_t> index = LastDialUpRow(rows);
    return index ? &rows[*index] : nullptr;
}

const InterfaceRow* MeteredLink(const InterfaceSnapshot& rows, const std::string& interfaceName,
                                const MeteredFlags* flags) {
    // The vector is a temporary, but the returned pointer points into `rows`, not into it.
    return MainPaidLink(PaidLinks(rows, interfaceName, flags));
}

}  // namespace kestrova
