#pragma once

#include <string>
#include <vector>

#include "notification/window_placer.h"

namespace kestrova::testing {

// A desktop that takes no position from the program (sway): records each placement asked for,
// as "title x,y".
class FakeWindowPlacer : public WindowPlacer {
public:
    bool Needed() const override { return needed; }
    void Place(const std::string& title, int x, int y) override {
        placed.push_back(title + " " + std::to_string(x) + "," + std::to_string(y));
    }

    bool needed = true;
    std::vector<std::string> placed;
};

}  // namespace kestrova::testing
