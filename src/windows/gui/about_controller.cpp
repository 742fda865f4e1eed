/*
 * On each about command, a new dialog over the window runs modally until it closes.
 */
#include "windows/gui/about_controller.h"

#include "gui/fade_in.h"
#include "windows/gui/show_about.h"

namespace kestrova {

void AboutController::HelpButClick() {
    TShowAbout about(launcher_, &window_);
    FadeIn(&about, TShowAbout::kOpacity);
    about.exec();
}

}  // namespace kestrova
