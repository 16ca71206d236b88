#pragma once
// One function for every message box. Tests script the answers and read back every box shown.
#include <QList>
#include <QString>

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title of a box shown without one of its own.
extern const QString AppTitle;

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
// A real message box is up (the controls beneath it keep their focus meanwhile).
bool MessageBoxShowing();

// While held, a box with only an OK button (its answer is known) is kept instead of shown, and
// shown when the hold ends: a transfer holds them while the radio waits on its next bytes, so no
// box stops the link. Holds nest; the last End shows the kept boxes in order.
namespace MsgBoxHold {
void Begin();
void End();
}

struct ShownMessage {
    QString prompt;
    int buttons = 0;
    QString title;
};

// Test scripting: while active no box is shown; each MsgBox is recorded and answered by the next
// scripted answer, or by its default button when none is left. Record() instead shows the boxes
// for real (answered by input) and records each one shown.
namespace MsgBoxScript {
void Start();
void Record();
void Stop();
void Answer(int result);
const QList<ShownMessage>& Shown();
void ClearShown();
bool Active();
}
