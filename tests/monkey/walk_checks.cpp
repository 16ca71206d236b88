#include "walk.h"

#include "codeplug_set.h"
#include "display_checks.h"
#include "image_reader.h"
#include "window_list.h"

#include "support/program_sandbox.h"

#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "channels/grid_editing.h"
#include "link/frm_program.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/app.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace monkey {
namespace {
bool IsUserToneBox(const QWidget* w)
{
    frmMain* editor = frmMain::Loaded();
    for (int k = 0; editor && w && k < 3; ++k)
        if (w == editor->txtTPL_RxFrequency(k).Widget() || w == editor->txtTPL_TxFrequency(k).Widget())
            return true;
    return false;
}

// The password field and the six user-tone boxes mark the codeplug changed on every key pressed in
// them, whether or not their text changes: that is their rule, not an edit the walker can object to.
bool MarksChangedOnAnyKey(const QWidget* w)
{
    frmMain* editor = frmMain::Loaded();
    return IsUserToneBox(w) || (editor && w && w == editor->txtPassword.Widget());
}

// A press anywhere on a timer or priority-channel up-down runs its MouseDown, which marks the
// codeplug changed whether or not an arrow steps: the up-downs' rule, not navigation.
bool IsSettingUpDown(const QWidget* w)
{
    frmMain* editor = frmMain::Loaded();
    if (!editor || !w)
        return false;
    for (const UpDown* upDown : {&editor->udTotTime, &editor->udTotPenaltyTime, &editor->udScanSpeedTime,
                                 &editor->udScanDelayTime, &editor->udLookBackTime, &editor->udPrioScanChNo})
        if (w == upDown->Widget() || upDown->Widget()->isAncestorOf(w))
            return true;
    return false;
}

// Whether a Tab walk round this window passes a control of that kind.
bool HoldsShown(const QWidget* window, bool (*kind)(const QWidget*))
{
    if (!window)
        return false;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && kind(w))
            return true;
    return false;
}

// The user-tone words, flags, generator groups and step words: leaving a tone box encodes its text
// into them (the boxes are the master copy; a save encodes all six the same way).
bool InUserToneFields(int k)
{
    return (k >= 208 && k <= 219) || k == ToneFlagsRx || k == ToneFlags || (k >= 256 && k <= 318);
}

// The image once the channel tab has been shown: it sizes the image to the radio's channel count
// (byte 2, and with 8 channels the records beyond them blanked).
CodeplugBytes WithChannelCountShown(CodeplugBytes image)
{
    const int count = ChannelCountForRegion(image[RegionCode]);
    image[ChannelCount] = std::uint8_t(count);
    for (int c = count; c < 16; ++c) {
        for (int i = 0; i < ChannelRecordSize; ++i)
            image[std::size_t(ChannelRecordBase + ChannelRecordSize * c + i)] = BlankChannelRecord[std::size_t(i)];
        image[std::size_t(RxStepFlagBase + 1 + c)] = 0;
        image[std::size_t(TxStepFlagBase + 1 + c)] = 0;
    }
    return image;
}

// The oracle's name of a user-tone box, or "".
QString ToneBoxName(const QWidget* w)
{
    frmMain* editor = frmMain::Loaded();
    for (int k = 0; editor && w && k < 3; ++k) {
        if (w == editor->txtTPL_RxFrequency(k).Widget())
            return QStringLiteral("txtTPL_RxFrequency(%1)").arg(k);
        if (w == editor->txtTPL_TxFrequency(k).Widget())
            return QStringLiteral("txtTPL_TxFrequency(%1)").arg(k);
    }
    return {};
}

