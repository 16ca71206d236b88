// The Radio Configuration tab through its controls: option switches, programmable buttons, scan
// list, timer fields and the priority channel, each against the image bytes they own.
#include "settings_fixture.h"

#include "link/link_commands.h"
#include "link/frm_program.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_decoders.h"
#include "platform/msgbox.h"

#include <QListWidget>

namespace {

// Compared character for character, leading spaces and CRLFs included, with what the message box
// was asked to show.
const QString PrioNotScanned =
    QStringLiteral("                       Error!  \r\n\r\nPrio. Scan Ch. No. not in active scan list   ");

class OptionSwitchTest : public SettingsTest {};

// Every case reopens from an option byte of 0x10, so each expected value is 0x10 plus that box's
// mask, the same masks the WithOption table gives.
TEST_F(OptionSwitchTest, EnterOnEachBoxWritesOnlyItsBitsAndMarksTheDataChanged)
{
    struct Case {
        CheckBox frmMain::*box;
        int expected;
    };
    const Case cases[] = {{&frmMain::chkQuickKey, 0x11},       {&frmMain::chkTalkbakScan, 0x90},
                          {&frmMain::chkPowerSaveEnable, 0x70}, {&frmMain::chkTotEnable, 0x14},
                          {&frmMain::chkScanEnable, 0x18}};
    for (const Case& c : cases) {
        OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x10; });
        // The member pointer picks the box on the single editor, so one loop body runs against
        // each checkbox in turn.
        CheckBox& box = Editor().*c.box;
        SCOPED_TRACE(box.Name().toStdString());
        EXPECT_EQ(box.Value(), 0);
        Key(box, Qt::Key_Return);
        EXPECT_EQ(box.Value(), 1);
        EXPECT_EQ(gCodeplug[OptionFlags], c.expected);
        EXPECT_TRUE(gDataChanged);
        // A second Return unticks the box and the byte drops back to 0x10: bit 4, which no box
        // owns, survives both edits.
        Key(box, Qt::Key_Return);
        EXPECT_EQ(gCodeplug[OptionFlags], 0x10);
        // The space bar toggles it as well, and is an edit too.
        gDataChanged = false;
        Key(box, Qt::Key_Space);
        EXPECT_EQ(gCodeplug[OptionFlags], c.expected);
        EXPECT_TRUE(gDataChanged);
    }
}

TEST_F(OptionSwitchTest, NormalAndPriorityScanExcludeEachOtherWithTheirFields)
{
    // With 0x08, only normal scan is ticked: its speed and delay fields are live, while the
    // priority box and its channel and look-back fields stay disabled.
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x08; });
    frmMain& f = Editor();
    EXPECT_EQ(f.chkScanEnable.Value(), 1);
    EXPECT_FALSE(f.chkPrioScanEnable.Enabled());
    EXPECT_TRUE(f.txtScanSpeedTime.Enabled());
    EXPECT_TRUE(f.udScanDelayTime.Enabled());
    EXPECT_FALSE(f.udPrioScanChNo.Enabled());
    EXPECT_FALSE(f.udLookBackTime.Enabled());

    Key(f.chkScanEnable, Qt::Key_Return); // normal scan off
    EXPECT_EQ(gCodeplug[OptionFlags], 0x00);
    // With neither scan ticked, the priority box becomes available, but the normal-scan speed
    // field goes off.
    EXPECT_TRUE(f.chkPrioScanEnable.Enabled());
    EXPECT_FALSE(f.txtScanSpeedTime.Enabled());

    Key(f.chkPrioScanEnable, Qt::Key_Return); // priority scan on (channel 1 is in no list yet)
    EXPECT_EQ(gCodeplug[OptionFlags], 0x02);
    // Ticking priority scan unticks and disables the normal-scan box, and it enables the priority
    // fields together with scan speed and delay, which both kinds of scan use.
    EXPECT_EQ(f.chkScanEnable.Value(), 0);
    EXPECT_FALSE(f.chkScanEnable.Enabled());
    for (Control* c : std::initializer_list<Control*>{&f.txtPrioScanChNo, &f.udPrioScanChNo, &f.txtLookBackTime,
                                                      &f.udLookBackTime, &f.txtScanSpeedTime, &f.udScanDelayTime})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();

    Key(f.chkPrioScanEnable, Qt::Key_Return); // off again
    EXPECT_EQ(gCodeplug[OptionFlags], 0x00);
    // Unticking priority scan enables the normal box again without ticking it, so both kinds of
    // scan and their fields end up off.
    EXPECT_TRUE(f.chkScanEnable.Enabled());
    EXPECT_EQ(f.chkScanEnable.Value(), 0);
    EXPECT_FALSE(f.txtScanSpeedTime.Enabled());
    EXPECT_FALSE(f.txtPrioScanChNo.Enabled());
}

