#pragma once
// What the invariants read from the program: a still picture of everything a person can see (to
// compare across an idle pause), the controls against the texts the image gives, and where the
// keys are.
#include <QString>
#include <QStringList>
#include <optional>

// Every window, every text, check mark, selection and grid cell shown, the image and the changed
// mark, one entry each.
QStringList StillPicture();
// The first entry that differs, as "before -> after".
QString FirstDifference(const QStringList& before, const QStringList& after);
// A control of the editor that does not show what the image holds (grid cells, timer fields, scan
// lists), or nothing.
std::optional<QString> DisplayMismatch();
// The keys on a hidden or disabled control, on another window than the active one, or nowhere
// in a window that has controls to take them.
std::optional<QString> FocusProblem();
// The cell editor is shown with the text of the cell it lies over (nothing typed yet).
bool CellEditorUntouched();
bool CellEditorShown();