// Whether the image after a navigation is the one before, but for what the rules above write. A
// tone box left encodes the value it shows: where the oracle knows that encoding only it may
// change; else the tone fields as a whole. A box the keys came back to after a modal window may
// not have been left at all (a message box takes the activation, not the focus): then the image
// unchanged is as right as the encoded one.
bool NavigationKeptImage(const CodeplugBytes& before, const QWidget* leftToneBox, bool toneFieldsFree, bool mayHaveStayed)
{
    const QString box = ToneBoxName(leftToneBox);
    const bool judged = !box.isEmpty() && oracle::Judges(box);
    const auto same = [&](const CodeplugBytes& from, bool withEncoding) {
        CodeplugBytes expected = from;
        if (judged && withEncoding)
            if (auto encoded = oracle::ExpectedAfterEntry({box, -1, -1, qobject_cast<const QLineEdit*>(leftToneBox)->text()}, from))
                expected = *encoded;
        for (int k = 0; k < CodeplugSize; ++k)
            if (gCodeplug[k] != expected[std::size_t(k)] && !(toneFieldsFree && !judged && InUserToneFields(k)))
                return false;
        return true;
    };
    const auto kept = [&](const CodeplugBytes& from) { return same(from, true) || (mayHaveStayed && same(from, false)); };
    if (kept(before))
        return true;
    frmMain* editor = frmMain::Loaded();
    return editor && editor->sstMain.Tab() == 1 && kept(WithChannelCountShown(before));
}

// An animation the toolkit runs for an earlier input (a toolbar's extension opens over 200 ms)
// ends on its own time, however many actions the walk has performed meanwhile.
bool AnimationRunning()
{
    for (QWidget* window : ProgramWindows())
        for (const QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                return true;
    return false;
}

bool OnGrid(const QWidget* w)
{
    frmMain* editor = frmMain::Loaded();
    return editor && w && (w == editor->fgChannel.Widget() || editor->fgChannel.Widget()->isAncestorOf(w));
}

// A value control turned by the wheel when it has the keys.
bool TurnsWithWheel(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || IsSettingUpDown(w) ||
            qobject_cast<const QAbstractSlider*>(w))
            return true;
    return false;
}

// A message that says a write did not complete.
bool SaysWriteIncomplete(const QString& prompt)
{
    static const QRegularExpression words(QStringLiteral("cut short|incomplete|not complete|did not finish|failed|error"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(prompt).hasMatch();
}
} // namespace

void Walk::NoteWriteTold()
{
    for (const ShownMessage& m : MsgBoxScript::Shown())
        if (SaysWriteIncomplete(m.prompt)) {
            partialWriteUntold_ = false;
            writeTold_ = true;
        }
}

std::size_t Walk::RadioSent() const { return sandbox_ ? sandbox_->Radio().Sent().size() : 0; }

void Walk::CheckSegment()
{
    const QList<ShownMessage>& shown = MsgBoxScript::Shown();
    QStringList prompts = held_ ? spanPrompts_ : QStringList();
    for (qsizetype i = segmentStart_; i < shown.size(); ++i)
        prompts << shown[i].prompt;
    for (int i = 0; i < prompts.size(); ++i)
        if (prompts.indexOf(prompts[i], i + 1) > i) {
            Fail(QStringLiteral("I3"), QStringLiteral("one input showed \"%1\" %2 times")
                                           .arg(prompts[i].simplified()).arg(prompts.count(prompts[i])));
            return;
        }
}

void Walk::Fail(const QString& invariant, const QString& message)
{
    // "I5" passes over every break of I5; "I5=keeps the keys" only those whose message says so.
    for (const QString& entry : ignored_)
        if (entry == invariant || (entry.startsWith(invariant + QLatin1Char('=')) &&
                                   message.contains(entry.mid(invariant.size() + 1)))) {
            ++result_.ignored[entry];
            return;
        }
    if (!result_.failure)
        result_.failure = Failure{index_, invariant, message};
}

bool Walk::IsNavigation(const Action& action) const
{
    // An untouched cell editor committed by Enter, an arrow or Tab stores what it showed.
    const bool commitKey = action.kind == ActionKind::Key &&
                           QList<int>{17, 19, 20, 23, 24}.contains(action.a);
    if (f_.editorShownBefore && f_.editorUntouchedBefore && !f_.typedBefore && commitKey)
        return true;
    if (f_.typedBefore || f_.editorShownBefore)
        return false; // a pending entry may be committed by any move
    if (held_)
        return false; // a button held down acts on its own meanwhile (an up-down arrow steps on)
    switch (action.kind) {
    case ActionKind::Key: {
        const int key = KeyTable()[std::size_t(action.a)].key;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape)
            return true;
        // Arrows, Home, End and the page keys on the grid; arrows on the tab strip switch pages.
        const bool moves = QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                      Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}.contains(key);
        return moves && (OnGrid(f_.focusBefore) || qobject_cast<QTabBar*>(f_.focusBefore.data()));
    }
    case ActionKind::Shortcut: // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Up switch pages
        return action.a >= 5 && action.a <= 8;
    case ActionKind::Move: return true;
    case ActionKind::Wheel: {
        // The wheel turns only the value control that has the keys.
        QWidget* c = f_.clickedControl;
        const bool hasKeys = c && f_.focusBefore && (c == f_.focusBefore || c->isAncestorOf(f_.focusBefore) ||
                                                     f_.focusBefore->isAncestorOf(c));
        return !(hasKeys && TurnsWithWheel(f_.focusBefore));
    }
    case ActionKind::Away: return action.a != 2; // coming back by a click is a click
    case ActionKind::Modifier:
    case ActionKind::Minimise:
    case ActionKind::TabWalk:
    case ActionKind::Wait: return true;
    case ActionKind::Close:
        // Closing a dialog is cancelling it; closing the frame is leaving (with a save).
        return f_.closeTarget && MDIFormMain::Loaded() && f_.closeTarget != MDIFormMain::Loaded()->Widget()->window();
    case ActionKind::DoubleClick: {
        QWidget* c = f_.clickedControl;
        return c && !f_.secondPressElsewhere && (qobject_cast<QTabBar*>(c) || qobject_cast<QLabel*>(c));
    }
    case ActionKind::Click: {
        // Tab headers, grid headers and cells, and bare surfaces.
        QWidget* c = f_.clickedControl;
        if (OnGrid(c))
            return true;
        return c && !IsSettingUpDown(c) && (qobject_cast<QTabBar*>(c) || qobject_cast<QHeaderView*>(c->parentWidget()) ||
                     qobject_cast<QHeaderView*>(c) || qobject_cast<QLabel*>(c) ||
                     (QString::fromLatin1(c->metaObject()->className()) == QLatin1String("QWidget") &&
                      !qobject_cast<QAbstractScrollArea*>(c->parentWidget())));
    }
    default: return false;
    }
}

