// Where the keys are under a window manager that activates the program's windows on its own
// schedule: a button disabled while it has the keys keeps them (no other button takes them as the
// programming dialog comes back), Alt with a letter that is no access key types nothing, the
// preview brought back through its owner keeps its focused button, a form given the focus after a
// cancelled question gives the keys back to the control the user was in, and so does a box that
// came up while Alt had the menu bar in its keyboard mode.
#include "desktop_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "codeplug/frm_password_w.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "print/frm_multi_pg_preview.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QWidget>

namespace {

class DesktopKeysTest : public DesktopTest {
protected:
    bool ActiveWindowIs(QWidget* window) const
    {
        return Active() == XId(window) && QApplication::activeWindow() == window;
    }
    // The control has the keys (itself or the part of it that takes them).
    static bool HasKeys(const Control& control)
    {
        QWidget* keys = QApplication::focusWidget();
        return keys && (keys == control.Widget() || control.Widget()->isAncestorOf(keys));
    }
    static std::string KeysName()
    {
        QWidget* keys = QApplication::focusWidget();
        if (!keys)
            return "(none)";
        for (QWidget* w = keys; w; w = w->parentWidget())
            if (!w->objectName().isEmpty())
                return w->objectName().toStdString();
        return keys->metaObject()->className();
    }
    // The keys reach the control and are still there a moment later (the window manager's
    // activation and the program's own handling have settled).
    static bool KeysSettleOn(const Control& control)
    {
        WaitUntil([&] { return HasKeys(control); }, 3000);
        WaitUntil([] { return false; }, 400);
        return HasKeys(control);
    }
    // Processes events for the time, whatever loop is waiting.
    static void Pause(int ms) { WaitUntil([] { return false; }, ms); }
};

// The radio asks for the write password "abc"; the line runs at its real rate.
class DesktopWriteTest : public DesktopKeysTest {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            radioImage[Password + i] = std::uint8_t("abc"[i]);
        DesktopKeysTest::SetUp();
        sim.SetPacing(true);
    }
};

TEST_F(DesktopWriteTest, EnterAfterTheWritePasswordPressesNoButton)
{
    StartWithCodeplug();
    const struct {
        const char* name;
        QStringList keysAfterTheAnswer; // xdotool arguments
    } cases[] = {
        {"a second Enter once the dialog is active again", {QStringLiteral("key"), QStringLiteral("Return")}},
        {"Enter held to accept the password",
         {QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"), QStringLiteral("0.9"),
          QStringLiteral("keyup"), QStringLiteral("Return")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Reset();
        sim.SetImage(radioImage);
        sim.ClearLog();
        MsgBoxScript::ClearShown();
        Keys(QStringLiteral("ctrl+w"));
        QWidget* dialog = WaitForWindow(QStringLiteral("frmProgram"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(dialog) && HasKeys(frmProgram::Get().cmdWrite); }));
        const bool held = c.keysAfterTheAnswer.first() == QStringLiteral("keydown");
        bool answered = false;
        std::string keysOnTheDialog = "(not looked)";
        When([] { return frmPasswordW::IsVisible(); }, [&] {
            QWidget* prompt = WaitForWindow(QStringLiteral("frmPasswordW"));
            ASSERT_NE(prompt, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(prompt) && HasKeys(frmPasswordW::Get().txtPassword); }));
            Xdotool({QStringLiteral("type"), QStringLiteral("abc")});
            if (held) {
                Xdotool(c.keysAfterTheAnswer); // the first press answers, the repeats follow
            } else {
                Keys(QStringLiteral("Return"));
                // The window manager hands the activation back to the programming dialog.
                WaitUntil([&] { return !frmPasswordW::IsVisible() && ActiveWindowIs(dialog); });
                Pause(200);
                keysOnTheDialog = KeysName();
                Xdotool(c.keysAfterTheAnswer);
            }
            answered = true;
        });
        Keys(QStringLiteral("Return")); // presses Write
        EXPECT_TRUE(WaitUntil([&] { return answered && !frmProgram::IsVisible(); }, 40000));
        EXPECT_NE(keysOnTheDialog, "cmdClose");
        EXPECT_TRUE(sim.WriteComplete()) << "keys on " << keysOnTheDialog;
        EXPECT_FALSE(ShownPrompts().contains(WriteCutShortMessage)) << ShownPrompts().join(", ").toStdString();
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
    }
}

