#pragma once
// The walk itself, shared by the files that perform its actions (walk_input.cpp), check its
// invariants (walk_checks.cpp) and run it (walker.cpp).
#include "actions.h"
#include "entry_oracle.h"
#include "input_driver.h"
#include "walker.h"

#include "support/program_sandbox.h"

#include "codeplug/codeplug_image.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class frmMain;

namespace monkey {
// Errors that reached the event loop since the last check (I1), and the last actions performed.
QStringList& EscapedErrors();
std::deque<QString>& RecentLines();

// How long a person looks at a box that came up under a held button before doing anything.
constexpr int BoxReadingMs = 400;
// How long a button clicked by its access key stays down before it clicks.
constexpr int AnimatedClickMs = 100;
// The time between an Enter and one more a person presses to be sure.
constexpr int SecondEnterMs = 150;
// How long the keys are watched after a window comes back before they are judged.
constexpr int KeysSettleMs = 300;
// The time between the two presses of a double-click.
constexpr int DoubleClickGapMs = 120;
// Tab presses beyond the window's tab stops a walk round a page may take to be back where it started.
constexpr int TabWalkLimit = 10;

// A window that opened over `owner` while the keys were on `focus` there, and the image then:
// when it closes having changed nothing, the keys must be back on `focus`.
struct OpenedWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
    CodeplugBytes image;
    QString title;
    std::size_t radioSent = 0; // what the radio had sent when the window opened
    QString text; // a message box's text
    // The person did something after it closed, before it was judged: where the keys went is
    // that input's doing.
    bool actedAfterClose = false;
    bool secondPressElsewhere = false; // closed by a double-click's first press
    int closedAfter = -1; // the actions started when it was seen closed inside another action
    bool codeplugPassword = false; // the locked codeplug's prompt: the right answer unlocks the editor
    bool changedMark = false;      // the codeplug was marked changed when it came up
};

// A grid entry committed by a key: the cell typed into, where that key sends the cursor, and the
// grid's row count then (a commit that changes it moves the rows under the cursor).
struct GridLanding {
    int row, col;
    int toRow, toCol;
    int rows;
    QString key;
};

// How often a running action is looked at: once a modal window of its own is up, the next action
// is performed inside that window's loop.
constexpr int NestedActionMs = 40;

// The radio's image before any write: byte 0 differs from every codeplug's, so the first frame a
// write sends changes it.
radio_sim::Image FreshRadio();
// The bytes of the password a radio keeps from the last codeplug written whole.
std::vector<int> PasswordBytes();

class Walk {
public:
    Walk(bool verbose, const QStringList& ignored);
    WalkResult Run(const std::vector<Action>& actions);

private:
    // Delivering actions.
    void Perform(const Action& action);
    void Key(int key, char16_t text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const QString& text);
    QWidget* KeyTarget() const;
    bool Locate(const Action& action, QPointer<QWidget>& target, QPoint& local);
    void Pointer(const Action& action);
    bool Reachable(QPoint global) const;
    void ClickAt(QPoint global, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPointer<QWidget> target, QPoint global, QPoint second);
    std::pair<QPoint, QPoint> DoubleClickPoints(const Action& action, QPoint global);
    void Wheel(const Action& action);
    void AltKey(const Action& action);
    void Entry(const Action& action);
    void ShowPageOf(frmMain& editor, QWidget* control);
    void StepTimerPastEdge(int timer, bool up);
    void AnswerBox(const Action& action);
    void Geometry(const Action& action);
    void Away(const Action& action);
    void CloseRequest(QWidget* window);
    // I5 for a window brought back (minimised and restored, or back from another application):
    // the keys are back on `focus`, which had them before.
    void CheckKeysBack(const QPointer<QWidget>& focus);
    // I5 once a prompt answered by Enter has gone and the window it came up over is active again.
    void CheckKeysAfterPrompt(const OpenedWindow& prompt);
    void TabWalk(const Action& action);
    void AnswerFor(const Action& action);
    void ScheduleCancel(const Action& action);

    // Checking.
    void Fail(const QString& invariant, const QString& message);
    void CheckAfter(const Action& action, const QStringList& prompts);
    void IdleCheck(int ms, const QString& why);
    bool IsNavigation(const Action& action) const;
    void TrackWindows(const Action& action);
    void NoteInputAfterClose();

    bool verbose_;
    QStringList ignored_;
    std::unique_ptr<ProgramSandbox> sandbox_;
    WalkResult result_;
    int index_ = 0;