TEST_F(OptionSwitchTest, DecodeShowsTheByteWithoutMarkingTheDataChanged)
{
    // Battery save is read from bit 6 alone; bit 4 passes through every edit.
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x40 | 0x10 | 0x04; });
    frmMain& f = Editor();
    // The byte 0x54 reads as battery save and TOT both ticked, and TOT enabled makes its time
    // field editable; decoding alone leaves gDataChanged false.
    EXPECT_EQ(f.chkPowerSaveEnable.Value(), 1);
    EXPECT_EQ(f.chkTotEnable.Value(), 1);
    EXPECT_TRUE(f.txtTotTime.Enabled());
    EXPECT_FALSE(gDataChanged);
    // Writing the global image directly bypasses the controls; ShowOptions then reads the byte
    // back into them.
    gCodeplug[OptionFlags] = 0x20;
    gDataChanged = false;
    ShowOptions();
    EXPECT_EQ(f.chkPowerSaveEnable.Value(), 0);
    EXPECT_EQ(f.chkTotEnable.Value(), 0);
    EXPECT_FALSE(f.txtTotTime.Enabled());
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gCodeplug[OptionFlags], 0x00); // the unticked battery save cleared bit 5 with bit 6
}

TEST_F(OptionSwitchTest, BothScanBitsAreShownAndStoredAsPriorityScan)
{
    OpenWith([](CodeplugBytes& b) {
        b[OptionFlags] = 0x0A;
        b[220] = 1; // the priority channel is in the scan list
        b[ScanMaskLo] = 1;
    });
    frmMain& f = Editor();
    // The byte 0x0A has both scan bits set. The load shows only priority scan and stores 0x02,
    // which clears bit 3, yet it keeps the scan speed field live.
    EXPECT_EQ(f.chkPrioScanEnable.Value(), 1);
    EXPECT_EQ(f.chkScanEnable.Value(), 0);
    EXPECT_FALSE(f.chkScanEnable.Enabled());
    EXPECT_TRUE(f.chkPrioScanEnable.Enabled());
    EXPECT_TRUE(f.txtScanSpeedTime.Enabled());
    EXPECT_TRUE(f.udPrioScanChNo.Enabled());
    EXPECT_EQ(gCodeplug[OptionFlags], 0x02);
}

TEST_F(OptionSwitchTest, PriorityScanOnForAChannelWithoutFrequenciesIsReported)
{
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0; });
    // Ticking priority scan shows the error but does not undo itself: the box stays ticked and
    // 0x02 is stored.
    Key(Editor().chkPrioScanEnable, Qt::Key_Return);
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("                         Error!  \r\n\r\n"
                                                         "Prio. Scan Ch. No. not in active scan list   ")});
    EXPECT_EQ(Editor().chkPrioScanEnable.Value(), 1);
    EXPECT_EQ(gCodeplug[OptionFlags], 0x02);
}

class ButtonTest : public SettingsTest {};

TEST_F(ButtonTest, LoadShowsTheStoredFunctionsWithoutChangingAByte)
{
    OpenWith([](CodeplugBytes& b) {
        b[ButtonS1] = 3;
        b[ButtonL1] = 4;
        b[ButtonS2] = 5;
        b[ButtonL2] = 11;
    });
    frmMain& f = Editor();
    // Codes 3, 4, 5 and 11 are shown by name. Filling the boxes must not write the codes back or
    // mark the data changed.
    EXPECT_EQ(f.cmbButton_S1.Text(), QStringLiteral("Monitor"));
    EXPECT_EQ(f.cmbButton_L1.Text(), QStringLiteral("Sticky Monitor"));
    EXPECT_EQ(f.cmbButton_S2.Text(), QStringLiteral("Scan"));
    EXPECT_EQ(f.cmbButton_L2.Text(), QStringLiteral("Nuisance Channel Delete"));
    EXPECT_EQ(gCodeplug[ButtonS1], 3);
    EXPECT_EQ(gCodeplug[ButtonL1], 4);
    EXPECT_EQ(gCodeplug[ButtonS2], 5);
    EXPECT_EQ(gCodeplug[ButtonL2], 11);
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(f.sstMain.Tab(), 1); // the load opens on the channels
}

