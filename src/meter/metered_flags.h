#pragma once

#include <optional>
#include <string>

namespace kestrova {

// What the system's network manager says of a link's cost, numbered as NetworkManager's
// `Device.Metered` is.
enum class MeteredFlag { Unknown = 0, Yes = 1, No = 2, GuessYes = 3, GuessNo = 4 };

// The network manager's word on each link, learnt from its own announcements: asking is a
// look-up in what is known already, never a question to the manager, so the meter may ask
// every second.
class MeteredFlags {
public:
    virtual ~MeteredFlags() = default;
    // The flag of the link named `interfaceName`; none when no manager runs or it does not
    // manage that link.
    virtual std::optional<MeteredFlag> Of(const std::string& interfaceName) const = 0;
};

}  // namespace kestrova
