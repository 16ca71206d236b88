#pragma once
// The program's own icon, drawn for it: a hand-held radio on a blue tile. The same drawing ships
// as ostrelo-cps.svg beside the program for the desktop entry and the .cpg file type.
#include <QIcon>
#include <QPixmap>

QIcon ProgramIcon();
// The icon as a logo `size` pixels square on a screen of `devicePixelRatio`: drawn in the
// screen's own pixels, so it is as sharp at 2x as at 1x.
QPixmap ProgramLogo(int size, qreal devicePixelRatio);
