#pragma once
// The monkey's actions: what a person does with the keyboard, the pointer and the windows, each
// with the answers the message boxes and file dialogs it raises get. An action names its target by
// fractions (of the window list, of a window's controls, of a window's area), so a list of
// actions means the same thing in any state of the program: a walk can be replayed and shrunk.
#include <QString>
#include <optional>
#include <random>
#include <vector>

enum class ActionKind {
    Key,        // a: key (KeyTable index), b: 1 Shift, 2 Ctrl (as the key takes them)
    Burst,      // a, b, c: characters (-1 none), d: finishing key; delivered with no event-loop pass between
    Modifier,   // a: 0 Shift, 1 Ctrl, 2 Alt, pressed and released alone
    AltKey,     // a: letter 0-25, with Alt (access keys, menus)
    Shortcut,   // a: ShortcutTable index
    Click,      // a: window, b: 0 a point / 1 a control / 2 a button or arrow, c, d: where; button: left
    RightClick, // as Click, the right button
    DoubleClick,
    Press,      // as Click, the left button held until a Release (or until a window takes it)
    Release,
    Move,       // the pointer moves to the point, no button
    Away,       // another application takes the activation; a: 0 back by the same window, 1 by another
                // window, 2 by a click on a control (c, d)
    Minimise,   // a: window; minimised and restored
    Close,      // a: window; b: 0 the close box, 1 Alt+F4 (both a close request of the window system)
    TabWalk,    // a: 0 Tab, 1 Shift+Tab, pressed until the keys are back where they started
    Wait,       // a: milliseconds with no input
    OpenFile,   // Ctrl+O answered with codeplug a
    Password,   // a: 0 the right password, 1 a wrong one, typed into the focused box; b: 0 or 1 then
                // Enter, 2 Enter twice, 3 Enter held until it repeats
    SplashOk,   // a click on the splash's OK button, when it is shown; as a walk's first action, a: 1
                // the radio was last written whole with the locked codeplug and keeps its password
                // (saved walks only for now)
    Wheel,      // a, c, d: a control as Click picks one; b: notches -3 to 3 (positive away from the user)
    HoldKey,    // a: key (KeyTable index) held down while it repeats for b ms
    Entry,      // data entry: a: the control, c: its row or item, d: the value; b: committed by 0 Enter,
                // 1 Tab, 2 a click elsewhere, 3 Up, 4 Down (a timer: stepped past its end by Up or Down)
    AnswerBox,  // a message box that is up answered by a: 0 Enter, 1 Esc, 2 Tab and Space, 3 its close box
    Geometry,   // a: window; b: 0 maximised or back, 1 resized, 2 moved; c, d: the new size or place
    RadioFault, // the radio, from now on: a: 0 answers again, 1 goes silent at frame or block b,
                // 2 refuses frame (or spoils block) b four times in a row
    Write,      // the codeplug written to the radio: Ctrl+W, or a click on Write when the programming
                // dialog is up (a walk has them in pairs)
    Preview,    // the print preview: a: 0 the toolbar's button, 1 File > Print Preview by its access
                // keys (two times in three the walk then sends it away and brings it back: Minimise)
};

struct Action {
    ActionKind kind = ActionKind::Wait;
    int a = 0, b = 0, c = 0, d = 0;
    int box = 0;    // answer of the boxes it raises: 0 the default button, 1 Yes, 2 No, 3 Cancel
    int file = 0;   // answer of the file dialogs: 0 cancel, 1-4 a codeplug, 5 a new file
    int cancelAt = 0; // ms after the start: the programming dialog's Close is clicked (0 never)

    QString ToText() const;
    static std::optional<Action> FromText(const QString& line);
};

// The keys of Key and Burst.
struct KeyEntry {
    int key;          // Qt::Key
    char16_t text;    // the character it types, 0 none
    const char* name;
    bool keypad = false; // a key of the numeric keypad
};
const std::vector<KeyEntry>& KeyTable();
const std::vector<KeyEntry>& ShortcutTable(); // keys with Ctrl (and Shift for Ctrl+Shift+Tab)

// The walk of a seed: `count` actions chosen by a generator seeded with it.
std::vector<Action> GenerateWalk(unsigned long long seed, int count);
// Fractions are carried as 0 to 9999.
constexpr int FractionScale = 10000;
