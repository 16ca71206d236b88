// Events reach only the control they are for: a form's key preview sees the key-ups of its own
// controls and nothing of another window. Sizes given in twips read back as given. The file
// dialogs' filter names its pattern once.
#include "gui_fixture.h"

#include "platform/common_dialog.h"
#include "platform/controls.h"
#include "platform/form.h"

#include <QLineEdit>
#include <QPointer>

namespace {

class PreviewForm : public SingleForm<PreviewForm> {
public:
    PreviewForm() : SingleForm(new QWidget)
    {
        Widget()->resize(300, 200);
        // Inside a frame, as the editor's controls lie inside its tabs and frames.
        auto* frame = new QWidget(Body());
        frame->setGeometry(0, 0, 300, 200);
        box = new TextBox(frame, QStringLiteral("txtBox"));
        SetKeyPreview(true);
    }
    ~PreviewForm() override { delete box; }
    TextBox* box;
};

class EventRoutingTest : public GuiTest {
protected:
    // Shows the form and makes it the active window; false when the window system never did.
    static bool ShowActiveForm(Form& form)
    {
        form.Show();
        QApplication::setActiveWindow(form.Widget());
        return QTest::qWaitForWindowActive(form.Widget());
    }
};

TEST_F(EventRoutingTest, KeyPreviewSeesOnlyItsOwnForm)
{
    auto* other = new QLineEdit(Window());
    other->setGeometry(10, 10, 200, 30);
    ShowActive();

    PreviewForm& form = PreviewForm::Get();
    form.KeyUp = [this](int& KeyCode, int) { log << QStringLiteral("KeyUp %1").arg(KeyCode); };
    form.KeyDown = [this](int& KeyCode, int) { log << QStringLiteral("KeyDown %1").arg(KeyCode); };
    form.MouseDown = [this](int, int, double, double) { log << QStringLiteral("MouseDown"); };
    form.MouseMove = [this](int, int, double, double) { log << QStringLiteral("MouseMove"); };

    // Another window: none of its events reach the form, and its own widgets still get them.
    other->setFocus();
    DoEvents();
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(other, QPoint(20, 10));
    QTest::keyClick(other, Qt::Key_A);
    DoEvents();
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(other->text(), QStringLiteral("a"));

    // The form's own control: its key-up is previewed once; its key-down and clicks are its own.
    ASSERT_TRUE(ShowActiveForm(form));
    form.box->SetFocus();
    DoEvents();
    log.clear();
    QTest::keyClick(form.box->Widget(), Qt::Key_B);
    QTest::mouseClick(form.box->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    DoEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("KeyUp 66")});
    EXPECT_EQ(form.box->Text(), QStringLiteral("b"));
    form.Unload();
    DoEvents();
}

TEST_F(EventRoutingTest, UnloadedFormRaisesNoMoreEvents)
{
    ShowActive();
    PreviewForm& form = PreviewForm::Get();
    ASSERT_TRUE(ShowActiveForm(form));
    form.box->SetFocus();
    DoEvents();
    ASSERT_TRUE(form.box->HasFocus());
    form.box->LostFocus = [this] {
        log << QStringLiteral("LostFocus");
        PreviewForm::Get(); // what a real handler does: it reaches for its form
    };
    // Hiding the window takes the focus from the box; the notification is queued.
    form.Unload();
    QTest::qWait(20);
    DoEvents();
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(PreviewForm::Loaded());
    if (PreviewForm* again = PreviewForm::Loaded())
        again->Unload();
}

// A box held while its form unloads: the release that still reaches it clicks nothing.
TEST_F(EventRoutingTest, ABoxHeldWhileItsFormUnloadsClicksNothing)
{
    ShowActive();
    PreviewForm& form = PreviewForm::Get();
    ASSERT_TRUE(ShowActiveForm(form));
    form.box->Click = [this] {
        log << QStringLiteral("Click");
        PreviewForm::Get();
    };
    QPointer<QWidget> edit = form.box->Widget();
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(3, 3));
    form.Unload();
    ASSERT_TRUE(edit);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(3, 3));
    DoEvents();
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(PreviewForm::Loaded());
    if (PreviewForm* again = PreviewForm::Loaded())
        again->Unload();
}

TEST_F(EventRoutingTest, SizesReadBackInTheTwipsTheyWereGiven)
{
    Label label(Window(), QStringLiteral("lblSize"));
    // 8150 and 15127 twips are not whole pixels.
    label.Move(1007, 22, 15127, 8150);
    EXPECT_EQ(label.Left(), 1007);
    EXPECT_EQ(label.Top(), 22);
    EXPECT_EQ(label.Width(), 15127);
    EXPECT_EQ(label.Height(), 8150);
    label.SetHeight(1001);
    label.SetWidth(299);
    EXPECT_EQ(label.Height(), 1001);
    EXPECT_EQ(label.Width(), 299);
    // A size the window system changed is read from the window again.
    label.Widget()->resize(40, 30);
    label.Widget()->move(7, 9);
    EXPECT_EQ(label.Width(), 600);
    EXPECT_EQ(label.Height(), 450);
    EXPECT_EQ(label.Left(), 105);
    EXPECT_EQ(label.Top(), 135);
}

TEST(FileFilterTest, PatternIsNamedOnce)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Programmer data file (*.cpg)|*.cpg")),
              QStringLiteral("Programmer data file (*.cpg)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Codeplug|*.cpg|All files (*.*)|*.*")),
              QStringLiteral("Codeplug (*.cpg);;All files (*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Pictures|*.bmp;*.jpg")), QStringLiteral("Pictures (*.bmp *.jpg)"));
}

} // namespace
