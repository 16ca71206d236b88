// File > Save: the checks before the dialog, the dialog's retries, the written file, and every way
// a save can end without one.
#include "codeplug_ui_fixture.h"
#include "support/fifo_guard.h"

#include "channels/user_tone_codec.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/main_state.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Adds nothing to CodeplugUiTest, so these tests share its setup and teardown under their own
// suite name.
class FileSaveTest : public CodeplugUiTest {};

// Files may grow no larger than `bytes` while it lives: a write beyond fails as on a full disk.
// (The tests run as root, for whom no permission makes a folder unwritable.)
class FileSizeLimit {
public:
    // Only the soft limit is lowered and SIGXFSZ is ignored. Going past the limit then makes the
    // write fail with an error instead of the default signal ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Copying old_ keeps rlim_max, so only rlim_cur changes. Lowering the soft limit needs no
        // privilege, and raising it back to the unchanged hard limit in the destructor is allowed.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the old SIGXFSZ disposition, so there is no point at which the low
    // limit is in force without SIG_IGN.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The whole limit as it was, including the hard limit, which the constructor leaves as it is.
    rlimit old_{};
    // The disposition std::signal returned, put back by the destructor.
    void (*previous_)(int) = nullptr;
};

TEST_F(FileSaveTest, OpenThenSaveGivesTheFileBackButTheBytesSaveRewrites)
{
    OpenGoodFile();
    const QString out = ProgramFile(QStringLiteral("out.cpg"));
    Save(out);
    EXPECT_FALSE(gSaveCancelled);
    EXPECT_FALSE(gDataChanged);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    // Read after Save returns, so these checks see the dialog as the save left it.
    const CommonDialog& dialog = MDIFormMain::Get().dlgCommonDialog;
    EXPECT_EQ(dialog.DialogTitle, QStringLiteral("Save"));
    EXPECT_EQ(dialog.Flags, 6);

    // The save always writes 60, 20 and 0 into bytes 11, 12 and 378, and encodes the six user
    // tones (100.0 Hz each) afresh: their words, tone generator bytes, receive step words and
    // flags. Nothing else may differ.
    CodeplugImage expected;
    expected.Assign(GoodImage());
    // Each pass encodes one transmit and one receive tone, so three passes give the six user
    // tones.
    for (int k = 0; k < 3; ++k) {
        StoreTxTone(expected, k, 100.0);
        StoreRxTone(expected, k, 100.0);
    }
    StoreTxToneFlags(expected, {100.0, 100.0, 100.0});
    StoreRxToneFlags(expected, {100.0, 100.0, 100.0});
    expected[Reserved11] = 60;
    expected[Reserved12] = 20;
    expected[SerialWriteFlag] = 0;
    // Read back from disk, so the check covers what was written and not only the image in memory.
    const CodeplugBytes after = FileImage(out);
    // Collects every offset that differs, so a failure names the bytes instead of reporting one
    // mismatch.
    QList<int> differing;
    for (int k = 0; k < CodeplugSize; ++k)
        if (expected.Bytes()[k] != after[k])
            differing << k;
    EXPECT_EQ(differing, QList<int>{});
    EXPECT_NE(after[ToneGenerator], GoodImage()[ToneGenerator]); // the encoders did run
    // Checks the three fixed bytes against literals, so an error in building expected cannot hide
    // a wrong value here.
    EXPECT_EQ(after[Reserved11], 60);
    EXPECT_EQ(after[Reserved12], 20);
    EXPECT_EQ(after[SerialWriteFlag], 0);
}

// Bits 3, 2 and 0 of record byte 9 mean nothing to the program; they travel from file to file.
TEST_F(FileSaveTest, RecordBitsNothingInterpretsSurviveOpenAndSave)
{
    CodeplugBytes image = GoodImage();
    for (int channel : {1, 9, 16})
        image[ChannelRecordOffset(channel) + 9] |= 0x0D;
    Open(WriteImage(QStringLiteral("bits.cpg"), image));
    // The save refuses an empty tone box with Invalid Frequency, as the empty transmit tone case
    // in RefusedEntriesAndChoices shows.
    FillToneBoxes();
    const QString out = ProgramFile(QStringLiteral("bits-out.cpg"));
    Save(out);
    ASSERT_FALSE(gSaveCancelled);
    const CodeplugBytes saved = FileImage(out);
    // All 16 channels are compared, not only the three that were marked. This catches bits that
    // are dropped and bits that turn up where none were set.
    for (int channel = 1; channel <= 16; ++channel) {
        const int k = ChannelRecordOffset(channel) + 9;
        EXPECT_EQ(saved[k], image[k]) << "channel " << channel;
    }
}

