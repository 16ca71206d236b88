// The frame's .cpg reader and writer, and the file named on the command line.
#include "support/app_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QDir>

namespace {
class CpgFileTest : public AppFixture {
protected:
    // The .cpg text of the pattern image, which the rejection cases corrupt one way at a time.
    QByteArray PatternFile() const { return WriteCpg(PatternImage()); }
};

TEST_F(CpgFileTest, SavedImageReadsBackByteForByte)
{
    StartProgram();
    gCodeplug.Assign(PatternImage());
    const QString path = ProgramFile(QStringLiteral("out.cpg"));
    MDIFormMain::Get().CopyToFile(path);
    const QByteArray file = ReadFile(path);
    const QList<QByteArray> lines = file.split('\n');
    EXPECT_EQ(lines[0], QByteArray("Ostrelo programmer data file\r"));
    EXPECT_EQ(lines[1], QByteArray(" 0 \r"));
    EXPECT_EQ(lines[384], QByteArray(" 127 \r"));
    EXPECT_EQ(lines[1 + SerialWriteFlag], QByteArray(" 0 \r")); // the save clears the serial write flag
    EXPECT_TRUE(file.endsWith("\r\n"));
    // The file holds the image as the save left it: the user tones encoded from their boxes
    // (120.0, 200.0 and 255.0 as the editor starts) over the pattern's words.
    EXPECT_EQ(file, WriteCpg(gCodeplug.Bytes()));
    EXPECT_EQ(lines[1 + UserToneRx], QByteArray(" 176 \r")); // 1200 = 04B0
    EXPECT_EQ(lines[1 + UserToneTx + 4], QByteArray(" 246 \r")); // 2550 = 09F6

    const CodeplugBytes saved = gCodeplug.Bytes();
    // The image is cleared before the reload so that a matching result can only come from the
    // file.
    gCodeplug.Clear();
    MDIFormMain::Get().CopyToBox(path);
    EXPECT_FALSE(gOpenError);
    EXPECT_EQ(gCodeplug.Bytes(), saved);
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
}

TEST_F(CpgFileTest, RejectedFileLeavesTheImageAndSaysWhy)
{
    StartProgram();
    QByteArray wrongHeader = PatternFile();
    // Only the header's case differs, so the header check is case-sensitive.
    wrongHeader.replace("Ostrelo programmer data file", "OSTRELO PROGRAMMER DATA FILE");
    QByteArray short383 = PatternFile();
    // Dropping the last line leaves 383 values.
    short383.chop(QByteArray(" 127 \r\n").size());
    QByteArray value256 = PatternFile();
    value256.replace("\r\n 5 \r\n", "\r\n 256 \r\n");
    const struct {
        const char* name;
        QByteArray content;
        const char* prompt;
    } cases[] = {
        {"header", wrongHeader, "Error! invalid data type     "},
        {"383 values", short383, "The file ends before all 384 values were read"},
        {"value 256", value256, "is not a number from 0 to 255"},
    };
    for (const auto& c : cases) {
        // Byte 7 set to 99 lets the check tell an untouched image from one a rejected load had
        // cleared.
        gCodeplug.Assign(CodeplugBytes{});
        gCodeplug[7] = 99;
        const CodeplugBytes before = gCodeplug.Bytes();
        MsgBoxScript::ClearShown();
        MDIFormMain::Get().CopyToBox(WriteProgramFile(QStringLiteral("bad.cpg"), c.content));
        EXPECT_TRUE(gOpenError) << c.name;
        EXPECT_EQ(gCodeplug.Bytes(), before) << c.name;
        ASSERT_EQ(MsgBoxScript::Shown().size(), 1) << c.name;
        EXPECT_TRUE(MsgBoxScript::Shown()[0].prompt.contains(QString::fromLatin1(c.prompt))) << c.name;
        EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Open File"));
        EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbExclamation);
    }
    MsgBoxScript::ClearShown();
    // A file that does not exist also sets the open error and shows exactly one message.
    MDIFormMain::Get().CopyToBox(ProgramFile(QStringLiteral("missing.cpg")));
    EXPECT_TRUE(gOpenError);
    EXPECT_EQ(MsgBoxScript::Shown().size(), 1);
}

