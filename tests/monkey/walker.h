#pragma once
// One walk: the program started in a sandbox, a list of actions delivered to it as real events,
// and the invariants checked after every action and after idle pauses. The walk stops at the
// first broken invariant.
#include "actions.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct Failure {
    int action = 0;     // 1-based number of the action after which it was seen
    QString invariant;  // "I1" .. "I8"
    QString message;
};

struct WalkResult {
    std::optional<Failure> failure;
    int performed = 0;
    int sessions = 0; // program starts (a close request that ends the program starts it again)
    QStringList log;  // one line per action performed
    QMap<QString, int> ignored; // breaks of the invariants the walk was told to pass over
};

// Runs the actions in order; `verbose` prints each action as it is performed. Breaks of the
// `ignored` invariants are counted and the walk goes on (to look past a fault already known).
WalkResult RunWalk(const std::vector<Action>& actions, bool verbose = false, const QStringList& ignored = {});

// Whether walks run on a real desktop (xcb under Xvfb with openbox, input through the X server)
// rather than offscreen; set once before the first walk.
void SetDesktopMode(bool desktop);
bool DesktopMode();

// Called by the application when an exception reaches the event loop, and by the message
// handler for a run-time error a handler let out: the walk fails with I1 after this action.
void NoteEscapedError(const QString& what);
// The last actions performed, for a crash report.
QStringList RecentActions();
