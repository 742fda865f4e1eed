#pragma once

#include <functional>
#include <utility>

#include "notification/tray_host.h"

namespace kestrova::testing {

// A notification area that comes and goes when the test says so.
class FakeTrayHost : public TrayHost {
public:
    explicit FakeTrayHost(Kind kind = Kind::None) : kind_(kind) {
        if (kind != Kind::None) arrivals_ = 1;
    }

    Kind Current() const override { return kind_; }
    int Arrivals() const override { return arrivals_; }
    void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }

    // A host of `kind` appears (a new one also when one was there), or, with None, goes.
    void Become(Kind kind) {
        kind_ = kind;
        if (kind != Kind::None) ++arrivals_;
        if (changed_) changed_();
    }

private:
    Kind kind_;
    int arrivals_ = 0;
    std::function<void()> changed_;
};

}  // namespace kestrova::testing
