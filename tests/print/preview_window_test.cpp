// The preview window over the engine's pages: scroll bars shown by the page's size, centring,
// the keys that change pages and scroll, the Fit view, and dragging the page.
#include "engine_fixture.h"
#include "support/activation.h"

#include "platform/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QScreen>
#include <cmath>

namespace {
class PreviewWindowTest : public EngineFixture {
protected:
    // A document of `pages` pages, each with its number printed large, shown modeless.
    frmMultiPgPreview& ShowPages(int pages)
    {
        engine->pStartDoc();
        engine->SetFontSize(40);
        for (int page = 0; page < pages; ++page) {
            engine->pPrint(QStringLiteral("Page %1").arg(page), 1, false);
            if (page + 1 < pages)
                engine->pNewPage();
        }
        engine->pEndDoc(0);
        frmMultiPgPreview& preview = frmMultiPgPreview::Get();
        preview.Form_Activate();
        return preview;
    }
    QImage PageImage(int page) const { return QImage(engine->PageImagePath(page)); }
    static void KeyUp(frmMultiPgPreview& preview, int key)
    {
        int code = key;
        preview.Picture1_KeyUp(code, 0);
    }
};

TEST_F(PreviewWindowTest, ScreenSizedWindowShowsBothBarsForALetterPage)
{
    frmMultiPgPreview& preview = ShowPages(1);
    // The whole screen, the window's frame included.
    EXPECT_EQ(preview.Widget()->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
    ASSERT_LT(preview.Width() - preview.Picture2.Width(), preview.Picture1.Width()) << "a screen wider than the page";
    EXPECT_TRUE(preview.picHScroll.Visible());
    EXPECT_TRUE(preview.VScroll1.Visible());
    EXPECT_EQ(preview.Picture1.Left(), 0);
    EXPECT_EQ(preview.Picture1.Top(), 0);
    EXPECT_EQ(preview.HScroll1.Width(), preview.Width() - preview.Picture2.Width() - 500);
    EXPECT_EQ(preview.Picture1.Surface().Picture(), PageImage(0));
    EXPECT_EQ(preview.cmd_print.Caption(), QStringLiteral("Print"));
    EXPECT_EQ(preview.cmd_quit.Caption(), QStringLiteral("Exit"));
    EXPECT_EQ(preview.cmdFullPage.Caption(), QStringLiteral("Fit"));
    EXPECT_EQ(preview.cmd_print.ToolTipText(), QStringLiteral("Print Options"));
    EXPECT_EQ(preview.cmd_quit.ToolTipText(), QStringLiteral("Close"));
    EXPECT_EQ(preview.cmdFullPage.ToolTipText(), QStringLiteral("Fit Page"));
}

TEST_F(PreviewWindowTest, APageNarrowerThanTheWindowIsCentredWithoutBars)
{
    frmMultiPgPreview& preview = ShowPages(1);
    preview.Move(0, 0, 30000, 20000);
    preview.Form_Activate();
    EXPECT_FALSE(preview.picHScroll.Visible());
    EXPECT_FALSE(preview.VScroll1.Visible());
    const int left = (30000 - preview.Picture2.Width() - preview.Picture1.Width()) / 2;
    EXPECT_EQ(preview.Picture1.Left(), left);
    EXPECT_EQ(preview.Picture1.Top(), 0);
}

// The user resizes the window: the bars and the page are laid out for the new size as at the
// first showing, every part of the page can be reached, and the whole-page view fits the new size.
TEST_F(PreviewWindowTest, AResizeLaysOutTheBarsThePageAndTheFitViewAgain)
{
    frmMultiPgPreview& preview = ShowPages(1);
    QWidget* window = preview.Widget();
    auto expectBarsFollow = [&] {
        EXPECT_EQ(preview.HScroll1.Width(), preview.Width() - preview.Picture2.Width() - 500);
        EXPECT_EQ(preview.picHScroll.Visible(), preview.Width() - preview.Picture2.Width() < preview.Picture1.Width());
        EXPECT_EQ(preview.VScroll1.Visible(), preview.Picture1.Height() >= preview.Height());
    };
    window->resize(1400, 1100); // wider and taller than the page: centred, no bars
    DoEvents();
    expectBarsFollow();
    EXPECT_FALSE(preview.picHScroll.Visible());
    EXPECT_EQ(preview.Picture1.Left(), (preview.Width() - preview.Picture2.Width() - preview.Picture1.Width()) / 2);
    EXPECT_EQ(preview.Picture1.Top(), 0);

    window->resize(700, 500); // smaller: both bars, and the page where they hold it
    DoEvents();
    expectBarsFollow();
    EXPECT_TRUE(preview.picHScroll.Visible());
    EXPECT_TRUE(preview.VScroll1.Visible());
    EXPECT_EQ(preview.Picture1.Left(), -preview.HScroll1.Value());
    EXPECT_EQ(preview.Picture1.Top(), -preview.VScroll1.Value());

    preview.cmdFullPage.SetValue(1);
    ASSERT_TRUE(preview.picFullPage.Visible());
    window->resize(1400, 800); // the whole-page view fits the new height, centred
    DoEvents();
    expectBarsFollow();
    const int height = preview.Height() - 100;
    const int width = int(std::lround(height * 0.773));
    EXPECT_EQ(preview.picFullPage.Height(), height);
    EXPECT_EQ(preview.picFullPage.Left(), (preview.Width() - preview.Picture2.Width() - width) / 2);
}

TEST_F(PreviewWindowTest, EndAndHomeAreTheOnlyPageKeys)
{
    {
        frmMultiPgPreview& preview = ShowPages(1);
        for (int key : {vbKeyEnd, vbKeyHome}) {
            KeyUp(preview, key);
            EXPECT_EQ(preview.CurrentPage, 0);
            EXPECT_EQ(preview.Picture1.Surface().Picture(), PageImage(0));
        }
        UnloadPreviewForm();
    }
    frmMultiPgPreview& preview = ShowPages(3);
    ASSERT_NE(PageImage(0), PageImage(2));
    preview.VScroll1.SetValue(1000);
    preview.HScroll1.SetValue(300);
    KeyUp(preview, vbKeyEnd);
    EXPECT_EQ(preview.CurrentPage, 2);
    EXPECT_EQ(preview.Picture1.Surface().Picture(), PageImage(2));
    EXPECT_EQ(preview.VScroll1.Value(), 0);
    EXPECT_EQ(preview.HScroll1.Value(), 0);
    for (int key : {vbKeyPageDown, vbKeyPageUp, vbKeyRight})
        KeyUp(preview, key);
    EXPECT_EQ(preview.CurrentPage, 2);
    KeyUp(preview, vbKeyHome);
    EXPECT_EQ(preview.CurrentPage, 0);
    EXPECT_EQ(preview.Picture1.Surface().Picture(), PageImage(0));
    // The same keys on the vertical bar.
    int code = vbKeyEnd;
    preview.VScroll1_KeyUp(code, 0);
    EXPECT_EQ(preview.CurrentPage, 2);
}

TEST_F(PreviewWindowTest, ArrowKeysScrollBySmallChangeWithinTheBars)
{
    frmMultiPgPreview& preview = ShowPages(1);
    KeyUp(preview, vbKeyDown);
    EXPECT_EQ(preview.VScroll1.Value(), 774);
    // Positions land on whole pixels.
    EXPECT_EQ(preview.Picture1.Top(), -774);
    KeyUp(preview, vbKeyRight);
    EXPECT_EQ(preview.HScroll1.Value(), 297);
    EXPECT_EQ(preview.Picture1.Left(), -297);
    KeyUp(preview, vbKeyUp);
    KeyUp(preview, vbKeyLeft);
    EXPECT_EQ(preview.VScroll1.Value(), 0);
    EXPECT_EQ(preview.HScroll1.Value(), 0);
    // A step past Min (-500) is refused: the position stays.
    KeyUp(preview, vbKeyUp);
    EXPECT_EQ(preview.VScroll1.Value(), 0);
    for (int i = 0; i < 20; ++i)
        KeyUp(preview, vbKeyDown);
    EXPECT_EQ(preview.VScroll1.Value(), 774 * 10);
    EXPECT_EQ(preview.VScroll1.Value(), preview.VScroll1.Max());
    // Page Up and Page Down on the vertical bar scroll sideways while the horizontal bar shows.
    int code = vbKeyPageDown;
    preview.VScroll1_KeyUp(code, 0);
    EXPECT_EQ(preview.HScroll1.Value(), 297);
    code = vbKeyPageUp;
    preview.VScroll1_KeyUp(code, 0);
    EXPECT_EQ(preview.HScroll1.Value(), 0);
    preview.picHScroll.SetVisible(false);
    code = vbKeyPageDown;
    preview.VScroll1_KeyUp(code, 0);
    EXPECT_EQ(preview.HScroll1.Value(), 0);
    // Up and Down on the horizontal bar move the vertical one.
    preview.picHScroll.SetVisible(true);
    code = vbKeyUp;
    preview.HScroll1_KeyUp(code, 0);
    EXPECT_EQ(preview.VScroll1.Value(), 774 * 9);
}

TEST_F(PreviewWindowTest, FitShowsTheWholePageAndBack)
{
    frmMultiPgPreview& preview = ShowPages(1);
    ASSERT_TRUE(preview.picHScroll.Visible());
    preview.cmdFullPage.SetValue(1);
    EXPECT_EQ(preview.FitPicture(), 1);
    EXPECT_FALSE(preview.Picture1.Visible());
    EXPECT_TRUE(preview.picFullPage.Visible());
    const int width = preview.Width() - preview.Picture2.Width() - 100;
    EXPECT_EQ(preview.picFullPage.Left(), 50);
    EXPECT_EQ(preview.picFullPage.Width(), width);
    EXPECT_EQ(preview.picFullPage.Height(), int(std::lround(width * 0.773)));
    // The view holds the page shrunk: its text is somewhere on it, not blank.
    const QImage view = preview.picFullPage.Surface().Image();
    bool inked = false;
    for (int y = 0; y < view.height() && !inked; ++y)
        for (int x = 0; x < view.width() && !inked; ++x)
            inked = qGray(view.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);

    preview.cmdFullPage.SetValue(0);
    EXPECT_EQ(preview.FitPicture(), 0);
    EXPECT_TRUE(preview.Picture1.Visible());
    EXPECT_FALSE(preview.picFullPage.Visible());

    // Without the horizontal bar the view is as high as the window less 100, and centred.
    preview.Move(0, 0, 30000, 12000);
    preview.Form_Activate();
    ASSERT_FALSE(preview.picHScroll.Visible());
    int key = ' ';
    preview.cmdFullPage_KeyPress(key);
    EXPECT_EQ(preview.cmdFullPage.Value(), 1);
    EXPECT_TRUE(preview.picFullPage.Visible());
    const int height = 12000 - 100;
    const int fitWidth = int(std::lround(height * 0.773));
    EXPECT_EQ(preview.picFullPage.Height(), height);
    EXPECT_EQ(preview.picFullPage.Width(), fitWidth);
    EXPECT_EQ(preview.picFullPage.Left(), (30000 - preview.Picture2.Width() - fitWidth) / 2);
    EXPECT_EQ(preview.picFullPage.Top(), 0);
}

TEST_F(PreviewWindowTest, DraggingStopsAtTheBarsAndSetsThemOnRelease)
{
    frmMultiPgPreview& preview = ShowPages(1);
    preview.Picture1_MouseDown(vbLeftButton, 0, 3000, 9000);
    // Upwards by far more than the bar allows: held at Max.
    preview.Picture1_MouseMove(vbLeftButton, 0, 2700, 0);
    EXPECT_EQ(preview.Picture1.Top(), -7740);
    EXPECT_EQ(preview.Picture1.Left(), -300);
    EXPECT_EQ(preview.VScroll1.Value(), 0) << "the bars wait for the release";
    preview.Picture1_MouseUp(vbLeftButton, 0, 2700, 0);
    EXPECT_EQ(preview.VScroll1.Value(), 7740);
    EXPECT_EQ(preview.HScroll1.Value(), 300);
}

TEST_F(PreviewWindowTest, VisibleOnlyWhileShown)
{
    EXPECT_FALSE(frmMultiPgPreview::IsVisible());
    engine->pStartDoc();
    EXPECT_FALSE(frmMultiPgPreview::IsVisible()) << "loaded as the canvas, not shown";
    engine->pEndDoc(0);
    EXPECT_TRUE(frmMultiPgPreview::IsVisible());
    frmMultiPgPreview::Get().cmd_quit.Press();
    EXPECT_FALSE(frmMultiPgPreview::IsVisible());
    EXPECT_FALSE(frmMultiPgPreview::Loaded() && !frmMultiPgPreview::Loaded()->Unloaded());
}
} // namespace

namespace {
class PreviewActivationTest : public EngineFixture {};
TEST_F(PreviewActivationTest, ShowingThePreviewActivatesIt)
{
    engine->pStartDoc();
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    preview.picHScroll.SetVisible(false);
    engine->pEndDoc(0);
    DoEvents();
    EXPECT_TRUE(preview.picHScroll.Visible()) << "Form_Activate set the bars";
    EXPECT_TRUE(preview.Picture1.HasFocus());
}
} // namespace

namespace {
class PreviewInputTest : public EngineFixture {};
// The user's own keys and mouse reach the handlers: End on the page, a drag with the left button.
TEST_F(PreviewInputTest, KeysAndMouseOnThePage)
{
    engine->pStartDoc();
    engine->pNewPage();
    engine->pEndDoc(0);
    DoEvents();
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    QWidget* page = preview.Picture1.Widget();
    QTest::keyClick(page, Qt::Key_End);
    EXPECT_EQ(preview.CurrentPage, 1);
    QTest::keyClick(page, Qt::Key_Home);
    EXPECT_EQ(preview.CurrentPage, 0);

    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), page->mapToGlobal(QPointF(200, 200)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    EXPECT_EQ(preview.Picture1.Top(), -1500); // 100 pixels up
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    EXPECT_EQ(preview.VScroll1.Value(), 1500);
}
} // namespace

namespace {
class PreviewReturnTest : public EngineFixture {};

// On a screen wide enough to centre the page, coming back to the preview leaves the page where
// the vertical bar holds it, and the next Down moves it one step on.
TEST_F(PreviewReturnTest, PageAndBarsAgreeAfterComingBack)
{
    engine->pStartDoc();
    engine->pPrint(QStringLiteral("Page 0"), 1, false);
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    engine->pEndDoc(0);
    // Shown, it fits the screen; the user then makes it wider than the page.
    preview.Move(0, 0, 1600 * 15, 1000 * 15);
    QApplication::setActiveWindow(preview.Widget());
    DoEvents();
    ASSERT_GT(preview.Width() - preview.Picture2.Width(), preview.Picture1.Width()) << "the page is centred";
    ASSERT_TRUE(preview.VScroll1.Visible());
    QWidget* page = preview.Picture1.Widget();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(page, Qt::Key_Down);
    EXPECT_EQ(preview.VScroll1.Value(), 3 * 774);
    EXPECT_EQ(preview.Picture1.Top(), -3 * 774);

    ActivateElsewhereAndBack(preview.Widget());
    EXPECT_EQ(preview.Picture1.Top(), -preview.VScroll1.Value());
    EXPECT_EQ(preview.Picture1.Top(), -3 * 774);
    QTest::keyClick(page, Qt::Key_Down);
    EXPECT_EQ(preview.VScroll1.Value(), 4 * 774);
    EXPECT_EQ(preview.Picture1.Top(), -4 * 774);

    // The same with the whole-page view on: its toggle keeps showing the "on" picture.
    QTest::mouseClick(preview.cmdFullPage.Widget(), Qt::LeftButton);
    ASSERT_EQ(preview.FitPicture(), 1);
    ActivateElsewhereAndBack(preview.Widget());
    EXPECT_EQ(preview.FitPicture(), 1);
    EXPECT_TRUE(preview.picFullPage.Visible());
}

// The Fit toggle is a button that stays down while the whole page shows, with a picture of
// each state.
TEST_F(PreviewReturnTest, FitToggleIsAButtonShowingItsTwoPictures)
{
    engine->pStartDoc();
    engine->pEndDoc(0);
    DoEvents();
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    auto* button = qobject_cast<QAbstractButton*>(preview.cmdFullPage.Widget());
    ASSERT_TRUE(button);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(button)) << "a tick box, not a button";
    EXPECT_TRUE(button->isCheckable());
    const QImage off = preview.imgFit(0).Picture().toImage(), on = preview.imgFit(1).Picture().toImage();
    ASSERT_FALSE(off.isNull());
    ASSERT_FALSE(on.isNull());
    EXPECT_NE(off, on);
    auto shown = [&] { return button->icon().pixmap(off.size()).toImage().convertToFormat(off.format()); };
    EXPECT_EQ(shown(), off);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(preview.cmdFullPage.Value(), 1);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(preview.picFullPage.Visible());
    EXPECT_EQ(shown(), on.convertToFormat(off.format()));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(preview.cmdFullPage.Value(), 0);
    EXPECT_FALSE(preview.picFullPage.Visible());
    EXPECT_EQ(shown(), off);
    // Any key on the toggle flips it once.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_F, Qt::Key_Space}) {
        const int before = preview.cmdFullPage.Value();
        button->setFocus();
        QTest::keyClick(button, key);
        EXPECT_EQ(preview.cmdFullPage.Value(), 1 - before) << "key " << key;
        EXPECT_EQ(preview.picFullPage.Visible(), before == 0);
        EXPECT_EQ(shown(), before == 0 ? on.convertToFormat(off.format()) : off);
    }
}
} // namespace