void Walk::NoteFocus()
{
    if (QWidget* active = QApplication::activeWindow();
        active && !QApplication::activePopupWidget() && QApplication::focusWidget() &&
        QApplication::focusWidget()->window() == active && !qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        lastFocus_[active] = QApplication::focusWidget();
}

const OpenedWindow* Walk::OpenedRecord(const QWidget* window) const
{
    const auto it = std::find_if(opened_.begin(), opened_.end(), [window](const OpenedWindow& o) { return o.window == window; });
    return it == opened_.end() ? nullptr : &*it;
}

void Walk::TrackWindows(const Action& action)
{
    const QList<QWidget*> now = ProgramWindows();
    // A window is tracked once, by the action that was running when it came up: an outer action
    // whose modal loop the opener ran inside sees it as new too, but its "keys before" are older
    // than the opener's.
    for (QWidget* w : now)
        if (!f_.windowsBefore.contains(w) && !OpenedRecord(w) && w->windowType() != Qt::Popup && f_.activeBefore && w != f_.activeBefore.data()) {
            const bool onControl = f_.focusBefore && f_.focusBefore->window() == f_.activeBefore &&
                                   !qobject_cast<QMenuBar*>(f_.focusBefore);
            QWidget* focus = onControl ? f_.focusBefore.data() : lastFocus_.value(f_.activeBefore).data();
            // Keys that moved them first (Tab ending a cell edit) and then raised the window from
            // where they had moved them to: that control had the keys as it opened. Still there when
            // the window manager has not yet handed the new window the keys; else the one they left.
            QWidget* keysNow = QApplication::focusWidget();
            QWidget* atOpen = keysNow && keysNow->window() == f_.activeBefore ? keysNow : f_.keysLeftActive.data();
            if (!f_.clickedControl && atOpen && atOpen->window() == f_.activeBefore && !qobject_cast<QMenuBar*>(atOpen))
                focus = atOpen;
            // A click that opened the window may have given the keys to what it clicked first:
            // then where they were is not known, unless the click was on the control that had them.
            bool clickTakesKeys = false;
            for (QWidget* c = f_.clickedControl; c && !c->isWindow(); c = c->parentWidget())
                if (c->focusPolicy() & Qt::ClickFocus)
                    clickTakesKeys = true;
            const QWidget* clicked = f_.clickedControl;
            if (clickTakesKeys && !(focus && (focus == clicked || focus->isAncestorOf(clicked) ||
                                              (clicked && clicked->isAncestorOf(focus)))))
                focus = nullptr;
            const auto* box = qobject_cast<const QMessageBox*>(w);
            opened_.push_back({w, f_.activeBefore, focus, f_.imageBefore, w->windowTitle(), RadioSent(), box ? box->text() : QString()});
            opened_.back().codeplugPassword = frmProtection::Loaded() && w == frmProtection::Loaded()->Widget()->window();
            opened_.back().changedMark = gDataChanged;
        }
    NoteFocus();
    // A write that reached the radio did something, though the image is unchanged: a finished
    // write closes its dialog and puts the keys in the editor's password box.
    const bool radioWritten = sandbox_ && sandbox_->Radio().GetImage() != radioRest_;
    // A window closed while the action that opened it still runs (a box answered by an action
    // performed inside it) is judged once that action has returned: its handler goes on after the box.
    for (auto it = opened_.begin(); it != opened_.end();) {
        if ((it->window && it->window->isVisible()) || (!running_.empty() && it->window)) {
            // Closed by a double-click whose second press fell elsewhere: that press may rightly
            // take the keys, and the window is judged only once the outer action returns.
            if (it->window && !it->window->isVisible() && f_.secondPressElsewhere)
                it->secondPressElsewhere = true;
            if (it->window && !it->window->isVisible() && it->closedAfter < 0)
                it->closedAfter = started_;
            ++it;
            continue;
        }
        const OpenedWindow closed = *it;
        it = opened_.erase(it);
        // A read the radio answered did something too: a finished read puts the keys on the tab strip.
        const bool radioRead = RadioSent() != closed.radioSent;
        // Closed inside an action, and other actions ran before it returned: the keys are theirs.
        const bool actedSince = closed.closedAfter >= 0 && closed.closedAfter != started_;
        if (radioWritten || radioRead || f_.secondPressElsewhere || closed.secondPressElsewhere || actedSince || closed.actedAfterClose || !closed.owner || !closed.focus || qobject_cast<QMenuBar*>(closed.focus) || gCodeplug.Bytes() != closed.image || !closed.focus->isVisible() ||
            !closed.focus->isEnabled() || QApplication::activeWindow() != closed.owner || CellEditorShown())
            continue;
        // The right password unlocks the codeplug just opened, and the unlocked editor takes the
        // keys on its tab strip, though the file held the image already shown.
        if (closed.codeplugPassword && frmMain::Loaded() && frmMain::Loaded()->txtPassword.Enabled())
            continue;
        // Its answer saved or opened a codeplug (the changed mark went): an opened file refills
        // the editor, which leaves the keys on its tab strip, though the file held the same bytes.
        if (closed.changedMark && !gDataChanged)
            continue;
        QWidget* focus = QApplication::focusWidget();
        // A user-tone box refused as the keys left it takes them back once its message is
        // answered (the tone boxes' rule; offscreen the scripted box is no window to judge).
        if (closed.text == QLatin1String("Invalid Frequency") && IsUserToneBox(focus))
            continue;
        if (focus != closed.focus && !(focus && closed.focus->isAncestorOf(focus)))
            Fail(QStringLiteral("I5"), QStringLiteral("\"%1\" closed having changed nothing and the keys went to %2, "
                                                      "not back to %3 that had them")
                                           .arg(closed.title, Describe(focus), Describe(closed.focus)));
    }
    (void)action;
}

// A window closed while the action that opened it still runs is judged once that action has
// returned; input that came after it closed (an action run inside, a double-click's second press)
// may have moved the keys on.
void Walk::NoteInputAfterClose()
{
    for (OpenedWindow& o : opened_)
        if (!o.window || !o.window->isVisible())
            o.actedAfterClose = true;
}

void Walk::IdleCheck(int ms, const QString& why)
{
    // A transfer's dialog shows its own progress and closes itself when the transfer is done.
    if (held_ || result_.failure || frmProgram::IsVisible())
        return;
    OwnEvents();
    // Idle is judged once the animations of earlier inputs are over (an endless one is still judged).
    for (int n = 0; n < 50 && AnimationRunning(); ++n)
        OwnEvents(20);
    const QStringList before = StillPicture();
    const int shown = MsgBoxScript::Shown().size();
    OwnEvents(ms);
    const QStringList after = StillPicture();
    if (MsgBoxScript::Shown().size() != shown)
        Fail(QStringLiteral("I2"), QStringLiteral("%1: with no input for %2 ms a message box came up: \"%3\"")
                                       .arg(why).arg(ms).arg(MsgBoxScript::Shown().last().prompt.simplified()));
    else if (before != after)
        Fail(QStringLiteral("I2"), QStringLiteral("%1: with no input for %2 ms the program changed: %3")
                                       .arg(why).arg(ms).arg(FirstDifference(before, after)));
}

void Walk::CheckAfter(const Action& action, const QStringList& prompts)
{
    if (!EscapedErrors().isEmpty()) {
        Fail(QStringLiteral("I1"), QStringLiteral("an error reached the event loop: ") + EscapedErrors().join(QStringLiteral("; ")));
        EscapedErrors().clear();
    }
    // I3: one action (a held press counts as one) shows a given message once.
    for (int i = 0; i < spanPrompts_.size(); ++i)
        if (spanPrompts_.indexOf(spanPrompts_[i], i + 1) > i)
            Fail(QStringLiteral("I3"), QStringLiteral("one input showed \"%1\" %2 times")
                                           .arg(spanPrompts_[i].simplified())
                                           .arg(spanPrompts_.count(spanPrompts_[i])));
    // I4: navigation changes no byte and no changed mark.
    const bool keys = action.kind == ActionKind::Key || action.kind == ActionKind::Modifier;
    // A press on the grid marks the codeplug changed, whatever it then does: the grid's rule.
    const bool gridPress = action.kind == ActionKind::Click && OnGrid(f_.clickedControl);
    const bool anyKeyMark = !f_.changedBefore && gDataChanged &&
                            (gridPress || (keys && MarksChangedOnAnyKey(f_.focusBefore)) ||
                             (action.kind == ActionKind::TabWalk && HoldsShown(f_.activeBefore, MarksChangedOnAnyKey)));
    // The keys left a tone box also when a modal window of the action took them and gave them back;
    // a menu only borrows them.
    const QWidget* toneKeys = f_.handlersKeysBefore;
    const bool leftToneBox = (IsUserToneBox(toneKeys) && (handlersKeys_ != toneKeys || f_.interrupted)) ||
                             (action.kind == ActionKind::TabWalk && HoldsShown(f_.activeBefore, IsUserToneBox));
    // A Tab walk leaves every tone box of the page, each encoding what it shows (a box of a zero
    // word shows its start-up tone): no one box's encoding is judged then.
    const QWidget* toneBoxLeft = leftToneBox && IsUserToneBox(toneKeys) && action.kind != ActionKind::TabWalk ? toneKeys : nullptr;
    const bool keysCameBack = toneBoxLeft && f_.interrupted && handlersKeys_ == toneKeys;
    // Not while a transfer runs: a read that ends inside any action loads and marks the image.
    if (IsNavigation(action) && !f_.transferBefore && RadioSent() == f_.radioBefore && (!NavigationKeptImage(f_.imageBefore, toneBoxLeft, leftToneBox, keysCameBack) ||
                                 (gDataChanged != f_.changedBefore && !anyKeyMark))) {
        QStringList bytes;
        for (int k = 0; k < CodeplugSize && bytes.size() < 8; ++k)
            if (gCodeplug[k] != f_.imageBefore[std::size_t(k)])
                bytes << QStringLiteral("%1: %2->%3").arg(k).arg(f_.imageBefore[std::size_t(k)]).arg(int(gCodeplug[k]));
        // With no byte changed the fault is a tone box left that stored nothing of what it shows.
        if (bytes.isEmpty() && toneBoxLeft)
            bytes << QStringLiteral("none, yet %1 was left showing \"%2\"").arg(ToneBoxName(toneBoxLeft),
                                                                               qobject_cast<const QLineEdit*>(toneBoxLeft)->text());
        Fail(QStringLiteral("I4"), QStringLiteral("navigation changed the codeplug (bytes %1; changed mark %2->%3)")
                                       .arg(bytes.join(QStringLiteral(", "))).arg(f_.changedBefore).arg(gDataChanged));
    }
    // I4 for commands: Save, Print, Write and the tab keys with nothing typed store no channel byte
    // (a modifier key of the shortcut is no edit).
    const bool command = action.kind == ActionKind::Shortcut && QList<int>{1, 2, 4, 5, 6, 7, 8}.contains(action.a);
    if (command && !f_.typedBefore && !f_.editorShownBefore && !result_.failure)
        for (int k = ChannelRecordBase; k < TxStepFlagBase + 16; ++k)
            if (gCodeplug[k] != f_.imageBefore[std::size_t(k)]) {
                Fail(QStringLiteral("I4"), QStringLiteral("%1 with nothing typed changed channel byte %2: %3 -> %4")
                                               .arg(QString::fromLatin1(ShortcutTable()[std::size_t(action.a)].name))
                                               .arg(k).arg(f_.imageBefore[std::size_t(k)]).arg(int(gCodeplug[k])));
                break;
            }
    // I9: an entry the program accepted stored exactly the oracle's encoding of what was typed; one
    // it refused left exactly what a refusal rewrites. Entries on images the oracle cannot tell
    // the outcome for are not judged.
    if (f_.entry && oracle::Judges(*f_.entry, f_.entryBefore)) {
        const CodeplugBytes now = gCodeplug.Bytes();
        const auto accepted = oracle::ExpectedAfterEntry(*f_.entry, f_.entryBefore);
        const CodeplugBytes refused = oracle::ExpectedAfterRefusal(*f_.entry, f_.entryBefore, gFreqDeleted != 0);
        const QString what = QStringLiteral("\"%1\" into %2%3").arg(f_.entry->text, f_.entry->control,
            f_.entry->row >= 0 ? QStringLiteral(" %1,%2").arg(f_.entry->row).arg(f_.entry->col) : QString());
        const auto differences = [&](const CodeplugBytes& want) {
            QStringList bytes;
            for (int k = 0; k < CodeplugSize && bytes.size() < 8; ++k)
                if (now[std::size_t(k)] != want[std::size_t(k)])
                    bytes << QStringLiteral("%1: %2 (expected %3)").arg(k).arg(now[std::size_t(k)]).arg(want[std::size_t(k)]);
            return bytes.join(QStringLiteral(", "));
        };
        if (accepted && !prompts.isEmpty())
            Fail(QStringLiteral("I9"), QStringLiteral("%1 is a valid value and was refused (\"%2\")").arg(what, prompts.first().simplified()));
        else if (accepted && now != *accepted)
            Fail(QStringLiteral("I9"), QStringLiteral("%1 stored other bytes than it means: %2").arg(what, differences(*accepted)));
        else if (!accepted && now != refused)
            Fail(QStringLiteral("I9"), QStringLiteral("%1 must be refused and changed bytes %2").arg(what, differences(refused)));
    }
    // I9 for the grid: a commit by Enter, Up or Down that nothing refused puts the cursor on the
    // cell that key names, once.
    if (const auto& landing = f_.cursorAfterEntry; landing && prompts.isEmpty() && !f_.interrupted)
        if (frmMain* editor = frmMain::Loaded(); editor && editor->fgChannel.Rows() == landing->rows && !CellEditorShown() &&
                                                 (editor->fgChannel.Row() != landing->toRow || editor->fgChannel.Col() != landing->toCol))
            Fail(QStringLiteral("I9"), QStringLiteral("%1 committing cell %2,%3 put the cursor on %4,%5, not %6,%7")
                                           .arg(landing->key).arg(landing->row).arg(landing->col)
                                           .arg(editor->fgChannel.Row()).arg(editor->fgChannel.Col())
                                           .arg(landing->toRow).arg(landing->toCol));
    // I9 for the timers: one the action changed holds a value the radio takes.
    for (const oracle::TimerShown& timer : oracle::Timers) {
        const int stored = gCodeplug[timer.byte];
        if (stored != f_.imageBefore[std::size_t(timer.byte)] && (stored * timer.step < timer.min || stored * timer.step > timer.max)) {
            Fail(QStringLiteral("I9"), QStringLiteral("%1 stored %2, outside %3 to %4").arg(QString::fromLatin1(timer.box))
                                           .arg(stored * timer.step).arg(timer.min).arg(timer.max));
            break;
        }
    }
    // I5: the keys on a usable control; Tab round a page; back where they were after a window.
    if (f_.tabWalkProblem)
        Fail(QStringLiteral("I5"), *f_.tabWalkProblem);
    if (auto problem = FocusProblem())
        Fail(QStringLiteral("I5"), *problem);
    // The program keeps the activation it had: a window of its own that closes hands it to
    // another of its windows, never to nobody (only another application takes it away).
    if (f_.programActiveBefore && !QApplication::activeWindow() && !QApplication::activePopupWidget() &&
        action.kind != ActionKind::Away && action.kind != ActionKind::Minimise && !gAppClosing &&
        !App::EndRequested() && !ProgramWindows().isEmpty())
        Fail(QStringLiteral("I5"), QStringLiteral("the program had the activation and none of its windows has it now "
                                                  "(%1 shown)").arg(Describe(ProgramWindows().first())));
    TrackWindows(action);
    // I6: a running program has a visible window; a disabled window ignores close requests. The
    // program has ended when it was told to (its main loop would return).
    if (!gAppClosing && !App::EndRequested() && ProgramWindows().isEmpty())
        Fail(QStringLiteral("I6"), QStringLiteral("the program runs on with no visible window"));
    if (action.kind == ActionKind::Close && f_.targetDisabled &&
        (!f_.closeTarget || !f_.closeTarget->isVisible() || !prompts.isEmpty() || gAppClosing || App::EndRequested()))
        Fail(QStringLiteral("I6"), QStringLiteral("a window disabled behind a dialog took a close request (%1)")
                                       .arg(prompts.isEmpty() ? QStringLiteral("it closed")
                                                              : QStringLiteral("\"") + prompts.first().simplified() + QStringLiteral("\"")));
    // I7: the controls show what the image holds. Not while a real message box is up: the handler
    // that showed it (a refused tone or cell being put right) has not yet returned.
    if (!QApplication::activePopupWidget() && !MessageBoxShowing())
        if (auto mismatch = DisplayMismatch())
            Fail(QStringLiteral("I7"), *mismatch);
    // I8: a write that did not finish is told.
    if (sandbox_) {
        const radio_sim::Image radio = sandbox_->Radio().GetImage();
        if (radio != radioRest_) {
            if (!sandbox_->Radio().WriteComplete()) {
                partialWriteUntold_ = true;
            } else {
                for (int k : PasswordBytes())
                    radioRest_[std::size_t(k)] = radio[std::size_t(k)];
            }
            sandbox_->Radio().SetImage(radioRest_);
        }
        for (const QString& prompt : prompts)
            if (SaysWriteIncomplete(prompt))
                partialWriteUntold_ = false;
        // Told by a box shown before this action started (one it answers inside the write's own).
        if (std::exchange(writeTold_, false))
            partialWriteUntold_ = false;
        if (partialWriteUntold_ && !frmProgram::IsVisible()) {
            Fail(QStringLiteral("I8"), QStringLiteral("a write stopped part-way and nothing says so"));
            partialWriteUntold_ = false;
        }
    }
}

} // namespace monkey
