#pragma once

#include <QPixmap>

namespace kestrova {

// The about window's pictures, drawn in code.

// The banner: the program's name on a band, 200 × 40, transparent around it.
QPixmap AboutBanner();

// The animation: a turning globe over a ticking meter, 121 × 137, its top left clear for the
// version labels; frame runs on and wraps.
inline constexpr int kAboutFrameCount = 70;
QPixmap AboutAnimationFrame(int frame);

}  // namespace kestrova