TEST_F(CpgFileTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    StartProgram();
    gCodeplug.Assign(PatternImage());
    gDataChanged = true;
    const QString path = WriteProgramFile(QStringLiteral("keep.cpg"), "old contents");
    // A name too long for the file system: the temporary file cannot be made.
    const QString impossible = ProgramFile(QString(300, QLatin1Char('x')) + QStringLiteral(".cpg"));
    // The save throws after its one message and leaves both the old file and the changed-data mark
    // as they were.
    EXPECT_THROW(MDIFormMain::Get().CopyToFile(impossible), RuntimeError);
    EXPECT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_EQ(ReadFile(path), QByteArray("old contents"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(CpgFileTest, UnsetSerialNumberComesFromTheSerialField)
{
    StartProgram();
    CodeplugBytes bytes = PatternImage();
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        bytes[k] = 255;
    gCodeplug.Assign(bytes);
    frmMain::Get().txtSerial.SetText(QStringLiteral("AB12"));
    MDIFormMain::Get().CopyToFile(ProgramFile(QStringLiteral("serial.cpg")));
    // "AB12" is stored as its character codes 65, 66, 49 and 50, and the other six serial bytes
    // are zeros.
    const int expected[] = {65, 66, 49, 50, 0, 0, 0, 0, 0, 0};
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(gCodeplug[SerialNumber + j], expected[j]);
    EXPECT_EQ(gCodeplug[Reserved11], 60);
    EXPECT_EQ(gCodeplug[Reserved12], 20);
}

class CommandLineTest : public AppFixture {};

TEST_F(CommandLineTest, QuotedFileOpensAndAnExtensionBecomesCpg)
{
    CodeplugBytes bytes = PatternImage();
    for (int k = Password; k < Password + PasswordSize; ++k)
        bytes[k] = 0; // not protected
    const QString path = WriteProgramFile(QStringLiteral("radio.cpg"), WriteCpg(bytes));
    // The .cpg ending is swapped for .txt and the name is quoted; the program strips the quotes,
    // switches the ending back to .cpg and opens radio.cpg.
    StartProgram(QStringLiteral("\"") + path.left(path.size() - 4) + QStringLiteral(".txt\""));
    EXPECT_FALSE(gOpenError);
    // Byte 200 of the pattern is 200, so reading it back proves this file was loaded.
    EXPECT_EQ(gCodeplug[200], 200);
    EXPECT_FALSE(gLoadingCodeplug);
    EXPECT_FALSE(gDataChanged);
    EXPECT_TRUE(MDIFormMain::Get().mnuFileSave->Enabled());
    EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled());
    EXPECT_FALSE(frmMain::Get().txtSerial.Enabled());
    EXPECT_EQ(frmMain::Get().cmbButton_S1.ListCount(), 10);
    // The pattern's six user-tone words are far above 255.0 Hz: each box refuses its word.
    EXPECT_EQ(ShownPrompts(), QStringList(6, QStringLiteral("Invalid Frequency")));
}

TEST_F(CommandLineTest, NameWithoutAnExtensionOpensAsGiven)
{
    // "sub.cpg" beside the folder "sub" must not stand in for "sub/abc"; a dot in a folder's
    // name is no extension of the file's.
    CodeplugBytes other = PatternImage();
    // Byte 200 set to 7 marks the decoy files, so loading one by mistake would show 7 instead of
    // 200.
    other[200] = 7;
    WriteProgramFile(QStringLiteral("sub.cpg"), WriteCpg(other));
    WriteProgramFile(QStringLiteral("sub.v2.cpg"), WriteCpg(other));
    const CodeplugBytes bytes = PatternImage();
    for (const QString& name : {QStringLiteral("sub/abc"), QStringLiteral("sub.v2/abcdef")}) {
        SCOPED_TRACE(name.toStdString());
        // Makes the folder named by the part before the first slash, "sub" or "sub.v2".
        ASSERT_TRUE(QDir().mkpath(ProgramFile(name.section(QLatin1Char('/'), 0, 0))));
        const QString path = WriteProgramFile(name, WriteCpg(bytes));
        StartProgram(path);
        EXPECT_FALSE(gOpenError);
        EXPECT_EQ(gCodeplug[200], 200);
        CloseProgram();
    }
    // A missing name is reported as itself.
    MsgBoxScript::ClearShown();
    const QString missing = ProgramFile(QStringLiteral("sub/missing"));
    StartProgram(missing);
    ASSERT_FALSE(ShownPrompts().isEmpty());
    EXPECT_EQ(ShownPrompts().last(), QStringLiteral("The file could not be read:\r\n") + missing);
}

TEST_F(CommandLineTest, SinglePowerModelsLoseHiLowPower)
{
    CodeplugBytes bytes{};
    bytes[ModelCode] = 5;
    StartProgram(WriteProgramFile(QStringLiteral("single.cpg"), WriteCpg(bytes)));
    // With model code 5 the S1 list has 9 entries instead of 10, and the S2 list starts at "Volume
    // Set".
    EXPECT_EQ(frmMain::Get().cmbButton_S1.ListCount(), 9);
    EXPECT_EQ(frmMain::Get().cmbButton_S2.List(0), QStringLiteral("Volume Set"));
}

TEST_F(CommandLineTest, ProtectedFileLocksTheEditor)
{
    CodeplugBytes bytes{};
    // A one-letter password; the load copies its length into PasswordLength2 and greys the write
    // command, toolbar button 4, the password box and the channel grid.
    bytes[Password] = 'A';
    bytes[PasswordLength] = 1;
    StartProgram(WriteProgramFile(QStringLiteral("locked.cpg"), WriteCpg(bytes)));
    EXPECT_EQ(gCodeplug[PasswordLength2], 1);
    EXPECT_FALSE(MDIFormMain::Get().mnuWrite->Enabled());
    EXPECT_FALSE(MDIFormMain::Get().tbToolBar->ButtonEnabled(4));
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
    EXPECT_FALSE(frmMain::Get().fgChannel.Enabled());
}

TEST_F(CommandLineTest, RejectedOrTooShortNamesLoadNothing)
{
    for (const QString& command : {QStringLiteral("x"), QStringLiteral(".cpg"), QString()}) {
        // The null entry stands for a real file whose content is not a codeplug. The other two are
        // a name too short to load and a bare extension.
        const QString name = command.isNull() ? WriteProgramFile(QStringLiteral("bad.cpg"), "not a codeplug\r\n") : command;
        MsgBoxScript::ClearShown();
        StartProgram(name);
        EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Error! invalid data type     ")}) << name.toStdString();
        EXPECT_TRUE(gOpenError);
        // 15 is the blank image's model code, so nothing from the rejected name was loaded.
        EXPECT_EQ(gCodeplug[ModelCode], 15); // still the blank image
        EXPECT_FALSE(MDIFormMain::Get().mnuFileSave->Enabled());
        EXPECT_FALSE(gLoadingCodeplug);
        CloseProgram();
    }
}
} // namespace
