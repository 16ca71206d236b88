// An option, a squelch tone and a user tone changed through the forms survive File Save and
// File Open through a real file.
#include "codeplug/codeplug_ui_fixture.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "codeplug/codeplug_state.h"
#include "platform/events.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class RoundTripTest : public CodeplugUiTest {
protected:
    // Processes events after each key, so that key's handlers finish before the next key arrives.
    static void KeyTo(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key);
        DoEvents();
    }
    // Gathers the texts of rows 1 to 3 from column 1 onward, skipping the channel-number column,
    // plus all six user tone boxes, as one list for a single comparison.
    static QStringList Snapshot()
    {
        frmMain& editor = frmMain::Get();
        QStringList shown;
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col < ChannelGridColumns; ++col)
                shown << editor.fgChannel.TextMatrix(row, col);
        for (int k = 0; k < 3; ++k)
            shown << editor.txtTPL_RxFrequency(k).Text() << editor.txtTPL_TxFrequency(k).Text();
        return shown;
    }
};

TEST_F(RoundTripTest, ChangedOptionTonesAndUserToneComeBackFromTheSavedFile)
{
    const QString original = OpenGoodFile();
    frmMain& editor = frmMain::Get();
    QWidget* window = editor.Widget()->window();
    // The window must be active before any key clicks, so that they reach the focused box and
    // grid.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // A user tone: TPL2 Tx typed and entered.
    editor.sstMain.SetTab(0);
    editor.txtTPL_TxFrequency(1).SetFocus();
    DoEvents();
    editor.txtTPL_TxFrequency(1).SetText(QString());
    for (Qt::Key key : {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Return})
        KeyTo(editor.txtTPL_TxFrequency(1).Edit(), key);
    EXPECT_EQ(editor.txtTPL_TxFrequency(1).Text(), QStringLiteral("150.0"));

    // An option: channel 2's bandwidth by Enter on its cell.
    editor.sstMain.SetTab(1);
    editor.fgChannel.SetFocus();
    editor.fgChannel.SetCol(ColBand);
    editor.fgChannel.SetRow(2);
    DoEvents();
    KeyTo(editor.fgChannel.Table(), Qt::Key_Return);
    EXPECT_EQ(editor.fgChannel.TextMatrix(2, ColBand), QStringLiteral("12.5"));

    // A squelch tone: channel 2's receive side to 100.0 Hz through the picker.
    editor.fgChannel.SetCol(ColRxPL);
    DoEvents();
    KeyTo(editor.fgChannel.Table(), Qt::Key_Return);
    frmChannelToneOption* picker = frmChannelToneOption::Loaded();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->optChOption(2).Widget(), Qt::LeftButton);
    DoEvents();
    QTest::mouseClick(picker->txtToneData(12).Edit(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(editor.fgChannel.TextMatrix(2, ColRxPL), QStringLiteral(" TPL: 100.0 Hz"));
    EXPECT_TRUE(gDataChanged);

    const QStringList before = Snapshot();
    const QString saved = ProgramFile(QStringLiteral("saved.cpg"));
    Save(saved);
    ASSERT_FALSE(gSaveCancelled);

    // Opening the original file first must change the snapshot, otherwise matching it after
    // reopening the saved file would prove nothing.
    Open(original);
    EXPECT_NE(Snapshot(), before);
    Open(saved);
    EXPECT_EQ(Snapshot(), before);
    const CodeplugBytes file = FileImage(saved);
    // The value is read low byte first, and 1500 is ten times the 150.0 typed.
    EXPECT_EQ(file[UserToneTx + 2] + 256 * file[UserToneTx + 3], 1500);
    // The picked tone entry 12 is stored as position + 1, which gives 13.
    EXPECT_EQ(file[ChannelRecordOffset(2) + RecRxSquelchCode], 13);
    // The bandwidth step to 12.5 must leave the wide band bit clear in the file.
    EXPECT_EQ(file[ChannelRecordOffset(2) + RecFlagsB] & WideBandBit, 0);
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

} // namespace
