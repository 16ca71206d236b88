// Status-bar help, the About box, Help Topics, the .cpg registration against a temporary XDG
// folder, and a settings round trip through a real file.
#include "settings_fixture.h"

#include "channels/user_tone_codec.h"

#include "mainwindow/frm_about.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_codec.h"
#include "platform/msgbox.h"
#include "support/fifo_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class StatusHelpTest : public SettingsTest {};

// Every control of the table that is enabled in an unlocked editor with both timer groups on.
TEST_F(StatusHelpTest, HoveringEachControlWritesItsExactText)
{
    // OptionFlags 0x06 and byte 220 set to 1 enable both timer groups, so more controls are
    // enabled and get hovered.
    OpenWith([](CodeplugBytes& b) {
        b[OptionFlags] = 0x06;
        b[220] = 1;
    });
    frmMain& f = Editor();
    f.sstMain.SetTab(0);
    int hovered = 0;
    for (const QString& name : StatusHelpControls()) {
        // Controls whose names start with txtTPL_ are found by their element name with "(1)" after
        // it.
        const QString objectName = name.startsWith(QLatin1String("txtTPL_")) ? name + QStringLiteral("(1)") : name;
        QWidget* widget = f.Widget()->findChild<QWidget*>(objectName);
        ASSERT_NE(widget, nullptr) << objectName.toStdString();
        if (!widget->isEnabled())
            continue;
        // Resetting the panel to "-" makes sure the text checked next was written by this hover
        // and not left over from the one before.
        f.sbStatusBar.SetPanelText(1, QStringLiteral("-"));
        MoveOver(widget);
        // The priority scan channel help shows the channel count, which is 16 for this image.
        const QString expected = name == QLatin1String("txtPrioScanChNo") || name == QLatin1String("udPrioScanChNo")
                                     ? QStringLiteral("Priority Scan Channel Number : 1 to 16Ch")
                                     : StatusHelpText(name);
        EXPECT_EQ(Panel(), expected) << objectName.toStdString();
        ++hovered;
    }
    // The check passes only if at least 55 controls were enabled and hovered.
    EXPECT_GE(hovered, 55);
}

TEST_F(StatusHelpTest, TextsStayUntilAnotherControlWritesAndFollowTheRegion)
{
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x06; b[220] = 1; });
    frmMain& f = Editor();
    // Frame2 writes its own text over the check box's text.
    MoveOver(f.chkTalkbakScan.Widget());
    MoveOver(f.Frame2.Widget());
    EXPECT_EQ(Panel(), QStringLiteral("User Defined TPL "));
    MoveOver(f.txtTotTime.Widget());
    // The button combo and Label6 write nothing, so the TOT text from txtTotTime is still on the
    // panel.
    MoveOver(f.cmbButton_S1.Widget());
    MoveOver(f.Label6.Widget());
    EXPECT_EQ(Panel(), QStringLiteral("TX Time Out Time : 10 to 600sec"));
    MoveOver(Arrow(f.udScanDelayTime, true));
    EXPECT_EQ(Panel(), QStringLiteral("Scan Hang Time : 500 to 9500msec"));
    MoveOver(f.lblScanDelayTime.Widget());
    EXPECT_EQ(Panel(), QStringLiteral("Scan Hang Time (msec)"));
    MoveOver(f.sstMain.Page(0));
    EXPECT_EQ(Panel(), QStringLiteral("Status"));

    // The region and channel count are changed to 9 and 8, so the priority scan help now reads "1
    // to 8Ch".
    OpenWith([](CodeplugBytes& b) {
        b[OptionFlags] = 0x02;
        b[220] = 1;
        b[RegionCode] = 9;
        b[ChannelCount] = 8;
    });
    MoveOver(Arrow(Editor().udPrioScanChNo, false));
    EXPECT_EQ(Panel(), QStringLiteral("Priority Scan Channel Number : 1 to 8Ch"));
}