TEST_F(FileSaveTest, SaveWithoutAFileIsReportedCancelled)
{
    // Each case sets up one way for the save to end without a file. dialogs is how many times the
    // file dialog must have been shown.
    const struct {
        const char* name;
        std::function<void()> how;
        int dialogs;
    } cases[] = {
        {"dialog cancelled", [] { DialogScript::AnswerCancel(); }, 1},
        // The dialog gives an empty answer back as a cancel.
        {"empty name", [] { DialogScript::AnswerFile(QStringLiteral("")); }, 1},
        {"toolbar held", [] { gToolbarDown = true; }, 0},
    };
    OpenGoodFile();
    const QString target = ProgramFile(QStringLiteral("target.cpg"));
    // Every case resets both flags first, so each one shows that the save set gSaveCancelled and
    // left gDataChanged alone.
    for (const auto& c : cases) {
        DialogScript::Start();
        gDataChanged = true;
        gSaveCancelled = false;
        c.how();
        DialogScript::AnswerFile(target); // for a second showing, which must not come
        MDIFormMain::Get().mnuFileSave_Click();
        // Released straight after the save, so a held toolbar cannot leak into the checks, the
        // next case or the next test.
        gToolbarDown = false;
        EXPECT_TRUE(gSaveCancelled) << c.name;
        EXPECT_TRUE(gDataChanged) << c.name;
        EXPECT_FALSE(QFile::exists(target)) << c.name;
        // The held toolbar expects 0: that save ends before any dialog appears.
        EXPECT_EQ(DialogScript::ShownCount(), c.dialogs) << c.name;
        EXPECT_TRUE(ShownPrompts().isEmpty()) << c.name;
    }
}

TEST_F(FileSaveTest, ExitKeepsTheProgramWhenTheAgreedSaveDoesNotHappen)
{
    const struct {
        const char* name;
        bool toolbarHeld; // else the save dialog is cancelled
    } cases[] = {{"dialog cancelled", false}, {"toolbar held", true}};
    OpenGoodFile();
    for (const auto& c : cases) {
        DialogScript::Start();
        MsgBoxScript::ClearShown();
        gDataChanged = true;
        gToolbarDown = c.toolbarHeld;
        // Yes to the exit's save prompt, then Cancel in the save dialog. In the held-toolbar case
        // the dialog never appears, and the exit must stop anyway.
        MsgBoxScript::Answer(vbYes);
        DialogScript::AnswerCancel();
        MDIFormMain::Get().mnuFileExit->Trigger();
        gToolbarDown = false;
        EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Save Current Data to File ?")}) << c.name;
        // Both windows still loaded is how the test sees that the exit was abandoned.
        EXPECT_TRUE(MDIFormMain::Loaded()) << c.name;
        EXPECT_TRUE(frmMain::Loaded()) << c.name;
        EXPECT_TRUE(gDataChanged) << c.name;
    }
}

// A serial character without an 8-bit code is saved as "?", as the field's Enter stores it, by
// File > Save and by the save that the exit's Yes runs.
TEST_F(FileSaveTest, SerialCharacterWithoutACodeIsSavedAsQuestionMark)
{
    CodeplugBytes image = GoodImage();
    // All ten bytes at 255 is the image without a serial number, as SerialNumberText reads it.
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        image[k] = 255;
    // Ten bytes: the typed A and B, "?" for the omega, and zero padding for the rest.
    const std::vector<int> expected{'A', 'B', '?', 0, 0, 0, 0, 0, 0, 0};
    // File > Save runs first. The exit pass unloads the main window, so nothing can run after it.
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "exit" : "File > Save");
        Open(WriteImage(QStringLiteral("noserial.cpg"), image));
        FillToneBoxes();
        frmMain& editor = frmMain::Get();
        editor.txtSerial.SetEnabled(true); // as a template load leaves it for an image without a number
        QTest::keyClicks(editor.txtSerial.Edit(), QStringLiteral("AB"));
        // Sends U+03A9 as key text with no key code, so the field receives it as a typed
        // character. The character has no 8-bit code.
        QTest::sendKeyEvent(QTest::Click, editor.txtSerial.Edit(), Qt::Key_unknown, QString(QChar(0x03A9)),
                            Qt::NoModifier);
        // Lets queued events run, so the edit holds all three characters before the assertion
        // reads it.
        DoEvents();
        ASSERT_EQ(editor.txtSerial.Text(), QString::fromUtf8("AB\u03A9"));
        MsgBoxScript::ClearShown();
        const QString target = ProgramFile(QStringLiteral("omega.cpg"));
        // Removes the previous pass's file, so FileImage reads only what this pass saved.
        QFile::remove(target);
        if (atExit) {
            gDataChanged = true;
            MsgBoxScript::Answer(vbYes);
            DialogScript::AnswerFile(target);
            MDIFormMain::Get().mnuFileExit->Trigger();
            EXPECT_FALSE(MDIFormMain::Loaded());
            EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Save Current Data to File ?")});
        } else {
            Save(target);
            EXPECT_FALSE(gSaveCancelled);
            EXPECT_TRUE(ShownPrompts().isEmpty());
            // The File > Save pass also checks the image in memory, not only the file.
            for (int i = 0; i < SerialNumberSize; ++i)
                EXPECT_EQ(gCodeplug[SerialNumber + i], expected[i]) << i;
        }
        const CodeplugBytes saved = FileImage(target);
        for (int i = 0; i < SerialNumberSize; ++i)
            EXPECT_EQ(saved[SerialNumber + i], expected[i]) << i;
        if (atExit)
            return;
    }
}

