// What a new user meets on a desktop with a window manager: every dialog opens centred over the
// window it belongs to, wherever the user put that window, and whole on the screen (the file
// dialogs, the printer dialog and the PDF's Save dialog too); fixed dialogs and message boxes are
// transient for their owner and ask the window manager for a dialog's frame and no more.
#include "desktop_fixture.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/other_forms.h"
#include "link/frm_program.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "print/printer_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>

#include <array>
#include <functional>

namespace {

class DesktopFirstUseTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        StartWithCodeplug();
        // The real dialogs and boxes.
        DialogScript::Stop();
        MsgBoxScript::Stop();
    }
    void TearDown() override
    {
        DialogScript::Start();
        MsgBoxScript::Start();
        DesktopTest::TearDown();
    }

    // The frame has lain where the server has it, as the program knows it, for stillMs.
    bool FrameStill(int stillMs)
    {
        QRect last;
        QElapsedTimer still;
        return WaitUntil([&] {
            const QRect now = FrameRect(Frame());
            if (now != last || !PlacedAsTheServerSays(Frame())) {
                last = now;
                still.start();
            }
            return still.elapsed() >= stillMs;
        }, 10000);
    }

    // The user drags the frame there, once the program is done fitting it to the screen as it
    // came up (it looks again for a second after it has lain whole on the screen).
    void MoveFrameTo(QPoint topLeft)
    {
        ASSERT_TRUE(FrameStill(1500)) << "the frame settled as it came up";
        Xdotool({QStringLiteral("windowmove"), QString::number(XId(Frame())), QString::number(topLeft.x()),
                 QString::number(topLeft.y())});
        ASSERT_TRUE(WaitUntil([&] { return FrameRect(Frame()).topLeft() == topLeft; }));
        ASSERT_TRUE(FrameStill(300)) << "the frame stays at " << topLeft.x() << "," << topLeft.y();
        ASSERT_EQ(FrameRect(Frame()).topLeft(), topLeft);
    }

    // The window has the keys, as the X server and the program see it: only then does a key go to it.
    bool HasKeys(QWidget* window) const
    {
        return WaitUntil([&] {
            return Active() == XId(window) && QApplication::activeWindow() == window && window->focusWidget();
        });
    }

    // How far the centre of the window's frame lies from that of the program's frame.
    int OffCentre(QWidget* window) const
    {
        return (FrameRect(window).center() - FrameRect(Frame()).center()).manhattanLength();
    }

    // Where a window is expected: centred on the frame, or, when that would take it off the
    // screen's bottom right, as near it as the screen allows (against that corner).
    enum class Placed { Centred, InTheCorner };

    // The window, with the keys, is the frame's, lies whole on the screen, and is placed so.
    void ExpectPlaced(QWidget* window, const std::string& name, Placed placed = Placed::Centred)
    {
        ASSERT_NE(window, nullptr) << name;
        ASSERT_TRUE(HasKeys(window)) << name << " has the keys";
        EXPECT_EQ(TransientFor(window), XId(Frame())) << name << " is transient for the frame";
        const QPoint corner = WorkArea().bottomRight();
        const auto where = [&] {
            return placed == Placed::Centred ? OffCentre(window)
                                             : (FrameRect(window).bottomRight() - corner).manhattanLength();
        };
        WaitUntil([&] { return where() <= 4; });
        const QRect frame = FrameRect(window);
        EXPECT_LE(where(), 4) << name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                              << frame.height() << (placed == Placed::Centred ? " is off the frame's centre"
                                                                              : " is not against the screen's corner")
                              << "; the frame at " << FrameRect(Frame()).x() << "," << FrameRect(Frame()).y();
        EXPECT_TRUE(WorkArea().contains(frame)) << name << " lies off the screen";
    }

    // Opens a menu by its Alt key, then the item by its letter, once the menu shows.
    static void MenuKeys(const QString& menu, const QString& item)
    {
        Keys(QStringLiteral("alt+") + menu);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; })) << "the menu opened";
        Keys(item);
    }

    // Runs open; when a modal window of class Modal comes, checks it and closes it by closeKeys.
    // True once it has come and gone.
    template <class Modal>
    bool CheckModal(const std::function<void()>& open, const std::string& name, const QString& closeKeys,
                    Placed placed = Placed::Centred)
    {
        bool checked = false;
        When([] { return qobject_cast<Modal*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
            ExpectPlaced(QApplication::activeModalWidget(), name, placed);
            Keys(closeKeys);
            checked = true;
        });
        open();
        return WaitUntil([&] { return checked && !QApplication::activeModalWidget(); }, 10000);
    }
    static std::function<void()> KeysOf(const QString& keys)
    {
        return [keys] { Keys(keys); };
    }
};

