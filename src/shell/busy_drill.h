#pragma once

class QObject;

namespace kestrova {

// For the end-to-end tests of the tick: with KESTROVA_BUSY_DRILL set to a number of seconds,
// that long after the start the window thread is kept busy as a misbehaving handler would keep
// it: events always ready, one after the other, for four seconds, then one handler that blocks
// for three. Without the variable nothing is armed. Called on the window thread.
void ArmBusyDrill(QObject* context);

}  // namespace kestrova
