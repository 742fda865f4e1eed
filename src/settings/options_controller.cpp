#include "settings/options_controller.h"

#include "base/program_flags.h"

namespace kestrova {

void OptionsController::PrefButClick() {
    // The options dialog comes with its own window (it sets PrefShow while open); until then
    // the command does nothing.
}

void OptionsController::N2Click() {
    // Opens the dialog on the floating window's page once the dialog exists.
}

}  // namespace kestrova