TEST_F(DesktopFirstUseTest, EveryDialogOpensCentredOverTheFrameWhereverTheUserPutIt)
{
    MoveFrameTo(QPoint(150, 250));
    EXPECT_TRUE(CheckModal<QFileDialog>(KeysOf(QStringLiteral("ctrl+o")), "Open", QStringLiteral("Escape")));
    EXPECT_TRUE(CheckModal<QFileDialog>(KeysOf(QStringLiteral("ctrl+s")), "Save", QStringLiteral("Escape")));

    // Print: the printer dialog, then, with no printer installed, the Save dialog of the PDF.
    const bool pdf = !PrinterSurface::Installed();
    bool pdfChecked = false;
    When([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        ExpectPlaced(QApplication::activeModalWidget(), "printer dialog");
        // Armed once this action has returned: the printer dialog's loop ends after it.
        QTimer::singleShot(0, [&] {
            When([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
                ExpectPlaced(QApplication::activeModalWidget(), "PDF's Save dialog");
                Keys(QStringLiteral("Escape"));
                pdfChecked = true;
            });
        });
        Keys(pdf ? QStringLiteral("Return") : QStringLiteral("Escape"));
    });
    Keys(QStringLiteral("ctrl+p"));
    EXPECT_TRUE(WaitUntil([&] { return pdfChecked == pdf && !QApplication::activeModalWidget(); }, 10000));

    // A message box: "Save ?" before File > Exit, whose Esc is Cancel.
    gDataChanged = true;
    EXPECT_TRUE(CheckModal<QMessageBox>([] { MenuKeys(QStringLiteral("f"), QStringLiteral("x")); }, "message box",
                                        QStringLiteral("Escape")));
    ASSERT_NE(MDIFormMain::Loaded(), nullptr) << "Cancel kept the program";

    // A form: About.
    MenuKeys(QStringLiteral("h"), QStringLiteral("a"));
    ExpectPlaced(WaitForWindow(QStringLiteral("frmAbout")), "About");
    Keys(QStringLiteral("Return")); // its OK
    EXPECT_TRUE(WaitUntil([] { return !AboutFormVisible(); }));
}

// The frame pushed mostly off the screen's bottom right: a dialog centred on it would be too, so it
// is fitted onto the screen, as near the frame's centre as the screen allows.
TEST_F(DesktopFirstUseTest, DialogOfAFrameMostlyOffTheScreenComesUpWholeOnIt)
{
    const QRect area = WorkArea();
    MoveFrameTo(area.bottomRight() - QPoint(300, 200));
    EXPECT_TRUE(CheckModal<QFileDialog>(KeysOf(QStringLiteral("ctrl+o")), "Open", QStringLiteral("Escape"),
                                        Placed::InTheCorner));
    gDataChanged = true;
    EXPECT_TRUE(CheckModal<QMessageBox>([] { MenuKeys(QStringLiteral("f"), QStringLiteral("x")); }, "message box",
                                        QStringLiteral("Escape"), Placed::InTheCorner));
}

// A fixed dialog or a message box asks for a dialog's frame: a title with the window menu and a
// close box, moved and closed only. The window manager then offers neither resizing nor
// maximising. (openbox 3.6 still offers minimising, and draws the minimise and maximise buttons,
// on every dialog whatever it asks: only a window of the menu type loses them, and that one is
// never given the keys.)
TEST_F(DesktopFirstUseTest, FixedDialogsAndMessageBoxesAskForADialogsFrameOnly)
{
    const auto expectDialogFrame = [&](QWidget* window, const std::string& name) {
        ExpectPlaced(window, name);
        constexpr long FuncMove = 0x4, FuncClose = 0x20, DecorBorder = 0x2, DecorTitle = 0x8, DecorMenu = 0x10;
        const std::array<long, 5> motif = MotifHints(window);
        EXPECT_EQ(motif[1], FuncMove | FuncClose) << name << ": moved and closed only";
        EXPECT_EQ(motif[2], DecorBorder | DecorTitle | DecorMenu) << name << ": a title, border and close box only";
        WaitUntil([&] { return AllowedActions(window).contains(QStringLiteral("_NET_WM_ACTION_MOVE")); });
        const QStringList actions = AllowedActions(window);
        for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(actions.contains(QLatin1String(refused))) << name << " allows " << refused;
        EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << name;
    };

    gDataChanged = true;
    bool checked = false;
    When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        expectDialogFrame(QApplication::activeModalWidget(), "message box");
        Keys(QStringLiteral("Escape")); // Cancel: the program stays
        checked = true;
    });
    MenuKeys(QStringLiteral("f"), QStringLiteral("x"));
    EXPECT_TRUE(WaitUntil([&] { return checked && !QApplication::activeModalWidget(); }));
    ASSERT_NE(MDIFormMain::Loaded(), nullptr);
    gDataChanged = false;

    MenuKeys(QStringLiteral("h"), QStringLiteral("a"));
    expectDialogFrame(WaitForWindow(QStringLiteral("frmAbout")), "About");
    Keys(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil([] { return !AboutFormVisible(); }));

    Keys(QStringLiteral("ctrl+r"));
    expectDialogFrame(WaitForWindow(QStringLiteral("frmProgram")), "programming dialog");
    Keys(QStringLiteral("Escape")); // Esc on the Read button closes the dialog
    EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible(); }));
}
} // namespace