namespace {
class LeftoverFolderTest : public EngineFixture {
protected:
    // A folder under TEMP holding the given files.
    QString MakeFolder(const QString& name, const QStringList& files)
    {
        QDir(temp_.path()).mkdir(name);
        const QString path = QDir(temp_.path()).filePath(name);
        for (const QString& file : files) {
            QFile f(QDir(path).filePath(file));
            f.open(QIODevice::WriteOnly);
            f.write("BM");
        }
        return path;
    }
};

// Page images of a killed run stay in their folder; the next preview removes that folder, and
// only the program's own folders whose process is gone.
TEST_F(LeftoverFolderTest, NextPreviewRemovesFoldersOfGoneRunsOnly)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    gone.waitForFinished();
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    const QString dead = MakeFolder(QStringLiteral("ostrelo-preview-%1-aB3xYz").arg(gonePid), {QStringLiteral("PPview0.bmp"), QStringLiteral("PPview1.bmp")});
    const QString deadWithMore = MakeFolder(QStringLiteral("ostrelo-preview-%1-Qw12Er").arg(gonePid), {QStringLiteral("PPview0.bmp"), QStringLiteral("notes.txt")});
    const QString alive = MakeFolder(QStringLiteral("ostrelo-preview-%1-Zx98Cv").arg(running.processId()), {QStringLiteral("PPview0.bmp")});
    const QString noPid = MakeFolder(QStringLiteral("ostrelo-preview-Kd82Lm"), {QStringLiteral("PPview0.bmp")});
    const QString other = MakeFolder(QStringLiteral("someone-else-%1-aaaaaa").arg(gonePid), {QStringLiteral("PPview0.bmp")});

