#pragma once

#include <optional>
#include <string>

namespace kestrova {

// The desktop's entry that starts this program when the user logs in.
class Autostart {
public:
    virtual ~Autostart() = default;

    // The entry is ours, switched on, and starts this program. Creates nothing.
    virtual bool IsOn() const = 0;
    // Switches it on (written only when it differs) or off (removed only when it starts this
    // program; another program's entry stays). A sentence for the user when the system
    // refused, naming the folder.
    virtual std::optional<std::string> Set(bool on) = 0;
};

}  // namespace kestrova