TEST_F(StatusHelpTest, PanelsHoldHelpDateAndAnEmptyThird)
{
    // The panel numbers are 1-based; panel 1 starts out with "Status".
    frmMain& f = Editor();
    EXPECT_EQ(f.sbStatusBar.PanelText(1), QStringLiteral("Status"));
    EXPECT_FALSE(f.sbStatusBar.PanelText(2).isEmpty());
    EXPECT_TRUE(f.sbStatusBar.PanelText(3).isEmpty());
}

class AboutTest : public SettingsTest {};

TEST_F(AboutTest, TheFrameIsDisabledWhileTheBoxIsOpen)
{
    MDIFormMain& frame = MDIFormMain::Get();
    // The box is opened twice, closed once with its button and once from the window. Either way,
    // after the events run the box is unloaded and the frame is enabled again.
    for (bool closeBox : {false, true}) {
        frame.mnuHelpAbout->Trigger();
        ASSERT_NE(frmAbout::Loaded(), nullptr);
        frmAbout& about = *frmAbout::Loaded();
        EXPECT_TRUE(about.Visible());
        EXPECT_FALSE(frame.Enabled());
        EXPECT_EQ(about.Caption(), QStringLiteral("Ostrelo CPS"));
        EXPECT_EQ(about.Label4.Caption(), QStringLiteral("Ostrelo Customer Programming Software"));
        EXPECT_EQ(about.Label3.Caption(), QStringLiteral("Version : K07.30"));
        EXPECT_EQ(about.Label2.Caption(), QStringLiteral("Date : 17th August, 2006"));
        EXPECT_TRUE(about.Label6.Caption().startsWith(QStringLiteral("Supported Region : ")));
        EXPECT_EQ(about.Label1.Caption(), QStringLiteral(" \r\n  \r\n\r\n  \r\n  \r\n  "));
        if (closeBox)
            about.Widget()->close();
        else
            about.Command1.Press();
        DoEvents();
        EXPECT_EQ(frmAbout::Loaded(), nullptr);
        EXPECT_TRUE(frame.Enabled());
        EXPECT_TRUE(frame.mnuFileOpen->Enabled());
    }
}

TEST_F(AboutTest, HelpTopicsSaysSoWhenTheHelpIsMissing)
{
    // There is no help file beside the program, so Help Topics shows one message naming the full
    // path it looked for.
    MDIFormMain::Get().mnuContents->Trigger();
    ASSERT_EQ(ShownPrompts().size(), 1);
    EXPECT_EQ(ShownPrompts().first(),
              QStringLiteral("The help file '") + ProgramFile(QStringLiteral("Help/index.html")) +
                  QStringLiteral("' cannot be found."));
}

