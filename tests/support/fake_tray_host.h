#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "notification/tray_host.h"

namespace kestrova::testing {

// An icon that records what it was told to show; with `animatesItself`, it takes the
// animation on as an X11 icon does, and records each on and off.
class FakeTrayIcon : public TrayIcon {
public:
    FakeTrayIcon(TrayIconEvents told, int& alive, bool animatesItself)
        : events(std::move(told)), animatesItself_(animatesItself), alive_(alive) {
        ++alive_;
    }
    ~FakeTrayIcon() override { --alive_; }

    void ShowFrame(int frame) override { frames.push_back(frame); }
    bool Animate(bool on) override {
        if (animatesItself_) animations.push_back(on);
        return animatesItself_;
    }
    void SetToolTip(const std::string& text) override { toolTip = text; }
    std::string ToolTip() const override { return toolTip; }
    void ShowBalloon(const std::string& title, const std::string& text, int ms) override {
        balloons.push_back(title + "|" + text + "|" + std::to_string(ms));
    }

    TrayIconEvents events;
    std::vector<int> frames;
    std::vector<bool> animations;
    std::string toolTip;
    std::vector<std::string> balloons;

private:
    bool animatesItself_;
    int& alive_;
};

// A notification area that comes and goes when the test says so.
class FakeTrayHost : public TrayHost {
public:
    explicit FakeTrayHost(Kind kind = Kind::None) : kind_(kind) {
        if (kind != Kind::None) arrivals_ = 1;
    }

    Kind Current() const override { return kind_; }
    int Arrivals() const override { return arrivals_; }
    void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
    std::unique_ptr<TrayIcon> MakeIcon(TrayIconEvents events) override {
        if (kind_ == Kind::None) return nullptr;
        return std::make_unique<FakeTrayIcon>(std::move(events), alive,
                                              kind_ == Kind::XEmbed && iconsAnimateThemselves);
    }

    // A host of `kind` appears (a new one also when one was there), or, with None, goes.
    void Become(Kind kind) {
        kind_ = kind;
        if (kind != Kind::None) ++arrivals_;
        if (changed_) changed_();
    }

    int alive = 0;                        // icons made and not yet dropped
    bool iconsAnimateThemselves = false;  // X11 icons take the animation on, as the real ones

private:
    Kind kind_;
    int arrivals_ = 0;
    std::function<void()> changed_;
};

}  // namespace kestrova::testing