TEST_F(ButtonTest, EachShortPressOffersItsLongPressListAndResetsItToUnassigned)
{
    OpenWith([](CodeplugBytes&) {});
    frmMain& f = Editor();
    // With the full short-press list, entry code - 1 is that code. Matching the usual list with
    // the codes 1, 2, 6, 7, 8, 9, 10 and 12 gives their names, so 8 is Unassigned and 12 is Button
    // Lock. Short codes 2 and 4 leave only Unassigned, 3 adds Sticky Monitor (4), and 5 adds
    // Nuisance Channel Delete (11).
    const QStringList usual{"Hi/Low Power", "Volume Set", "Repeater/Talkaround", "PL/DPL", "Unassigned",
                            "Battery Save Mode", "Squelch", "Button Lock"};
    const QList<QStringList> expected{
        usual, {"Unassigned"}, {"Sticky Monitor", "Unassigned"}, {"Unassigned"},
        {"Hi/Low Power", "Volume Set", "Repeater/Talkaround", "PL/DPL", "Unassigned", "Battery Save Mode", "Squelch",
         "Nuisance Channel Delete", "Button Lock"},
        usual, usual, usual, usual, usual};
    for (int code = 1; code <= 10; ++code) {
        SCOPED_TRACE(code);
        f.cmbButton_S1.SetListIndex(code - 1);
        QStringList entries;
        for (int i = 0; i < f.cmbButton_L1.ListCount(); ++i)
            entries << f.cmbButton_L1.List(i);
        // Each short-press choice rebuilds the long-press list and resets it to Unassigned, which
        // stores code 8.
        EXPECT_EQ(entries, expected[code - 1]);
        EXPECT_EQ(f.cmbButton_L1.Text(), QStringLiteral("Unassigned"));
        EXPECT_EQ(gCodeplug[ButtonS1], code);
        EXPECT_EQ(gCodeplug[ButtonL1], 8);
    }
    // After the loop the short code is 10, whose list ends in Button Lock, so its last entry
    // stores 12.
    f.cmbButton_L1.SetListIndex(f.cmbButton_L1.ListCount() - 1);
    EXPECT_EQ(gCodeplug[ButtonL1], 12);
    EXPECT_TRUE(gDataChanged);
}

TEST_F(ButtonTest, SinglePowerModelsFromTheRadioDropHiLowPowerAndKeepCodes)
{
    // The command-line load leaves "Hi/Low Power" out for model 5, as the radio read does.
    CodeplugBytes bytes = GoodImage();
    bytes[ModelCode] = 5;
    bytes[ButtonS1] = 2;
    bytes[ButtonL1] = 8;
    bytes[ButtonS2] = 1; // not offered: no entry, and the byte stays
    bytes[ButtonL2] = 9;
    CloseProgram();
    // The program is restarted with the file as its argument, so the command-line load runs
    // instead of File > Open.
    StartProgram(WriteImage(QStringLiteral("single.cpg"), bytes));
    frmMain& f = Editor();
    // Model 5 drops code 1, so nine entries remain and code 2, Volume Set, sits at index 0.
    EXPECT_EQ(f.cmbButton_S1.ListCount(), 9);
    EXPECT_EQ(f.cmbButton_S1.Text(), QStringLiteral("Volume Set"));
    // Code 1 has no entry, so S2 shows none; L2 shows none either, and neither byte is rewritten.
    EXPECT_EQ(f.cmbButton_S2.ListIndex(), -1);
    EXPECT_EQ(f.cmbButton_L2.ListIndex(), -1);
    EXPECT_EQ(gCodeplug[ButtonS2], 1);
    EXPECT_EQ(gCodeplug[ButtonL2], 9);
    EXPECT_FALSE(gDataChanged);
    f.cmbButton_S2.SetListIndex(4); // "Repeater/Talkaround"
    // With code 1 gone, the entries run 2, 3, 4, 5, 6, so index 4 stores code 6 rather than 5.
    EXPECT_EQ(gCodeplug[ButtonS2], 6);
    // The long-press list rebuilt for code 6 leaves out Hi/Low Power for this model as well.
    for (int i = 0; i < f.cmbButton_L2.ListCount(); ++i)
        EXPECT_NE(f.cmbButton_L2.List(i), QStringLiteral("Hi/Low Power"));
    f.cmbButton_S1.SetListIndex(0);
    EXPECT_EQ(gCodeplug[ButtonS1], 2);
}

class ScanListTest : public SettingsTest {};

