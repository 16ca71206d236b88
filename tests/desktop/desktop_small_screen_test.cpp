// The program's windows on a screen smaller than their layout: each comes up whole on the screen,
// its window manager's frame included, and every control in it can be seen, where it lies or by
// scrolling to it. On a screen where the layout fits, every window shows all of it unscrolled.
// The screen and the scale are set before the program starts, so each case runs this executable
// again on a desktop of that size (see OwnScreen()), with the scale in QT_SCALE_FACTOR.
#include "desktop_fixture.h"
#include "desktop_session.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "channels/tone_list_rules.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/common_dialog.h"
#include "print/printer_surface.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintDialog>
#include <QProcess>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

struct ScreenCase {
    const char* size;
    const char* scale;
    bool fits; // every window fits unscrolled at its designed size
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.size << " at scale " << c.scale; }

class SmallScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SmallScreenTest, EveryWindowIsWholeOnTheScreenAndReachesEveryControl)
{
    if (!DesktopFailure().empty())
        GTEST_SKIP() << "No desktop for this test: " << DesktopFailure();
    if (!OwnScreen().size.empty())
        GTEST_SKIP() << "already on a screen of its own";
    const ScreenCase& c = GetParam();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--screen"), QString::fromLatin1(c.size),
                     QStringLiteral("--gtest_filter=WindowsOnThisScreen.*")};
    if (c.fits)
        args << QStringLiteral("--fits");
    run.start(QCoreApplication::applicationFilePath(), args);
    // Each case of the child run has a time limit of its own, and a hung one ends the child naming
    // itself (desktop_main.cpp): this bound only catches a child that never starts its cases.
    const bool finished = run.waitForFinished(200000);
    if (!finished) {
        run.kill();
        run.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(run.readAll());
    ASSERT_TRUE(finished) << "still running after 200 s:\n" << output.toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         ::testing::Values(ScreenCase{"1024x768", "2", false}, ScreenCase{"1600x1000", "1.5", true},
                                           ScreenCase{"1600x1000", "2", true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = std::string(info.param.size) + "_scale_" + info.param.scale;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

// Why control cannot be seen whole, or "" when it can: it lies inside each container up to its
// window's client area, where the content of a scroll area counts when the area's bars can bring
// it into view (unless scrolling is not allowed).
std::string Unseen(const QWidget* control, bool scrolling)
{
    QRect r = control->rect();
    for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        QRect room = parent->rect();
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        const bool scrolled = scrolling && area && area->viewport() == parent;
        if (scrolled) {
            const QScrollBar* h = area->horizontalScrollBar();
            const QScrollBar* v = area->verticalScrollBar();
            r.translate(h->value(), v->value());
            room.setSize(room.size() + QSize(h->maximum(), v->maximum()));
        }
        if (!room.contains(r)) {
            const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                                  : control->objectName();
            return QStringLiteral("%1 at %2,%3 %4x%5 lies outside %6 (%7x%8%9)")
                .arg(name)
                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className()) : parent->objectName())
                .arg(room.width()).arg(room.height())
                .arg(scrolled ? QStringLiteral(", scrolling counted") : QString())
                .toStdString();
        }
        if (scrolled)
            r = parent->rect(); // what shows of the content is the viewport
    }
    return {};
}

class WindowsOnThisScreen : public DesktopTest {
protected:
    void SetUp() override
    {
        if (OwnScreen().size.empty())
            GTEST_SKIP() << "run by SmallScreenTest on a screen of its own";
        DesktopTest::SetUp();
    }