    engine->pStartDoc();
    engine->pEndDoc(0);
    running.kill();
    running.waitForFinished();

    EXPECT_FALSE(QDir(dead).exists());
    EXPECT_TRUE(QDir(deadWithMore).exists());
    EXPECT_EQ(QDir(deadWithMore).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
    EXPECT_TRUE(QFile::exists(QDir(alive).filePath(QStringLiteral("PPview0.bmp"))));
    EXPECT_TRUE(QFile::exists(QDir(noPid).filePath(QStringLiteral("PPview0.bmp"))));
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("PPview0.bmp"))));
    // This run's own folder tells its process.
    EXPECT_TRUE(QFileInfo(engine->TempPath().chopped(1)).fileName().startsWith(
        QStringLiteral("ostrelo-preview-%1-").arg(QCoreApplication::applicationPid())));
}
} // namespace

namespace {
class PreviewKeysTest : public EngineFixture {
protected:
    frmMultiPgPreview& ShowOnePage()
    {
        engine->pStartDoc();
        engine->pPrint(QStringLiteral("Page 0"), 1, false);
        engine->pEndDoc(0);
        frmMultiPgPreview& preview = frmMultiPgPreview::Get();
        QApplication::setActiveWindow(preview.Widget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview.Widget()));
        DoEvents();
        return preview;
    }
    // Tabs from the page until `button` has the keys.
    static void TabTo(CommandButton& button)
    {
        for (int i = 0; i < 20 && !button.HasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            DoEvents();
        }
        ASSERT_TRUE(button.HasFocus());
    }
};