TEST_F(ScanListTest, AddAndRemoveKeepTheBytesAndBothListsInChannelOrder)
{
    OpenWith([](CodeplugBytes& b) {
        b[220] = 1;
        b[222] = 3;
        b[ScanMaskLo] = 0x05;
    });
    frmMain& f = Editor();
    // Slots 1 and 3 hold channels 1 and 3, and mask 0x05 sets bits 0 and 2, so 14 channels are
    // left outside, starting with 002.
    EXPECT_EQ(f.LstScan.Items(), QStringList({"001", "003"}));
    EXPECT_EQ(f.LstChannel.Items().first(), QStringLiteral("002"));
    EXPECT_EQ(f.LstChannel.ListCount(), 14);

    // Channels 12 and 2 get values in columns 1 and 5 of their grid rows, because Add refuses a
    // channel whose cells are empty, as the refusal test below shows.
    f.fgChannel.SetTextMatrix(12, 1, QStringLiteral("150.0000"));
    f.fgChannel.SetTextMatrix(12, 5, QStringLiteral("150.0000"));
    f.fgChannel.SetTextMatrix(2, 1, QStringLiteral("150.0000"));
    f.fgChannel.SetTextMatrix(2, 5, QStringLiteral("150.0000"));
    f.LstChannel.SetListIndex(f.LstChannel.Items().indexOf(QStringLiteral("012")));
    f.CmdAdd.Press();
    f.LstChannel.SetListIndex(0); // "002"
    f.CmdAdd.Press();
    // Both lists stay in channel order whatever order the channels are added in, so 002 lands
    // between 001 and 003. Channel 2 writes byte 221 and mask bit 1 (0x05 | 0x02 = 0x07), and
    // channel 12 writes byte 231 and high bit 3.
    EXPECT_EQ(f.LstScan.Items(), QStringList({"001", "002", "003", "012"}));
    EXPECT_FALSE(f.LstChannel.Items().contains(QStringLiteral("012")));
    EXPECT_EQ(gCodeplug[231], 12);
    EXPECT_EQ(gCodeplug[221], 2);
    EXPECT_EQ(gCodeplug[ScanMaskLo], 0x07);
    EXPECT_EQ(gCodeplug[ScanMaskHi], 0x08);
    EXPECT_TRUE(gDataChanged);

    // Removing 012 clears byte 231 and its high mask bit, leaves the low byte as it was, and puts
    // 012 back right after 011 in the other list.
    f.LstScan.SetListIndex(f.LstScan.Items().indexOf(QStringLiteral("012")));
    f.CmdRemove.Press();
    EXPECT_EQ(gCodeplug[231], 0);
    EXPECT_EQ(gCodeplug[ScanMaskHi], 0x00);
    EXPECT_EQ(gCodeplug[ScanMaskLo], 0x07);
    const QStringList others = f.LstChannel.Items();
    EXPECT_EQ(others.indexOf(QStringLiteral("012")), others.indexOf(QStringLiteral("011")) + 1);
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(ScanListTest, RefusalsChangeNothingButMarkTheDataChanged)
{
    OpenWith([](CodeplugBytes& b) {
        b[OptionFlags] = 0x02;
        b[220] = 1;
        b[ScanMaskLo] = 0x01;
    });
    frmMain& f = Editor();
    const CodeplugBytes before = gCodeplug.Bytes();
    f.LstChannel.SetListIndex(0); // "002", no frequencies
    f.CmdAdd.Press();
    f.LstScan.SetListIndex(0); // "001", the priority channel
    f.CmdRemove.Press();
    // Both refusals show their messages and leave every byte and both lists as they were, yet the
    // presses still set gDataChanged.
    EXPECT_EQ(ShownPrompts(), QStringList({"Empty Channel  ", "Not Allowed To Remove Priority Channel  "}));
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_EQ(f.LstScan.Items(), QStringList{"001"});
    EXPECT_TRUE(gDataChanged);

    // Even a press of Add with nothing selected counts as an edit.
    gDataChanged = false;
    f.LstScan.SetListIndex(-1);
    f.CmdAdd.Press(); // nothing selected
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gCodeplug.Bytes(), before);
}

// A member byte outside 1 to 16 (a damaged file) is listed as its value; Remove takes that member
// out of the image as it does any other, and the channel it stood in is listed outside.
TEST_F(ScanListTest, RemovingAMemberOutsideTheChannelRangeClearsItsByte)
{
    // Mask 0x11 sets bits 0 and 4, for channels 1 and 5. Slot 5's byte 224 holds 200, which is
    // listed as "200" and keeps 005 out of the other list.
    OpenWith([](CodeplugBytes& b) {
        b[220] = 1;
        b[224] = 200; // channel 5's byte
        b[ScanMaskLo] = 0x11;
    });
    frmMain& f = Editor();
    // The settings tab must be in view so that the list entries have geometry for the mouse clicks
    // below.
    f.sstMain.SetTab(0);
    DoEvents();
    ASSERT_EQ(f.LstScan.Items(), QStringList({"001", "200"}));
    ASSERT_FALSE(f.LstChannel.Items().contains(QStringLiteral("005")));

    QListWidget* list = f.LstScan.Inner();
    // A real click on the second entry, "200", selects it the way a user would, instead of going
    // through SetListIndex.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    DoEvents();
    QTest::mouseClick(f.CmdRemove.Widget(), Qt::LeftButton);
    DoEvents();

    EXPECT_TRUE(ShownPrompts().isEmpty());
    // Remove clears byte 224 and bit 4, which leaves 0x01. Channel 005 returns right after 004,
    // and 200 never enters the other list.
    EXPECT_EQ(gCodeplug[224], 0);
    EXPECT_EQ(gCodeplug[ScanMaskLo], 0x01);
    EXPECT_EQ(f.LstScan.Items(), QStringList{"001"});
    const QStringList others = f.LstChannel.Items();
    EXPECT_EQ(others.indexOf(QStringLiteral("005")), others.indexOf(QStringLiteral("004")) + 1);
    EXPECT_FALSE(others.contains(QStringLiteral("200")));
    EXPECT_TRUE(gDataChanged);

    // The cleared byte also reaches the saved file.
    const QString saved = ProgramFile(QStringLiteral("repaired.cpg"));
    Save(saved);
    EXPECT_EQ(FileImage(saved)[224], 0);
}