    std::unique_ptr<InputDriver> input_;
    // The left button held by a Press, until a Release or a window that takes it; where the
    // pointer is.
    QPointer<QWidget> held_;
    QPoint pointer_;
    QStringList spanPrompts_;
    bool typed_ = false; // text typed since the keys last moved
    std::vector<OpenedWindow> opened_;
    // The record of a window the walk tracks as opened, or none.
    const OpenedWindow* OpenedRecord(const QWidget* window) const;
    // The control that last took the keys, as the program's handlers see them: a menu bar or a
    // popup only borrows them.
    QPointer<QWidget> handlersKeys_;
    // The control each window last gave the keys to (a menu that opens takes none).
    QHash<QWidget*, QPointer<QWidget>> lastFocus_;
    // Notes where the active window has the keys (not while a menu is open).
    void NoteFocus();
    // A box shown so far says a write did not complete: the next check counts the write as told.
    void NoteWriteTold();
    // A write that left the radio with part of a codeplug, not yet told.
    bool partialWriteUntold_ = false;
    // The radio between transfers: a fresh one, with the password of the last codeplug written
    // whole (a radio with a password asks for it before the next write).
    radio_sim::Image radioRest_{};
    QTimer cancelTimer_;
    // The context of the timers the walk arms: a timer still pending when the walk ends is dropped
    // with it (the next walk runs in the same event loop).
    QObject timers_;
    // The action being performed: the state at its start and where it landed. An action
    // performed inside another's nested event loop (a modal window's) has its
    // own, and the outer one's is put back when it returns.
    struct ActionFrame {
        CodeplugBytes imageBefore{};
        std::size_t radioBefore = 0; // what the radio had sent when it started
        bool transferBefore = false; // a transfer was running when it started
        bool changedBefore = false;
        QPointer<QWidget> focusBefore;
        QPointer<QWidget> activeBefore;
        bool programActiveBefore = false; // one of the program's windows had the activation
        QList<QWidget*> windowsBefore;
        bool editorUntouchedBefore = false;
        bool editorShownBefore = false;
        bool targetDisabled = false;
        QPointer<QWidget> closeTarget;
        QPointer<QWidget> clickedControl;
        QPointer<QWidget> handlersKeysBefore; // handlersKeys_ as it started
        QPointer<QWidget> keysLeftActive; // the control of activeBefore the keys last left for another window
        // The second press of a double-click landed in another window than the first (the first
        // closed the window it was in): that press may rightly take the keys.
        bool secondPressElsewhere = false;
        std::optional<QString> tabWalkProblem;
        QString note; // where the action landed, for the log
        bool interrupted = false; // other actions ran inside it
        bool typedBefore = false;
        // A value typed and committed by an Entry, and the image just before the typing.
        std::optional<oracle::TypedEntry> entry;
        CodeplugBytes entryBefore{};
        std::optional<GridLanding> cursorAfterEntry;
    };
    ActionFrame f_;
    std::vector<int> running_; // the numbers of the actions being performed, the innermost last
    int started_ = 0; // actions started so far, nested ones included
    const std::vector<Action>* actions_ = nullptr;
    std::size_t next_ = 0;
    bool finishing_ = false;
    QElapsedTimer clock_;
    qint64 ownUntil_ = 0; // the walker's own event processing runs until then
    void DoAction(const Action& action);
    // I3 within the keys of one action: the boxes shown since the last key.
    void CheckSegment();
    // How many bytes the simulated radio has sent so far.
    std::size_t RadioSent() const;
    qsizetype segmentStart_ = 0;
    void OwnEvents(int ms = 0);
    void LetButtonsUp();
    // A key pressed and released as a person's finger does: a press that runs a modal window (a
    // menu's access key, a default button) is released before any action inside that window.
    void KeyStroke(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void ReleaseKeyDown();
    // Types the right or a wrong password into a prompt that has the keys, then Enter (enters: 0
    // or 1 once, 2 twice, 3 held until it repeats); false when no prompt has them.
    bool TypePassword(bool right, int enters);
    struct KeyDown {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    std::optional<KeyDown> keyDown_;
    void ArmNesting(int number, int level);
    void Finish();
    void Stop();
    bool stopped_ = false;
    int nestedStops_ = 0; // the walk's end tried inside an action
    bool writeTold_ = false; // a box that said a write did not complete, not yet counted
};

} // namespace monkey
