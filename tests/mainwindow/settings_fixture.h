#pragma once
// The program started with a good codeplug whose settings bytes a test chooses, opened through
// File > Open, with helpers to press keys and move the mouse as a user would.
#include "codeplug/codeplug_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "platform/events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <functional>

class SettingsTest : public CodeplugUiTest {
protected:
    // Opens GoodImage() changed by `edit`; the editor is then unlocked and nothing is changed.
    void OpenWith(const std::function<void(CodeplugBytes&)>& edit, const QString& name = QStringLiteral("s.cpg"))
    {
        CodeplugBytes bytes = GoodImage();
        edit(bytes);
        gDataChanged = false; // no save prompt in the way
        Open(WriteImage(name, bytes));
        FillToneBoxes();
        gDataChanged = false;
        MsgBoxScript::ClearShown();
    }

    static frmMain& Editor() { return frmMain::Get(); }

    static void Key(Control& control, Qt::Key key)
    {
        QWidget* widget = control.Widget();
        QTest::keyClick(widget, key);
        DoEvents();
    }

    // A mouse move without buttons, delivered as the window system does (on to the parents while
    // no one takes it).
    static void MoveOver(QWidget* widget)
    {
        const QPointF local(1, 1);
        QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static QToolButton* Arrow(UpDown& upDown, bool up)
    {
        return upDown.Widget()->findChild<QToolButton*>(up ? QStringLiteral("up") : QStringLiteral("down"));
    }

    static QString Panel() { return Editor().sbStatusBar.PanelText(1); }
};