// A window of two buttons, to hold the keys on the real desktop.
class TwoButtons : public SingleForm<TwoButtons> {
public:
    TwoButtons() : SingleForm(new QWidget)
    {
        Widget()->setObjectName(QStringLiteral("TwoButtons"));
        Widget()->resize(300, 120);
        first.Move(300, 300, 1500, 450);
        second.Move(2100, 300, 1500, 450);
    }
    CommandButton first{Body(), QStringLiteral("cmdFirst"), QStringLiteral("First")};
    CommandButton second{Body(), QStringLiteral("cmdSecond"), QStringLiteral("Second")};
};

// A button disabled while it has the keys in the active window keeps them (Enter presses no
// other button), and enabled again it has them: the next Enter presses it.
TEST_F(DesktopKeysTest, AButtonDisabledWhileItHasTheKeysHasThemAgainOnceEnabled)
{
    TwoButtons& form = TwoButtons::Get();
    int first = 0, second = 0;
    form.first.Click = [&] { ++first; };
    form.second.Click = [&] { ++second; };
    form.Show();
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(form.Widget()); })) << "TwoButtons did not become active";
    form.first.SetFocus();
    ASSERT_TRUE(KeysSettleOn(form.first));

    form.first.SetEnabled(false);
    Keys(QStringLiteral("Return"));
    Pause(300);
    EXPECT_EQ(first + second, 0) << "Enter pressed a button while the one with the keys was disabled";
    form.first.SetEnabled(true);
    EXPECT_TRUE(KeysSettleOn(form.first)) << "keys on " << KeysName();
    Keys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([&] { return first == 1; })) << "Enter on the button enabled again";
    EXPECT_EQ(second, 0);
    form.Unload();
}

TEST_F(DesktopKeysTest, AltWithALetterThatIsNoAccessKeyTypesNothing)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    MsgBoxScript::ClearShown();

    // A user tone box.
    TextBox& tone = editor.txtTPL_RxFrequency(0);
    editor.sstMain.SetTab(0);
    tone.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return HasKeys(tone); }));
    const QString toneText = tone.Text();
    Keys(QStringLiteral("alt+q"));
    Pause(300);
    EXPECT_EQ(tone.Text(), toneText);

    // The open cell editor of a frequency.
    editor.sstMain.SetTab(1);
    editor.fgChannel.SetCol(1);
    editor.fgChannel.SetRow(2);
    editor.fgChannel.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return HasKeys(editor.fgChannel); }));
    Keys(QStringLiteral("4"));
    ASSERT_TRUE(WaitUntil([&] { return editor.txtChannelInput.Visible() && HasKeys(editor.txtChannelInput); }));
    Keys(QStringLiteral("alt+q"));
    Pause(300);
    EXPECT_EQ(editor.txtChannelInput.Text(), QStringLiteral("4"));
    EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(", ").toStdString();

    // An access key still acts: Alt+F opens the File menu.
    Keys(QStringLiteral("alt+f"));
    EXPECT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    Keys(QStringLiteral("Escape"));
    Keys(QStringLiteral("Escape"));
}

TEST_F(DesktopKeysTest, PreviewBroughtBackThroughTheFrameKeepsItsFocusedButton)
{
    StartWithCodeplug();
    std::vector<std::string> failures;
    bool checked = false;
    When([] { return PreviewFormVisible(); }, [&] {
        QWidget* preview = WaitForWindow(QStringLiteral("frmMultiPgPreview"));
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(preview); }));
        frmMultiPgPreview& form = *frmMultiPgPreview::Loaded();
        ASSERT_TRUE(KeysSettleOn(form.Picture1));
        form.cmd_quit.SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return HasKeys(form.cmd_quit); }));
        const QString frame = QString::number(XId(Frame()));
        // Minimised, then restored by activating the frame, as a task bar does.
        Xdotool({QStringLiteral("windowminimize"), QString::number(XId(preview))});
        if (!WaitUntil([&] { return Minimised(preview); }))
            failures.push_back("the preview was not minimised");
        Xdotool({QStringLiteral("windowactivate"), frame});
        WaitUntil([&] { return ActiveWindowIs(preview); });
        if (!KeysSettleOn(form.cmd_quit))
            failures.push_back("restored through the frame: keys on " + KeysName());
        form.cmd_quit.SetFocus();
        // Another program, then back by a click on the preview's title bar.
        const unsigned long other = StartOtherProgram();
        ASSERT_NE(other, 0u);
        Xdotool({QStringLiteral("windowmove"), QString::number(other), QStringLiteral("600"), QStringLiteral("400")});
        Xdotool({QStringLiteral("windowactivate"), QString::number(other)});
        WaitUntil([&] { return Active() == other; });
        ClickAt(FrameRect(preview).topLeft() + QPoint(200, 8));
        WaitUntil([&] { return ActiveWindowIs(preview); });
        if (!KeysSettleOn(form.cmd_quit))
            failures.push_back("back from another program by a click: keys on " + KeysName());
        // Another program, then back by activating the frame.
        Xdotool({QStringLiteral("windowactivate"), QString::number(other)});
        WaitUntil([&] { return Active() == other; });
        Xdotool({QStringLiteral("windowactivate"), frame});
        WaitUntil([&] { return ActiveWindowIs(preview); });
        if (!KeysSettleOn(form.cmd_quit))
            failures.push_back("back from another program through the frame: keys on " + KeysName());
        Keys(QStringLiteral("alt+F4"));
        checked = true;
    });
    Keys(QStringLiteral("alt+f"));
    WaitUntil([] { return QApplication::activePopupWidget() != nullptr; });
    Keys(QStringLiteral("v"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !PreviewFormVisible(); }));
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}

