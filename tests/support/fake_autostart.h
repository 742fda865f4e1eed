#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/autostart.h"

namespace kestrova::testing {

// An autostart entry that is on or off as the test says, recording every change asked for.
class FakeAutostart : public Autostart {
public:
    bool on = false;
    std::optional<std::string> refusal;  // the sentence Set gives back, when set
    std::vector<bool> sets;

    bool IsOn() const override { return on; }
    std::optional<std::string> Set(bool value) override {
        sets.push_back(value);
        if (refusal) return refusal;
        on = value;
        return std::nullopt;
    }
};

}  // namespace kestrova::testing