TEST_F(FileSaveTest, FailedWriteIsReportedAndKeepsTheOldFileAndTheEdits)
{
    OpenGoodFile();
    const QString keep = WriteProgramFile(QStringLiteral("keep.cpg"), "old contents");
    gDataChanged = true;
    {
        // 256 bytes is too small for the codeplug file, so the save's write fails. The scope lifts
        // the limit again before the checks read any files.
        const FileSizeLimit limit(256);
        Save(keep);
    }
    EXPECT_TRUE(gSaveCancelled);
    EXPECT_TRUE(gDataChanged);
    // The target still holds its earlier text, so a failed save does not leave the old file cut
    // short or replaced.
    EXPECT_EQ(ReadFile(keep), QByteArray("old contents"));
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_TRUE(MsgBoxScript::Shown()[0].prompt.contains(QStringLiteral("could not be saved")));
}

// A folder in which no new file may be made while it lives: read-only for a user, and for root
// (whom no permission stops) immutable where the file system allows it.
class FolderRefusingNewFiles {
public:
    // chmod is tried first. If a probe file can still be made, as root can, the immutable flag is
    // set through the flags ioctl.
    explicit FolderRefusingNewFiles(const QString& folder) : path_(QFile::encodeName(folder))
    {
        ::chmod(path_.constData(), 0555);
        if (RefusesNewFiles())
            return;
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // Reads the current flags and adds one, so the other attribute flags on the folder are
        // kept.
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // Set only when FS_IOC_SETFLAGS succeeds, so the destructor clears only a flag this
            // object set.
            immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    // The immutable flag is cleared before chmod. An immutable inode refuses mode changes, so the
    // chmod back to 0755 would otherwise fail.
    ~FolderRefusingNewFiles()
    {
        if (immutable_) {
            const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        ::chmod(path_.constData(), 0755);
    }
    // Tests by making a file. O_EXCL means an entry already named probe also makes open fail,
    // which this reports as refusing. A probe that is made is removed at once.
    bool RefusesNewFiles() const
    {
        const QByteArray probe = path_ + "/probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

private:
    QByteArray path_;
    bool immutable_ = false;
};

TEST_F(FileSaveTest, SaveOverAFileInAFolderThatRefusesNewFilesWritesItInPlace)
{
    OpenGoodFile();
    ASSERT_TRUE(QDir().mkpath(ProgramFile(QStringLiteral("shared"))));
    const QString path = WriteProgramFile(QStringLiteral("shared/radio.cpg"), "old contents");
    // A marker byte. Finding it in the file later shows the new image was written.
    gCodeplug[200] = 77;
    gDataChanged = true;
    {
        const FolderRefusingNewFiles folder(ProgramFile(QStringLiteral("shared")));
        // Skips where chmod has no effect and the file system or privilege does not allow the
        // immutable flag.
        if (!folder.RefusesNewFiles())
            GTEST_SKIP() << "no folder here refuses new files to this user";
        // Saved inside the scope, so the folder refuses new files throughout the save and is
        // restored before the checks.
        Save(path);
    }
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_FALSE(gSaveCancelled);
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(FileImage(path)[200], 77);
    // radio.cpg is the only file, so the save left no other file beside it.
    EXPECT_EQ(QDir(ProgramFile(QStringLiteral("shared"))).entryList(QDir::Files), QStringList{QStringLiteral("radio.cpg")});
}

// A save onto a FIFO, a link to one or a folder says it could not save and replaces nothing.
TEST_F(FileSaveTest, SaveOntoWhatIsNoRegularFileIsRefused)
{
    OpenGoodFile();
    const QString fifo = ProgramFile(QStringLiteral("pipe.cpg"));
    const FifoGuard guard(fifo);
    ASSERT_TRUE(guard.Made());
    const QString link = ProgramFile(QStringLiteral("link.cpg"));
    // A symbolic link to the FIFO, so the save must look past the name to what the link points at.
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString folder = ProgramFile(QStringLiteral("folder.cpg"));
    // The folder's name ends in .cpg, so the name passes the extension check and the refusal comes
    // from the entry's type.
    ASSERT_TRUE(QDir(ProgramDir()).mkdir(QStringLiteral("folder.cpg")));
    for (const QString& target : {fifo, link, folder}) {
        SCOPED_TRACE(target.toStdString());
        MsgBoxScript::ClearShown();
        gDataChanged = true;
        Save(target);
        EXPECT_TRUE(gSaveCancelled);
        EXPECT_TRUE(gDataChanged);
        ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
        EXPECT_TRUE(MsgBoxScript::Shown()[0].prompt.startsWith(QStringLiteral("The file could not be saved")));
    }
    EXPECT_FALSE(guard.Released());
    struct stat info {};
    // stat follows the path, and S_ISFIFO shows the save did not replace the FIFO with a regular
    // file.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FileSaveTest, RefusedEntriesAndChoices)
{
    const QString good = ProgramFile(QStringLiteral("good-save.cpg"));
    // 130 "y" characters plus ".cpg" gives a 134-character name, which the dialog rejects as too
    // long.
    const QString tooLong = ProgramFile(QString(130, QLatin1Char('y')) + QStringLiteral(".cpg"));
    frmMain& editor = frmMain::Get();
    const QString formatMessage = QStringLiteral(
        "   The file name, location, or format is not valid. Type the file name and location in the correct format.");
    // answers are queued for the dialog in order. A case with two answers expects the first to be
    // refused and the dialog shown again.
    const struct {
        const char* name;
        std::function<void()> setUp;
        QStringList answers;
        QStringList prompts;
        bool saved;
    } cases[] = {
        {"receive tone 66.9", [&] { editor.txtTPL_RxFrequency(1).SetText(QStringLiteral("66.9")); }, {good},
         {QStringLiteral("Invalid Frequency")}, false},
        {"transmit tone empty", [&] { editor.txtTPL_TxFrequency(2).SetText(QString()); }, {good},
         {QStringLiteral("Invalid Frequency")}, false},
        {"transmit tone 67", [&] { editor.txtTPL_TxFrequency(2).SetText(QStringLiteral("67")); }, {good}, {}, true},
        {"upper-case extension, then .cpg", [] {}, {ProgramFile(QStringLiteral("x.CPG")), good}, {formatMessage}, true},
        {"path too long, then .cpg", [] {}, {tooLong, good},
         {QStringLiteral("The path you entered,\r\n'") + tooLong + QStringLiteral("' is too long, Enter a shorter path.")},
         true},
        {"priority channel outside the scan list",
         [&] {
             editor.chkPrioScanEnable.SetValue(1);
             editor.LstChannel.AddItem(QStringLiteral("003"));
             editor.txtPrioScanChNo.SetText(QStringLiteral("3"));
         },
         {good},
         {QStringLiteral("                       Error!  \r\n\r\nPrio. Scan Ch. No. not in active scan list   ")},
         false},
    };
    for (const auto& c : cases) {
        // Reopening before each case stops one case's edits from reaching the next.
        OpenGoodFile();
        QFile::remove(good);
        DialogScript::Start();
        // Starting on tab 1 lets the check after the loop see the priority refusal switch to tab
        // 0.
        editor.sstMain.SetTab(1);
        c.setUp();
        MsgBoxScript::ClearShown();
        for (const QString& answer : c.answers)
            DialogScript::AnswerFile(answer);
        MDIFormMain::Get().mnuFileSave_Click();
        EXPECT_EQ(ShownPrompts(), c.prompts) << c.name;
        EXPECT_EQ(QFile::exists(good), c.saved) << c.name;
        EXPECT_EQ(gSaveCancelled, !c.saved) << c.name;
        // A refusal in the checks before the dialog means no dialog was shown at all.
        if (!c.saved) {
            EXPECT_EQ(DialogScript::ShownCount(), 0) << c.name;
        }
        // After Invalid Frequency, one of the two boxes the cases edit must be empty.
        if (c.prompts.value(0) == QStringLiteral("Invalid Frequency")) {
            EXPECT_TRUE(editor.txtTPL_RxFrequency(1).Text().isEmpty() || editor.txtTPL_TxFrequency(2).Text().isEmpty())
                << c.name;
        }
    }
    // The priority case runs last, so this reads the tab it left.
    EXPECT_EQ(editor.sstMain.Tab(), 0); // the priority refusal shows the first tab
    // The too-long path was refused, so nothing was made under it.
    EXPECT_FALSE(QFile::exists(tooLong));
}
} // namespace