TEST_F(DesktopKeysTest, CancelOnTheSaveQuestionLeavesTheKeysWhereTheUserWas)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    MsgBoxScript::Stop(); // real boxes, activated by the window manager
    const struct {
        const char* name;
        std::function<void()> ask;
    } ways[] = {
        {"File > Open", [] { Keys(QStringLiteral("ctrl+o")); }},
        {"the frame's close box", [this] { RequestClose(Frame()); }},
    };
    editor.chkTotEnable.SetValue(1); // the TOT Warning up-down is usable
    Control* places[] = {&editor.txtTPL_RxFrequency(1), &editor.udTotPenaltyTime};
    for (const auto& way : ways)
        for (Control* place : places)
            for (const char* answer : {"Escape", "the Cancel button"}) {
                SCOPED_TRACE(std::string(way.name) + ", keys on " + place->Name().toStdString() + ", " + answer);
                editor.sstMain.SetTab(0);
                place->SetFocus();
                ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()) && HasKeys(*place); }));
                gDataChanged = true;
                bool answered = false;
                When([] { return MessageBoxShowing(); }, [&] {
                    QWidget* box = WaitForWindow(QStringLiteral("Save ?"));
                    ASSERT_NE(box, nullptr);
                    ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(box); }));
                    if (answer == std::string("Escape")) {
                        Keys(QStringLiteral("Escape"));
                    } else {
                        auto* cancel = static_cast<QMessageBox*>(box)->button(QMessageBox::Cancel);
                        ClickAt(cancel->mapToGlobal(cancel->rect().center()));
                    }
                    answered = true;
                });
                way.ask();
                ASSERT_TRUE(WaitUntil([&] { return answered && !MessageBoxShowing(); }));
                EXPECT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()); }));
                EXPECT_TRUE(KeysSettleOn(*place)) << "keys on " << KeysName();
            }
    MsgBoxScript::Start();
    gDataChanged = false;
}
TEST_F(DesktopKeysTest, BoxOpenedWhileAltHoldsTheMenuBarGivesTheKeysBackToTheControl)
{
    StartWithCodeplug();
    frmMain& editor = frmMain::Get();
    MsgBoxScript::Stop(); // real boxes, activated by the window manager
    Control& place = editor.txtTPL_RxFrequency(1);
    editor.sstMain.SetTab(0);
    place.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()) && HasKeys(place); }));
    // Alt alone puts the menu bar in its keyboard mode; a click on a toolbar button brings up a box.
    Keys(QStringLiteral("alt"));
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr; }));
    QToolButton* help = nullptr;
    for (QToolButton* button : Frame()->findChildren<QToolButton*>())
        if (button->text() == QLatin1String("Help"))
            help = button;
    ASSERT_NE(help, nullptr);
    bool answered = false;
    When([] { return MessageBoxShowing(); }, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(WaitUntil([&] { box = QApplication::activeModalWidget(); return box && ActiveWindowIs(box); }));
        Keys(QStringLiteral("Return"));
        answered = true;
    });
    ClickAt(help->mapToGlobal(help->rect().center()));
    ASSERT_TRUE(WaitUntil([&] { return answered && !MessageBoxShowing(); }));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindowIs(Frame()); }));
    EXPECT_TRUE(KeysSettleOn(place)) << "keys on " << KeysName();
    MsgBoxScript::Start();
}
} // namespace
