#pragma once
// The program's own icon, drawn for it: a hand-held radio on a blue tile. The same drawing ships
// as ostrelo-cps.svg beside the program for the desktop entry and the .cpg file type.
#include <QIcon>

QIcon ProgramIcon();
