#include "platform/msgbox.h"

#include "platform/press_tracker.h"
#include "platform/window_owner.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <deque>
#include <tuple>

const QString AppTitle = QStringLiteral("Ostrelo CPS");

namespace {
struct Script {
    bool active = false;
    bool recording = false;
    std::deque<int> answers;
    QList<ShownMessage> shown;
};
Script& script()
{
    static Script s;
    return s;
}
struct Hold {
    int depth = 0;
    std::deque<std::tuple<QString, int, QString>> kept; // prompt, buttons, title
};
Hold& hold()
{
    static Hold h;
    return h;
}

// Real boxes open now (one inside another's handler counts twice).
int& openBoxes()
{
    static int count = 0;
    return count;
}

QList<int> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultOf(int style)
{
    const QList<int> buttons = buttonsOf(style);
    const int index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return buttons.value(index, buttons.first());
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The window manager's title bar holds the title beside its own buttons (the window's icon, close,
// perhaps more), each about a line and a half of the title's font wide, and a box sized by its
// text alone cut a short prompt's title to a few letters. The title bar's font is the window
// manager's, not known here: the system's title font, bold, stands for it.
int TitleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    constexpr int ButtonsAndMargins = 6; // in line heights: three buttons and the label's margins
    return metrics.horizontalAdvance(title) + ButtonsAndMargins * metrics.height();
}

// The box is never narrower than its title bar needs; QMessageBox sizes itself from its layout.
void WidenForTitle(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

bool MessageBoxShowing() { return openBoxes() > 0; }

namespace {
// When the window that had the activation closed while the box was up (or just before it), the
// keys go to the program's usable window: the dialog above a disabled frame, else the frame.
QWidget* WindowToActivateAfterBox(const QWidget* box)
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == box || !w->isVisible() || !w->isEnabled() || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::Popup)
            continue;
        const bool owned = w->windowHandle() && w->windowHandle()->transientParent();
        if (!found || owned)
            found = w;
    }
    return found;
}
} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    if (hold().depth > 0 && (buttons & 7) == vbOKOnly) {
        hold().kept.emplace_back(prompt, buttons, title);
        return vbOK;
    }
    // A box comes up as a window of its own: a press still held ends here, also when a test
    // answers the box.
    EndHeldPress();
    const QString shownTitle = title.isEmpty() ? AppTitle : title;
    Script& s = script();
    if (s.active || s.recording)
        s.shown.append({prompt, buttons, shownTitle});
    if (s.active) {
        if (s.answers.empty())
            return defaultOf(buttons);
        const int answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    QMessageBox box(iconOf(buttons), shownTitle, prompt);
    const QList<int> results = buttonsOf(buttons);
    for (int result : results)
        box.addButton(standardButton(result));
    box.setDefaultButton(standardButton(defaultOf(buttons)));
    box.setEscapeButton(box.button(standardButton(results.contains(vbCancel) ? vbCancel : results.last())));
    WidenForTitle(box);
    // A fixed dialog border, owned by the window that has the keys, so the box stays above it,
    // centred on it.
    SetFixedDialogBorder(&box);
    PlaceOverOwnerWhenShown(&box, UsableWindow());
    // The box lends itself the activation; the window that had it gets it back.
    QPointer<QWidget> previous = QApplication::activeWindow();
    ++openBoxes();
    box.exec();
    --openBoxes();
    if (previous && previous->isVisible())
        previous->activateWindow();
    else if (QWidget* next = WindowToActivateAfterBox(&box))
        next->activateWindow();
    for (int result : results)
        if (box.clickedButton() == box.button(standardButton(result)))
            return result;
    return results.contains(vbCancel) ? vbCancel : results.last();
}

namespace MsgBoxHold {
void Begin() { ++hold().depth; }
void End()
{
    if (hold().depth == 0 || --hold().depth > 0)
        return;
    while (!hold().kept.empty()) {
        const auto [prompt, buttons, title] = hold().kept.front();
        hold().kept.pop_front();
        MsgBox(prompt, buttons, title);
    }
}
} // namespace MsgBoxHold

namespace MsgBoxScript {
void Start()
{
    script() = Script{};
    script().active = true;
}
void Record()
{
    script() = Script{};
    script().recording = true;
}
void Stop() { script() = Script{}; }
void Answer(int result) { script().answers.push_back(result); }
const QList<ShownMessage>& Shown() { return script().shown; }
void ClearShown() { script().shown.clear(); }
bool Active() { return script().active; }
} // namespace MsgBoxScript