class FileTypeTest : public ::testing::Test {
protected:
    // XDG_DATA_HOME points into a temporary folder, so every registration file lands there. An
    // empty file named "ostrelo cps", with a space in it, stands in as the program.
    void SetUp() override
    {
        ASSERT_TRUE(xdg.isValid());
        qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
        QDir(xdg.path()).mkpath(QStringLiteral("Ostrelo CPS"));
        program = xdg.filePath(QStringLiteral("Ostrelo CPS/ostrelo cps"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        MsgBoxScript::Start();
    }
    void TearDown() override
    {
        MsgBoxScript::Stop();
        qunsetenv("XDG_DATA_HOME");
    }
    QByteArray Read(const QString& relative) const
    {
        QFile file(xdg.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Register(const QString& extension, const QString& programPath, const QString& parameters,
                  const QString& icon, bool errors)
    {
        // Only the extension, program, parameters, icon and the flag that shows errors vary
        // between tests.
        return AssociateFileType(extension, QStringLiteral("Text File"), QStringLiteral("Ostrelo CPS File"),
                                 QStringLiteral("Open"), programPath, parameters, true, icon, errors);
    }

    QTemporaryDir xdg;
    QString program;
};

TEST_F(FileTypeTest, WritesTheMimePackageAndADesktopEntryWithAQuotedExec)
{
    // The parameters are trimmed in the Exec line. With no icon given, the entry uses the
    // program's path as its icon.
    EXPECT_TRUE(Register(QStringLiteral("cpg"), program, QStringLiteral("  --x  "), QString(), true));
    const QByteArray entry = Read(QStringLiteral("applications/ostrelo-cps.desktop"));
    EXPECT_TRUE(entry.contains(("Exec=\"" + program + "\" --x %f\n").toUtf8())) << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=application/x-ostrelo-cpg;\n"));
    EXPECT_TRUE(entry.contains(("Icon=" + program + "\n").toUtf8())); // no icon given: the program's own
    const QByteArray package = Read(QStringLiteral("mime/packages/ostrelo-cps-cpg.xml"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.cpg\"/>"));
    EXPECT_TRUE(package.contains("<comment>Ostrelo CPS File</comment>"));
    EXPECT_FALSE(package.contains("text/plain"));
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
}

TEST_F(FileTypeTest, AnSvgIconServesTheEntryAndTheType)
{
    const QString icon = xdg.filePath(QStringLiteral("Ostrelo CPS/ostrelo-cps.svg"));
    QFile file(icon);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg/>");
    file.close();
    // The icon path is padded with spaces, which are trimmed. The SVG is then used in the entry,
    // named in the MIME package, and copied under the type's icon name.
    EXPECT_TRUE(Register(QStringLiteral(".cpg"), program, QString(), QStringLiteral(" ") + icon + QStringLiteral(" "),
                         false));
    EXPECT_TRUE(Read(QStringLiteral("applications/ostrelo-cps.desktop")).contains(("Icon=" + icon + "\n").toUtf8()));
    EXPECT_TRUE(Read(QStringLiteral("mime/packages/ostrelo-cps-cpg.xml")).contains("<icon name=\"application-x-ostrelo-cpg\"/>"));
    EXPECT_EQ(Read(QStringLiteral("icons/hicolor/scalable/mimetypes/application-x-ostrelo-cpg.svg")), QByteArray("<svg/>"));
}

// An SVG icon that cannot be read (missing, or a FIFO that is not waited on) is a failed step:
// the result says so, and the other files are still written.
TEST_F(FileTypeTest, UnreadableIconMakesTheResultFalse)
{
    const QString missing = xdg.filePath(QStringLiteral("Ostrelo CPS/missing.svg"));
    const QString fifo = xdg.filePath(QStringLiteral("Ostrelo CPS/pipe.svg"));
    const FifoGuard guard(fifo);
    ASSERT_TRUE(guard.Made());
    // Every icon is tried with errors both off and on. The result is false each time, and a
    // message appears only when errors are on.
    for (const QString& icon : {missing, fifo}) {
        for (const bool errors : {false, true}) {
            SCOPED_TRACE(icon.toStdString() + (errors ? " errors on" : " errors off"));
            MsgBoxScript::ClearShown();
            EXPECT_FALSE(Register(QStringLiteral(".cpg"), program, QString(), icon, errors));
            EXPECT_TRUE(Read(QStringLiteral("applications/ostrelo-cps.desktop")).contains("MimeType=application/x-ostrelo-cpg;"));
            EXPECT_TRUE(Read(QStringLiteral("mime/packages/ostrelo-cps-cpg.xml")).contains("<glob pattern=\"*.cpg\"/>"));
            if (errors) {
                ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
                EXPECT_EQ(MsgBoxScript::Shown()[0].prompt,
                          QStringLiteral("An error occured while attempting to access the registery."));
            } else {
                EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
            }
        }
    }
    EXPECT_FALSE(guard.Released());
}

TEST_F(FileTypeTest, RefusalsWriteNothingAndSpeakOnlyWithErrorsOn)
{
    // A program path that does not exist in the temporary folder.
    const QString missing = xdg.filePath(QStringLiteral("K07.30"));
    for (bool errors : {false, true}) {
        MsgBoxScript::ClearShown();
        EXPECT_FALSE(Register(QStringLiteral(".cpg"), missing, QString(), QString(), errors));
        EXPECT_FALSE(Register(QStringLiteral("c*g"), program, QString(), QString(), errors));
        EXPECT_FALSE(Register(QStringLiteral(".cpg"), xdg.path(), QString(), QString(), errors)); // a folder
        // No refused registration creates the applications or mime folder.
        EXPECT_FALSE(QFile::exists(xdg.filePath(QStringLiteral("applications"))));
        EXPECT_FALSE(QFile::exists(xdg.filePath(QStringLiteral("mime"))));
        if (!errors) {
            EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
            continue;
        }
        // Each of the three refusals shows one message when errors are on: first the missing
        // program, then the illegal extension.
        ASSERT_EQ(MsgBoxScript::Shown().size(), 3);
        EXPECT_EQ(MsgBoxScript::Shown()[0].prompt,
                  QStringLiteral("The application path '") + missing + QStringLiteral("' cannot be found."));
        EXPECT_EQ(MsgBoxScript::Shown()[1].prompt,
                  QStringLiteral("The file extension '.c*g' contains an illegal char (\\/:*?<>|\")."));
        EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("DLL/OCX Register"));
        EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbCritical);
    }
}

class RoundTripTest : public SettingsTest {};

TEST_F(RoundTripTest, SettingsOffTheDefaultsShowAndSaveUnchanged)
{
    // Settings away from their defaults. The boxes scale the bytes as the checks below show:
    // TotTime 6 shows as 60, ScanSpeedTime 35 as 350, ScanDelayTime 6 as 3000 and LookBackTime 8
    // as 2000.
    CodeplugBytes bytes = GoodImage();
    const std::initializer_list<std::pair<int, int>> settings{
        {OptionFlags, 0xF7}, {TotTime, 6},     {ScanSpeedTime, 35}, {ScanDelayTime, 6}, {LookBackTime, 8},
        {TotPenaltyTime, 10}, {PrioScanChannel, 3}, {220, 1},        {222, 3},          {231, 12},
        {ScanMaskLo, 0x05},  {ScanMaskHi, 0x08}, {ButtonS1, 5},      {ButtonL1, 11},    {ButtonS2, 9},
        {ButtonL2, 12}};
    for (const auto& [k, v] : settings)
        bytes[k] = std::uint8_t(v);
    // The user tones as a save encodes the 100.0 Hz the tone boxes show, so only settings differ.
    CodeplugImage encoded;
    encoded.Assign(bytes);
    for (int k = 0; k < 3; ++k) {
        StoreRxTone(encoded, k, 100.0);
        StoreTxTone(encoded, k, 100.0);
    }
    StoreRxToneFlags(encoded, {100.0, 100.0, 100.0});
    StoreTxToneFlags(encoded, {100.0, 100.0, 100.0});
    bytes = encoded.Bytes();
    Open(WriteImage(QStringLiteral("settings.cpg"), bytes));
    EXPECT_TRUE(ShownPrompts().isEmpty());

    frmMain& f = Editor();
    for (CheckBox* on : {&f.chkQuickKey, &f.chkPrioScanEnable, &f.chkTotEnable, &f.chkPowerSaveEnable, &f.chkTalkbakScan})
        EXPECT_EQ(on->Value(), 1) << on->Name().toStdString();
    EXPECT_EQ(f.chkScanEnable.Value(), 0);
    EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("60"));
    EXPECT_EQ(f.txtScanSpeedTime.Text(), QStringLiteral("350"));
    EXPECT_EQ(f.txtScanDelayTime.Text(), QStringLiteral("3000"));
    EXPECT_EQ(f.txtLookBackTime.Text(), QStringLiteral("2000"));
    EXPECT_EQ(f.txtTotPenaltyTime.Text(), QStringLiteral("10"));
    EXPECT_EQ(f.txtPrioScanChNo.Text(), QStringLiteral("3"));
    // ScanMaskLo 0x05 has bits 0 and 2 set, giving channels 1 and 3, and bit 3 of ScanMaskHi 0x08
    // gives channel 8 + 4 = 12.
    EXPECT_EQ(f.LstScan.Items(), QStringList({"001", "003", "012"}));
    EXPECT_EQ(f.cmbButton_S1.Text(), QStringLiteral("Scan"));
    EXPECT_EQ(f.cmbButton_L1.Text(), QStringLiteral("Nuisance Channel Delete"));
    EXPECT_EQ(f.cmbButton_S2.Text(), QStringLiteral("Battery Save Mode"));
    EXPECT_EQ(f.cmbButton_L2.Text(), QStringLiteral("Button Lock"));
    EXPECT_FALSE(gDataChanged);

    const QString saved = ProgramFile(QStringLiteral("saved.cpg"));
    Save(saved);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    const CodeplugBytes back = FileImage(saved);
    // The two reserved bytes and the serial write flag are left out of the comparison because a
    // save rewrites them.
    for (int i = 0; i < CodeplugSize; ++i) {
        if (i != Reserved11 && i != Reserved12 && i != SerialWriteFlag) {
            EXPECT_EQ(back[i], bytes[i]) << "byte " << i;
        }
    }
}

// The handlers called by name, and the option boxes' shared handlers through the events they are
// wired to, do the work of the control's event: help text, the edit mark, Enter on a box, a timer
// step.
TEST_F(StatusHelpTest, NamedHandlersDoTheirControlsWork)
{
    // Option flags start at 0x04, so Enter on the quick key box sets bit 0 and gives 0x05.
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x04; });
    frmMain& f = Editor();
    f.chkTalkbakScan.MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Panel(), QStringLiteral("Talkback Scan Enable Option "));
    f.LstScan_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Panel(), QStringLiteral("Scan List Channel"));
    f.udTotTime_MouseDown(vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(gDataChanged);
    gDataChanged = false;
    int enter = vbKeyReturn;
    f.chkQuickKey.KeyDown(enter, 0);
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(f.chkQuickKey.Value(), 1);
    EXPECT_EQ(gCodeplug[OptionFlags], 0x05);
    int up = vbKeyUp;
    f.txtTotTime_KeyDown(up, 0);
    // One step up shows 190 in the box and stores 19, the box's value divided by 10.
    EXPECT_EQ(f.txtTotTime.Text(), QStringLiteral("190"));
    EXPECT_EQ(gCodeplug[TotTime], 19);
}

} // namespace

namespace {
// A greyed control passes the pointer's moves to its container: over it the status bar shows the
// help of the frame that holds it, not the text last written.
TEST_F(StatusHelpTest, AGreyedControlShowsTheHelpOfItsFrame)
{
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x02; b[220] = 1; }); // priority scan on, TOT off
    frmMain& f = Editor();
    f.sstMain.SetTab(0);
    const struct {
        QWidget* widget;
        const char* help;
    } cases[] = {
        {f.chkScanEnable.Widget(), "Scan Type Selection"},
        {f.txtTotTime.Widget(), "Time Out Timer (TOT) Selection"},
        {Arrow(f.udTotPenaltyTime, true), "Time Out Timer (TOT) Selection"},
        {f.lblTotTime.Widget(), "Time Out Timer (TOT) Selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        ASSERT_FALSE(c.widget->isEnabled());
        // The channel list is hovered first so that the panel holds "Channel List" and any frame
        // help seen afterwards must come from the greyed control.
        MoveOver(f.LstChannel.Widget());
        ASSERT_EQ(Panel(), QStringLiteral("Channel List"));
        MoveOver(c.widget);
        EXPECT_EQ(Panel(), QString::fromLatin1(c.help));
    }
}
} // namespace
