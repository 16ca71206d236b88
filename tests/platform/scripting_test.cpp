// Message boxes and common dialogs under test scripting: recorded, answered from the script, and
// answered by the default button (or a cancel) when the script runs out.
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Starting and stopping the script around each test keeps queued answers and recorded boxes from
// carrying over into the next test.
class MsgBoxScripting : public ::testing::Test {
protected:
    void SetUp() override { MsgBoxScript::Start(); }
    void TearDown() override { MsgBoxScript::Stop(); }
};

TEST_F(MsgBoxScripting, RecordsEveryBoxWithTheDefaultTitle)
{
    // Only the first box takes the scripted vbNo; the other two get their default button, OK and
    // Retry.
    MsgBoxScript::Answer(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Save changes?"), vbYesNoCancel + vbQuestion), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Done")), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("Port busy"), vbRetryCancel, QStringLiteral("Com Port")), vbRetry);
    const QList<ShownMessage>& shown = MsgBoxScript::Shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].prompt, "Save changes?");
    EXPECT_EQ(shown[0].buttons, vbYesNoCancel + vbQuestion);
    EXPECT_EQ(shown[0].title, "Ostrelo CPS");
    EXPECT_EQ(shown[1].buttons, vbOKOnly);
    EXPECT_EQ(shown[1].title, "Ostrelo CPS");
    EXPECT_EQ(shown[2].title, "Com Port");
}

// Scripted answers are used first in, first out; the third box, with the script empty, gets Yes,
// the first button of vbYesNoCancel.
TEST_F(MsgBoxScripting, ScriptedAnswersInOrderThenTheDefaultButton)
{
    MsgBoxScript::Answer(vbCancel);
    MsgBoxScript::Answer(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("a"), vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("b"), vbYesNoCancel), vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("c"), vbYesNoCancel), vbYes);
}

// vbDefaultButton2 or 3 picks the second or third button, and icon flags leave the answer alone:
// vbYesNoCancel + vbExclamation + vbDefaultButton3 gives vbCancel.
TEST_F(MsgBoxScripting, DefaultButtonAnswersWhenNoneIsScripted)
{
    const struct {
        int buttons;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNoCancel + vbExclamation + vbDefaultButton3, vbCancel},
        {vbYesNoCancel + vbDefaultButton2, vbNo},
        {vbYesNo + vbCritical + vbDefaultButton2, vbNo},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbRetryCancel + vbDefaultButton2, vbCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(MsgBox(QStringLiteral("?"), c.buttons), c.answer);
    }
}

class DialogScripting : public ::testing::Test {
protected:
    void SetUp() override { DialogScript::Start(); }
    void TearDown() override { DialogScript::Stop(); }

    // Returns the RuntimeError's number, or 0 when the action finishes; any other exception passes
    // through.
    static int errorNumberOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const RuntimeError& error) {
            return error.Number();
        }
        return 0;
    }
};

TEST_F(DialogScripting, CancelRaisesErrorWhenCancelErrorIsSet)
{
    CommonDialog dialog;
    dialog.FileName = QStringLiteral("old.cpg");
    dialog.CancelError = true;
    DialogScript::AnswerCancel();
    // One cancel is scripted, but the empty script also answers by cancelling, so all three calls
    // raise ErrDialogCancelled and FileName keeps its old value.
    EXPECT_EQ(errorNumberOf([&] { dialog.ShowOpen(); }), ErrDialogCancelled);
    EXPECT_EQ(errorNumberOf([&] { dialog.ShowSave(); }), ErrDialogCancelled); // script ran out
    EXPECT_EQ(errorNumberOf([&] { dialog.ShowPrinter(nullptr); }), ErrDialogCancelled);
    EXPECT_EQ(dialog.FileName, "old.cpg");

    // With CancelError off, the same cancel returns quietly; ShownCount still counts all four
    // dialogs.
    dialog.CancelError = false;
    EXPECT_EQ(errorNumberOf([&] { dialog.ShowOpen(); }), 0);
    EXPECT_EQ(dialog.FileName, "old.cpg");
    EXPECT_EQ(DialogScript::ShownCount(), 4);
}

TEST_F(DialogScripting, ScriptedAnswersSetFileNameAndCopies)
{
    CommonDialog dialog;
    dialog.CancelError = true;
    DialogScript::AnswerFile(QStringLiteral("/tmp/radio.cpg"));
    DialogScript::AnswerFile(QStringLiteral("/tmp/saved.cpg"));
    DialogScript::AnswerPrinter(3);
    // File answers are used in order, the open dialog taking the first and the save dialog the
    // second; the printer answer sets Copies to 3.
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "/tmp/radio.cpg");
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, "/tmp/saved.cpg");
    dialog.ShowPrinter(nullptr);
    EXPECT_EQ(dialog.Copies, 3);
}

// As the real dialog does: a PDF printer without a file name comes back with one of the
// dialog's own, while a name already set stays.
TEST_F(DialogScripting, ScriptedPrinterDialogNamesAnUnnamedPdfAsTheRealOneDoes)
{
    CommonDialog dialog;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Emptying the name sets up the unnamed PDF case; the second round checks that a name set
    // beforehand is kept.
    printer.setOutputFileName(QString());
    DialogScript::AnswerPrinter(1);
    dialog.ShowPrinter(&printer);
    EXPECT_FALSE(printer.outputFileName().isEmpty());
    printer.setOutputFileName(QStringLiteral("/tmp/chosen.pdf"));
    DialogScript::AnswerPrinter(1);
    dialog.ShowPrinter(&printer);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/chosen.pdf"));
}

} // namespace