    void StartWithCodeplug(const CodeplugBytes& bytes)
    {
        StartProgram(WriteProgramFile(QStringLiteral("radio.cpg"), WriteCpg(bytes)));
        ASSERT_NE(WaitForWindow(QStringLiteral("MDIFormMain")), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Active() == XId(Frame()) && QApplication::activeWindow() == Frame(); }));
        // The frame is fitted to the screen after it shows, and may move on the way: clicks are
        // aimed once it has stayed where the server has it for a while.
        ASSERT_TRUE(Settled(Frame()));
    }
    // The window has stayed where the server has it for half a second.
    bool Settled(QWidget* window)
    {
        QRect last;
        int still = 0;
        return WaitUntil([&] {
            const QRect now = FrameRect(window);
            still = now == last && PlacedAsTheServerSays(window) ? still + 1 : 0;
            last = now;
            QTest::qWait(50);
            return still >= 10;
        }, 8000);
    }
    QWidget* Frame() const { return MDIFormMain::Get().Widget(); }
    QPoint Centre(const QWidget* w) const { return w->mapToGlobal(w->rect().center()); }

    // The window, placed by the window manager and fitted by the program, lies whole in the
    // screen's available area as the server has it, and every control in it can be seen.
    void ExpectWholeWithEveryControl(QWidget* window)
    {
        ASSERT_NE(window, nullptr) << "the window did not come";
        const std::string name = window->objectName().isEmpty() ? window->windowTitle().toStdString()
                                                                : window->objectName().toStdString();
        auto whole = [&] { return FrameRect(window) != QRect() && WorkArea().contains(FrameRect(window)); };
        WaitUntil(whole, 4000);
        const QRect frame = FrameRect(window), area = WorkArea();
        EXPECT_TRUE(whole()) << name << ": frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                             << frame.height() << " on " << area.width() << "x" << area.height();
        int unseen = 0;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            if (control->isWindow() || !control->isVisibleTo(window) || control->rect().isEmpty())
                continue;
            const std::string why = Unseen(control, !OwnScreen().fits);
            if (!why.empty() && ++unseen <= 5)
                ADD_FAILURE() << name << ": " << why;
        }
        EXPECT_EQ(unseen, 0) << name << ": controls that cannot be seen";
    }

    // The real file dialog of a command: checked, then cancelled by Esc.
    void CheckFileDialogOf(const std::function<void()>& command, const QString& title)
    {
        DialogScript::Stop();
        bool checked = false;
        When([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            EXPECT_EQ(dialog->windowTitle(), title);
            EXPECT_TRUE(WaitUntil([&] { return FrameRect(dialog) != QRect() && PlacedAsTheServerSays(dialog); }));
            ExpectWholeWithEveryControl(dialog);
            Keys(QStringLiteral("Escape")); // Cancel, with the keys in the file name
            checked = true;
        });
        command();
        EXPECT_TRUE(WaitUntil([&] { return checked && !QApplication::activeModalWidget(); })) << title.toStdString();
        DialogScript::Start();
    }
};

TEST_F(WindowsOnThisScreen, TonePickerShowsTheCurrentToneAndReachesEveryToneAndCode)
{
    CodeplugBytes bytes = RadioImage(1);
    bytes[ChannelRecordOffset(1) + RecRxSquelchCode] = 42; // TPL 254.1 Hz, the last tone
    StartWithCodeplug(bytes);
    frmMain::Get().sstMain.SetTab(1); // the channel grid
    auto* table = qobject_cast<QTableWidget*>(frmMain::Get().fgChannel.Widget());
    const QRect cell = table->visualRect(table->model()->index(1, ColRxPL));
    ClickAt(table->viewport()->mapToGlobal(cell.center())); // a press on the cell opens the picker
    QWidget* window = WaitForWindow(QStringLiteral("frmChannelToneOption"));
    ASSERT_NE(window, nullptr);
    frmChannelToneOption& picker = frmChannelToneOption::Get();
    ExpectWholeWithEveryControl(window);
    // The current tone has the keys, in view and whole.
    QLineEdit* current = picker.txtToneData(41).Edit();
    EXPECT_TRUE(WaitUntil([&] { return current->hasFocus(); }));
    EXPECT_EQ(current->text(), QStringLiteral("254.1"));
    EXPECT_EQ(Unseen(current, false), "") << "the current tone is scrolled into view";
    EXPECT_LE(current->fontMetrics().horizontalAdvance(current->text()), current->width());

    // DPL shows the codes, all of them within reach.
    QWidget* dpl = picker.optChOption(OptionDpl).Widget();
    ASSERT_EQ(Unseen(dpl, false), "");
    ASSERT_TRUE(Settled(window));
    ClickAt(Centre(dpl));
    ASSERT_TRUE(WaitUntil([&] { return picker.fraDcsData.Visible(); }));
    WaitUntil([&] { return picker.txtDcsData(0).Edit()->hasFocus(); });
    ExpectWholeWithEveryControl(window);
    Keys(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([] { return !frmChannelToneOption::IsVisible(); }));
}