TEST_F(ScanListTest, RegionsFourAndNineListEightChannels)
{
    for (int region : {4, 9}) {
        // Region codes 4 and 9 with a channel count of 8 list only slots 1 to 8. Slot 8 (byte 227)
        // shows 008, and the other list holds channels 1 to 7.
        OpenWith([region](CodeplugBytes& b) {
            b[RegionCode] = std::uint8_t(region);
            b[ChannelCount] = 8;
            b[227] = 8;
            b[228] = 9; // past the eighth channel: not looked at
        });
        EXPECT_EQ(Editor().LstScan.Items(), QStringList{"008"});
        EXPECT_EQ(Editor().LstChannel.Items(), QStringList({"001", "002", "003", "004", "005", "006", "007"}));
    }
}

TEST_F(ScanListTest, EnterSelectsTheFirstEntryAndClearsTheOtherList)
{
    OpenWith([](CodeplugBytes& b) { b[220] = 1; });
    frmMain& f = Editor();
    // Return in the channel list with nothing selected picks its first entry and drops the scan
    // list's selection; moving the selection is not an edit.
    f.LstScan.SetListIndex(0);
    f.LstChannel.SetListIndex(-1);
    Key(f.LstChannel, Qt::Key_Return);
    EXPECT_EQ(f.LstChannel.ListIndex(), 0);
    EXPECT_EQ(f.LstScan.ListIndex(), -1);
    EXPECT_FALSE(gDataChanged);
}

