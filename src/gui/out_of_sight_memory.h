#pragma once

class QWidget;

namespace kestrova {

// A window that goes out of sight (minimised, or hidden in the tray) may stay so all day: what
// only its painting needs goes back to the system meanwhile. The cached pixmaps of the style
// and the freed heap are given back, and the window's back buffer shrinks to nothing.
void ReleasePaintingMemory(QWidget* window);
// Back in sight: the back buffer takes the window's size again and the whole window is painted.
void RestorePaintingMemory(QWidget* window);

}  // namespace kestrova