TEST_F(WindowsOnThisScreen, ProgramDialogShowsItsBarAndButtons)
{
    StartWithCodeplug(RadioImage(1));
    Keys(QStringLiteral("ctrl+r"));
    QWidget* window = WaitForWindow(QStringLiteral("frmProgram"));
    ExpectWholeWithEveryControl(window);
    Keys(QStringLiteral("Escape")); // Esc on the Read button closes the dialog
    EXPECT_TRUE(WaitUntil([] { return !frmProgram::IsVisible(); }));
}

TEST_F(WindowsOnThisScreen, AboutAndPasswordPromptAreWhole)
{
    StartWithCodeplug(RadioImage(1));
    Keys(QStringLiteral("alt+h"));
    WaitUntil([] { return QApplication::activePopupWidget() != nullptr; });
    Keys(QStringLiteral("a"));
    {
        SCOPED_TRACE("About");
        QWidget* about = WaitForWindow(QStringLiteral("frmAbout"));
        ExpectWholeWithEveryControl(about);
        ASSERT_TRUE(WaitUntil([&] { return Active() == XId(about); }));
        Keys(QStringLiteral("Return")); // OK, the default button
        EXPECT_TRUE(WaitUntil([] { return !AboutFormVisible(); }));
    }

    CodeplugBytes locked = RadioImage(2);
    locked[Password] = '7';
    locked[PasswordLength2] = 1;
    DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("locked.cpg"), WriteCpg(locked)));
    Keys(QStringLiteral("ctrl+o"));
    SCOPED_TRACE("password prompt");
    QWidget* prompt = WaitForWindow(QStringLiteral("frmProtection"));
    ExpectWholeWithEveryControl(prompt);
    ASSERT_TRUE(WaitUntil([&] { return Active() == XId(prompt); }));
    Xdotool({QStringLiteral("type"), QStringLiteral("7")});
    Keys(QStringLiteral("Return"));
    EXPECT_TRUE(WaitUntil([] { return !frmProtection::IsVisible(); }));
}

TEST_F(WindowsOnThisScreen, OpenSaveAndPrintDialogsShowTheirButtons)
{
    StartWithCodeplug(RadioImage(1));
    CheckFileDialogOf([] { Keys(QStringLiteral("ctrl+o")); }, QStringLiteral("Open"));
    CheckFileDialogOf([] { Keys(QStringLiteral("ctrl+s")); }, QStringLiteral("Save"));

    // Print: the printer dialog, then, with no printer installed, the Save dialog of the PDF.
    DialogScript::Stop();
    const bool pdf = !PrinterSurface::Installed();
    bool printerChecked = false, pdfChecked = false;
    When([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ExpectWholeWithEveryControl(dialog);
        printerChecked = true;
        // Armed once this action has returned: the printer dialog's loop ends after it.
        QTimer::singleShot(0, [&] {
            When([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
                ExpectWholeWithEveryControl(QApplication::activeModalWidget());
                Keys(QStringLiteral("Escape"));
                pdfChecked = true;
            });
        });
        Keys(pdf ? QStringLiteral("Return") : QStringLiteral("Escape"));
    });
    Keys(QStringLiteral("ctrl+p"));
    EXPECT_TRUE(WaitUntil([&] { return printerChecked && pdfChecked == pdf && !QApplication::activeModalWidget(); }, 10000));
    DialogScript::Start();
}
} // namespace