// Add and Remove move the selected entry only: an entry still current but no longer selected
// (Ctrl+click on it, or a click on the empty space below the entries) stays where it is.
TEST_F(ScanListTest, AddAndRemoveActOnTheSelectedEntryOnly)
{
    OpenWith([](CodeplugBytes& b) {
        b[220] = 1;
        b[222] = 3;
        b[ScanMaskLo] = 0x05;
    });
    frmMain& f = Editor();
    f.sstMain.SetTab(0);
    // Channel 2 is given values so that an Add that does nothing cannot be put down to an empty
    // channel.
    f.fgChannel.SetTextMatrix(2, 1, QStringLiteral("150.0000"));
    f.fgChannel.SetTextMatrix(2, 5, QStringLiteral("150.0000"));
    // The image must stay exactly like this snapshot until the last Remove.
    const CodeplugBytes before = gCodeplug.Bytes();
    const auto clickAt = [](ListBox& list, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(list.Inner()->viewport(), Qt::LeftButton, modifiers, at);
        DoEvents();
    };
    const auto entry = [](ListBox& list, int index) {
        return list.Inner()->visualItemRect(list.Inner()->item(index)).center();
    };

    // A click on 003 makes it current and selected. A click on the empty space under the entries
    // then leaves ListIndex at -1, so Remove has nothing to move.
    clickAt(f.LstScan, entry(f.LstScan, 1)); // "003"
    ASSERT_EQ(f.LstScan.ListIndex(), 1);
    clickAt(f.LstScan, QPoint(5, f.LstScan.Inner()->viewport()->height() - 3)); // below the entries
    EXPECT_EQ(f.LstScan.ListIndex(), -1);
    QTest::mouseClick(f.CmdRemove.Widget(), Qt::LeftButton);
    DoEvents();

    // Ctrl+click on the selected 002 unselects it while it stays current, so Add finds no
    // selection.
    clickAt(f.LstChannel, entry(f.LstChannel, 0)); // "002"
    ASSERT_EQ(f.LstChannel.ListIndex(), 0);
    clickAt(f.LstChannel, entry(f.LstChannel, 0), Qt::ControlModifier); // unselected again
    EXPECT_EQ(f.LstChannel.ListIndex(), -1);
    QTest::mouseClick(f.CmdAdd.Widget(), Qt::LeftButton);
    DoEvents();

    // Neither button moved an entry or changed a byte, yet both presses set gDataChanged and no
    // message came up.
    EXPECT_EQ(f.LstScan.Items(), QStringList({"001", "003"}));
    EXPECT_EQ(f.LstChannel.Items().first(), QStringLiteral("002"));
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(ShownPrompts().isEmpty());

    // Selected again, it moves.
    clickAt(f.LstScan, entry(f.LstScan, 1));
    QTest::mouseClick(f.CmdRemove.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(f.LstScan.Items(), QStringList{"001"});
    // Removing 003 clears its slot byte, 222.
    EXPECT_EQ(gCodeplug[222], 0);
}

// The timer fields and the priority channel: a locked text box stepped by its up-down or by the Up
// and Down keys, its byte stored at each step, every change walked back while a user tone is empty.
class SteppedFieldTest : public SettingsTest {
protected:
    // Priority scan on, channels 1 to 4 in the scan list, priority channel `start`.
    void OpenScanning(int channels, int start)
    {
        OpenWith([channels, start](CodeplugBytes& b) {
            // Bytes 220 to 223 hold channels 1 to 4, mask 0x0F sets bits 0 to 3, and option 0x02
            // is priority scan alone.
            b[OptionFlags] = 0x02;
            for (int n = 1; n <= 4; ++n)
                b[219 + n] = std::uint8_t(n);
            b[ScanMaskLo] = 0x0F;
            b[PrioScanChannel] = std::uint8_t(start);
            // Any other count keeps GoodImage's region and channel count; 8 uses region 4, as the
            // region test does.
            if (channels == 8) {
                b[RegionCode] = 4;
                b[ChannelCount] = 8;
            }
        });
        // The settings tab in view, where the user presses the field's keys.
        Editor().sstMain.SetTab(0);
    }
};

TEST_F(SteppedFieldTest, UpAndDownKeysStepToTheLimitsAndStoreTheBytes)
{
    struct Case {
        TextBox frmMain::*box;
        int options;  // the option boxes ticked (byte 5): TOT and priority scan for the timers; none
                      // for the priority channel, so that no scan-list message comes in the way
        int channels; // 8 or 16 channels in use
        const char* start;
        Qt::Key key;
        const char* shown;
        int byte;
        int value;
    };
    // Each case sets a start text, presses one key and checks the shown text and the stored byte,
    // which is the text divided by the step: 600 / 10 = 60, 10 / 10 = 1, 110 / 10 = 11, 3500 / 500
    // = 7 and 5000 / 250 = 20. The priority channel is stored as its own number.
    const Case cases[] = {
        {&frmMain::txtTotTime, 0x06, 16, "600", Qt::Key_Up, "600", TotTime, 60},
        {&frmMain::txtTotTime, 0x06, 16, "10", Qt::Key_Down, "10", TotTime, 1},
        {&frmMain::txtScanSpeedTime, 0x06, 16, "100", Qt::Key_Up, "110", ScanSpeedTime, 11},
        {&frmMain::txtScanDelayTime, 0x06, 16, "4000", Qt::Key_Down, "3500", ScanDelayTime, 7},
        {&frmMain::txtLookBackTime, 0x06, 16, "5000", Qt::Key_Up, "5000", LookBackTime, 20},
        {&frmMain::txtTotPenaltyTime, 0x06, 16, "1", Qt::Key_Down, "1", TotPenaltyTime, 1},
        // The priority channel stops at 1 and at the channel count.
        {&frmMain::txtPrioScanChNo, 0x00, 8, "8", Qt::Key_Up, "8", PrioScanChannel, 8},
        {&frmMain::txtPrioScanChNo, 0x00, 8, "1", Qt::Key_Down, "1", PrioScanChannel, 1},
        {&frmMain::txtPrioScanChNo, 0x00, 16, "16", Qt::Key_Up, "16", PrioScanChannel, 16},
    };
    for (const Case& c : cases) {
        // Priority channel 4 is in the scan list, so opening shows no message.
        OpenScanning(c.channels, 4);
        frmMain& f = Editor();
        // The boxes are set after the load, so the case's options decide which fields are live
        // when the key is pressed.
        f.chkPrioScanEnable.SetValue(c.options & 0x02 ? 1 : 0);
        f.chkTotEnable.SetValue(c.options & 0x04 ? 1 : 0);
        TextBox& box = f.*c.box;
        SCOPED_TRACE(box.Name().toStdString() + " " + c.start);
        // SetText puts the starting value into the locked box before the key steps it.
        box.SetText(QString::fromLatin1(c.start));
        Key(box, c.key);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(gCodeplug[c.byte], c.value);
        EXPECT_TRUE(ShownPrompts().isEmpty());
    }
}

TEST_F(SteppedFieldTest, AnEmptyUserToneWalksAKeysStepBack)
{
    const struct {
        const char* name;
        TextBox frmMain::*box;
        int priorityChannel;
        int byte;
        const char* shown;
        int stored;
        QStringList prompts;
        bool keysToTheTone; // the emptied tone box takes the keys
    } cases[] = {
        {"look-back time", &frmMain::txtLookBackTime, 3, LookBackTime, "4000", 16, {}, false},
        // Channel 6 is outside the scan list: the load itself says nothing, the walked-back step does.
        {"priority channel", &frmMain::txtPrioScanChNo, 6, PrioScanChannel, "6", 6, {PrioNotScanned}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With user tone 2 emptied, the next Up is walked back: look-back stays at 4000 with byte
        // 16 (4000 / 250), and the priority channel stays at 6.
        OpenScanning(16, c.priorityChannel);
        EXPECT_TRUE(ShownPrompts().isEmpty());
        frmMain& f = Editor();
        f.txtTPL_RxFrequency(2).SetText(QString());
        Key(f.*c.box, Qt::Key_Up);
        EXPECT_EQ((f.*c.box).Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(gCodeplug[c.byte], c.stored);
        // Only the priority-channel case shows a message, the scan-list error for the walked-back
        // channel 6, and only there does the emptied tone box end up with the focus.
        EXPECT_EQ(ShownPrompts(), c.prompts);
        DoEvents();
        EXPECT_EQ(f.txtTPL_RxFrequency(2).HasFocus(), c.keysToTheTone);
    }
}

// Presses refused while a user tone is empty leave the up-down where the text was walked back
// to: once the tone is filled, one press is one step.
TEST_F(SteppedFieldTest, OnePressIsOneStepAfterTheUserToneGuardLifts)
{
    const struct {
        const char* name;
        TextBox frmMain::*box;
        UpDown frmMain::*upDown;
        int byte;
        int start;
        int startByte;
        int next;
        int nextByte;
    } cases[] = {
        {"look-back time", &frmMain::txtLookBackTime, &frmMain::udLookBackTime, LookBackTime, 4000, 16, 4250, 17},
        {"priority channel", &frmMain::txtPrioScanChNo, &frmMain::udPrioScanChNo, PrioScanChannel, 3, 3, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScanning(16, 3);
        frmMain& f = Editor();
        TextBox& box = f.*c.box;
        UpDown& upDown = f.*c.upDown;
        f.txtTPL_RxFrequency(0).SetText(QString());
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(Arrow(upDown, true), Qt::LeftButton);
        DoEvents();
        EXPECT_EQ(box.Text(), QString::number(c.start));
        EXPECT_EQ(upDown.Value(), c.start);
        EXPECT_EQ(gCodeplug[c.byte], c.startByte);
        EXPECT_TRUE(gDataChanged); // the presses on the arrow
        f.txtTPL_RxFrequency(0).SetText(QStringLiteral("100.0"));
        QTest::mouseClick(Arrow(upDown, true), Qt::LeftButton);
        DoEvents();
        EXPECT_EQ(box.Text(), QString::number(c.next));
        EXPECT_EQ(gCodeplug[c.byte], c.nextByte);
        EXPECT_TRUE(ShownPrompts().isEmpty());
    }
}

class TimerTest : public SettingsTest {};

TEST_F(TimerTest, LoadShowsEachFieldAsItsByteTimesItsStep)
{
    OpenWith([](CodeplugBytes& b) {
        b[TotTime] = 6;
        b[ScanSpeedTime] = 35;
        b[ScanDelayTime] = 6;
        b[LookBackTime] = 8;
        b[TotPenaltyTime] = 10;
    });
    frmMain& f = Editor();
    // Each text is the byte times its step: 6 × 10 = 60, 35 × 10 = 350, 6 × 500 = 3000, 8 × 250 =
    // 2000 and 10 × 1 = 10. Valid bytes bring up no message.
    EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("60"));
    EXPECT_EQ(f.txtScanSpeedTime.Text(), QStringLiteral("350"));
    EXPECT_EQ(f.txtScanDelayTime.Text(), QStringLiteral("3000"));
    EXPECT_EQ(f.txtLookBackTime.Text(), QStringLiteral("2000"));
    EXPECT_EQ(f.txtTotPenaltyTime.Text(), QStringLiteral("10"));
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(TimerTest, ArrowPressesMarkTheDataChangedAndStepTheField)
{
    // The byte 0x04 ticks TOT enable, so its time field and arrows are live; from the shown 180,
    // one up click gives 190, byte 19.
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x04; });
    frmMain& f = Editor();
    QTest::mouseClick(Arrow(f.udTotTime, true), Qt::LeftButton);
    DoEvents();
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("190"));
    EXPECT_EQ(gCodeplug[TotTime], 19);
    // The keys go on from the value the arrows left, and the arrows from the keys'.
    Key(f.txtTotTime, Qt::Key_Up);
    QTest::mouseClick(Arrow(f.udTotTime, true), Qt::LeftButton);
    // This is 180 plus three steps of 10: 190 by the arrow, 200 by the key and 210 by the arrow
    // again.
    EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("210"));
    EXPECT_EQ(gCodeplug[TotTime], 21);
}