// Coming back from another application runs no Activate: the keys stay on the button the user
// tabbed to, and Space then presses it.
TEST_F(PreviewKeysTest, ComingBackFromAnotherApplicationKeepsTheFocusedButton)
{
    frmMultiPgPreview& preview = ShowOnePage();
    TabTo(preview.cmd_quit);
    auto other = ActivateAnotherApplication();
    ASSERT_TRUE(other);
    other.reset();
    ASSERT_TRUE(ComeBackTo(preview.Widget()));
    EXPECT_TRUE(preview.cmd_quit.HasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    DoEvents();
    EXPECT_FALSE(frmMultiPgPreview::IsVisible());
}

// With the whole page on, coming back keeps the view as it is (the Fit step does not run again).
TEST_F(PreviewKeysTest, ComingBackWithFitOnLeavesTheView)
{
    frmMultiPgPreview& preview = ShowOnePage();
    QTest::mouseClick(preview.cmdFullPage.Widget(), Qt::LeftButton);
    DoEvents();
    ASSERT_TRUE(preview.picFullPage.Visible());
    // The Fit step paints the view afresh; a mark left in it shows it did not run.
    QImage mark(4, 4, QImage::Format_RGB32);
    mark.fill(Qt::red);
    preview.picFullPage.Surface().SetPicture(mark);
    auto other = ActivateAnotherApplication();
    ASSERT_TRUE(other);
    other.reset();
    ASSERT_TRUE(ComeBackTo(preview.Widget()));
    EXPECT_EQ(preview.picFullPage.Surface().Picture(), mark);
    EXPECT_TRUE(preview.picFullPage.Visible());
}

// Enter on a focused command button presses it, as Space does.
TEST_F(PreviewKeysTest, EnterPressesTheFocusedButton)
{
    frmMultiPgPreview& preview = ShowOnePage();
    TabTo(preview.cmd_quit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    DoEvents();
    EXPECT_FALSE(frmMultiPgPreview::IsVisible());
}
} // namespace
