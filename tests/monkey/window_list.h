#pragma once
// The program's windows and controls as a person sees them, in an order that does not depend on
// where Qt keeps them in memory, so that a fraction picks the same one in every run.
#include <QList>
#include <QString>

class QWidget;

// Visible top-level windows of the program (menus included, tool tips not), the active one first.
QList<QWidget*> ProgramWindows();
// Every visible widget inside a window, parents before children, in creation order.
QList<QWidget*> VisibleWidgets(QWidget* window);
// A name for logs: the object name, else the class, with the window's title.
QString Describe(const QWidget* widget);
// Picks one of `count` items with a fraction of 0 to 9999.
inline int Pick(int fraction, int count) { return count <= 0 ? -1 : int((long long)fraction * count / 10000); }