TEST_F(TimerTest, AnInvalidTimerByteIsReportedOnceAndFieldsAndImageAgree)
{
    // Each value is out of range once scaled: 66 × 500 = 33000 is past 9500, 0 is below 10, 61 ×
    // 10 = 610 is past 600, and 132 × 250 = 33000 is past 5000. The load shows one message and
    // puts all eight bytes from TotTime on back to the defaults, so the good values set before the
    // bad one are lost too, and the data is not marked as changed.
    for (const auto& [byte, value] : {std::pair{ScanDelayTime, 66}, {TotTime, 0}, {TotTime, 61}, {LookBackTime, 132}}) {
        // The trace packs the offset and the value into one number so the cases can be told apart.
        SCOPED_TRACE(byte * 1000 + value);
        CodeplugBytes bytes = GoodImage();
        bytes[TotTime] = 6; // fields that differ from the defaults before the bad one
        bytes[ScanSpeedTime] = 35;
        bytes[byte] = std::uint8_t(value);
        MsgBoxScript::ClearShown();
        Open(WriteImage(QStringLiteral("bad.cpg"), bytes));
        EXPECT_EQ(ShownPrompts(), QStringList{"Time Option value is Invalid"});
        // The first five defaults times their steps give the texts checked below, for example 18 ×
        // 10 = 180 and 16 × 250 = 4000.
        const int defaults[] = {18, 10, 8, 16, 5, 60, 20, 10};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(gCodeplug[TotTime + i], defaults[i]) << TotTime + i;
        frmMain& f = Editor();
        EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("180"));
        EXPECT_EQ(f.txtScanSpeedTime.Text(), QStringLiteral("100"));
        EXPECT_EQ(f.txtScanDelayTime.Text(), QStringLiteral("4000"));
        EXPECT_EQ(f.txtLookBackTime.Text(), QStringLiteral("4000"));
        EXPECT_EQ(f.txtTotPenaltyTime.Text(), QStringLiteral("5"));
        EXPECT_FALSE(gDataChanged);
    }
}

class PriorityChannelTest : public SteppedFieldTest {};

TEST_F(PriorityChannelTest, UpOutsideTheScanListIsReportedAndStored)
{
    // Stepping from 4 to 5 leaves the four-channel scan list: the message comes up, but 5 is still
    // shown, stored and taken by the up-down.
    OpenScanning(16, 4);
    frmMain& f = Editor();
    EXPECT_EQ(f.txtPrioScanChNo.Text(), QStringLiteral("4"));
    Key(f.txtPrioScanChNo, Qt::Key_Up);
    EXPECT_EQ(f.txtPrioScanChNo.Text(), QStringLiteral("5"));
    EXPECT_EQ(gCodeplug[PrioScanChannel], 5);
    EXPECT_EQ(ShownPrompts(), QStringList{PrioNotScanned});
    EXPECT_EQ(f.udPrioScanChNo.Value(), 5);
}

TEST_F(PriorityChannelTest, SaveAndWriteRefuseWhileThePriorityChannelIsOutside)
{
    // Priority channel 6 is outside the list. Save writes no file and sets gSaveCancelled, and
    // Write shows the same message without opening the programming form, which leaves the settings
    // tab in view.
    OpenScanning(16, 6);
    const QString path = ProgramFile(QStringLiteral("refused.cpg"));
    Save(path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(gSaveCancelled);
    MDIFormMain::Get().mnuWrite_Click();
    EXPECT_EQ(ShownPrompts(), QStringList({PrioNotScanned, PrioNotScanned}));
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_EQ(Editor().sstMain.Tab(), 0);

    // In the list, both go ahead.
    Editor().LstChannel.SetListIndex(Editor().LstChannel.Items().indexOf(QStringLiteral("006")));
    Editor().fgChannel.SetTextMatrix(6, 1, QStringLiteral("150.0000"));
    Editor().fgChannel.SetTextMatrix(6, 5, QStringLiteral("150.0000"));
    // Channel 6 needs values in its cells before Add accepts it; once it is added, Save writes the
    // file without a message.
    Editor().CmdAdd.Press();
    MsgBoxScript::ClearShown();
    Save(path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(PriorityChannelTest, AChannelNumberTheFieldCannotShowBecomesChannelOne)
{
    // Stored values of 0, 17 and 255 are each shown and stored as 1. The load still finishes:
    // Write is enabled and the loading flag is off.
    for (int stored : {0, 17, 255}) {
        SCOPED_TRACE(stored);
        OpenWith([stored](CodeplugBytes& b) { b[PrioScanChannel] = std::uint8_t(stored); });
        EXPECT_EQ(Editor().txtPrioScanChNo.Text(), QStringLiteral("1"));
        EXPECT_EQ(gCodeplug[PrioScanChannel], 1);
        EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled()); // the load went on to its end
        EXPECT_FALSE(gLoadingCodeplug);
    }
}

TEST_F(PriorityChannelTest, AKeyThatChangesAValueMarksTheDataChanged)
{
    // From 2, Down stores 1; at 1, Down changes nothing and so leaves gDataChanged clear.
    // Look-back Down from the shown 4000 gives 3750, byte 15.
    OpenScanning(16, 2);
    Key(Editor().txtPrioScanChNo, Qt::Key_Down);
    EXPECT_EQ(gCodeplug[PrioScanChannel], 1);
    EXPECT_TRUE(gDataChanged);
    gDataChanged = false;
    Key(Editor().txtPrioScanChNo, Qt::Key_Down); // at the end: nothing changes
    EXPECT_FALSE(gDataChanged);
    Key(Editor().txtLookBackTime, Qt::Key_Down);
    EXPECT_EQ(gCodeplug[LookBackTime], 15);
    EXPECT_TRUE(gDataChanged);
}

} // namespace
