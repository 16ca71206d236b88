// The data-file helpers on disk: a failed save keeps the old file, a failed read changes nothing.
#include "codeplug/cpg_format.h"
#include "codeplug/identity_fields.h"
#include "codeplug/kit_table.h"
#include "support/image_builders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a whole file; a path that cannot be opened gives an empty array, so a missing file and an
// empty one compare alike.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes data to the path and fails the test if the file cannot be opened; WriteOnly truncates any
// file already there.
void put(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Each test gets its own QTemporaryDir, removed with its contents when the fixture is destroyed.
class CpgFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(CpgFileTest, SavedFileReadsBackAndReplacesAnOlderOne)
{
    const QString file = path("radio.cpg");
    // The older file is 5000 bytes, so equal contents afterwards show that it was replaced whole
    // rather than overwritten in place.
    put(file, QByteArray(5000, 'x'));

    QString error;
    ASSERT_TRUE(WriteCpgFile(file, PatternImage(), &error)) << error.toStdString();

    EXPECT_EQ(contents(file), WriteCpg(PatternImage()));
    const CpgReadResult result = ReadCpgFile(file);
    ASSERT_EQ(result.status, CpgReadStatus::Ok);
    // The file reads back as the image it was written from.
    EXPECT_EQ(result.bytes, PatternImage());
}

TEST_F(CpgFileTest, FailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    // The replacement is staged beside the target; with the longest name the directory allows,
    // there is no room for the staging name, so the save fails even for a privileged user.
    const QString file = path(QString(255, QLatin1Char('a')));
    // The old file can still be created, because its name fits; only the staging name beside it
    // does not.
    put(file, "old contents\r\n");

    QString error;
    EXPECT_FALSE(WriteCpgFile(file, PatternImage(), &error));
    // A failed save comes with an error text.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(file), "old contents\r\n");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1); // nothing left behind
}

TEST_F(CpgFileTest, SaveIntoAMissingFolderFailsWithoutCreatingIt)
{
    QString error;
    // WriteCpgFile does not create folders; the error pointer is optional, as the second call
    // shows.
    EXPECT_FALSE(WriteCpgFile(path("missing/radio.cpg"), PatternImage(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QDir(path("missing")).exists());
    EXPECT_FALSE(WriteCpgFile(path("missing/radio.cpg"), PatternImage())); // no error text wanted
}

TEST_F(CpgFileTest, MissingFileOrFolderIsUnreadable)
{
    // A missing file and a directory both read as Unreadable, not as a parse error.
    EXPECT_EQ(ReadCpgFile(path("none.cpg")).status, CpgReadStatus::Unreadable);
    EXPECT_EQ(ReadCpgFile(dir_.path()).status, CpgReadStatus::Unreadable);
}

TEST_F(CpgFileTest, ReadFileReportsTheParseResult)
{
    const QString file = path("short.cpg");
    // The first 100 bytes of a valid file give TooShort, so the parse result is passed through
    // rather than folded into Unreadable.
    put(file, WriteCpg(PatternImage()).left(100));
    const CpgReadResult result = ReadCpgFile(file);
    EXPECT_EQ(result.status, CpgReadStatus::TooShort);
}

TEST_F(CpgFileTest, TemplateFileAppliesItsValuesAndAMissingOneNothing)
{
    CodeplugBytes image{};
    // A missing template returns false and leaves the image zeroed; a present one replaces all of
    // it.
    EXPECT_FALSE(ApplyTemplateFile(path("V2_NONE.cpg"), image));
    EXPECT_EQ(image, CodeplugBytes{});

    const QString file = path("V2_TEST.cpg");
    put(file, WriteCpg(PatternImage()));
    EXPECT_TRUE(ApplyTemplateFile(file, image));
    EXPECT_EQ(image, PatternImage());
}

TEST_F(CpgFileTest, OpenReplacesTheImageOnlyWithAWholeFile)
{
    CodeplugBytes other;
    other.fill(7);
    // whole.cpg is a complete file of 7s; short.cpg cuts it to 200 bytes and other.cpg replaces a
    // header string, so that each failure status can be checked.
    const QByteArray whole = WriteCpg(other);
    put(path("whole.cpg"), whole);
    put(path("short.cpg"), whole.left(200));
    put(path("other.cpg"), QByteArray(whole).replace("Ostrelo", "Another"));
    const struct {
        const char* file;
        CpgReadStatus status;
    } cases[] = {{"whole.cpg", CpgReadStatus::Ok},
                 {"short.cpg", CpgReadStatus::TooShort},
                 {"other.cpg", CpgReadStatus::WrongHeader},
                 {"none.cpg", CpgReadStatus::Unreadable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CodeplugImage image;
        image.Assign(PatternImage());
        EXPECT_EQ(OpenCpgFile(image, path(c.file)).status, c.status);
        // Only Ok replaces the image; every failure leaves the PatternImage bytes that were there
        // before.
        EXPECT_EQ(image.Bytes(), c.status == CpgReadStatus::Ok ? other : PatternImage());
    }
}

TEST_F(CpgFileTest, SaveMarksTheImageFirst)
{
    // Before a save, Reserved11 and Reserved12 get 60 and 20 and the serial write flag is cleared,
    // returned as writes in that order.
    EXPECT_EQ(BeforeSaveWrites(), (std::vector<ImageWrite>{{Reserved11, 60}, {Reserved12, 20}, {SerialWriteFlag, 0}}));
}

// An unset serial number takes the field's text in the file and the image alike, and only when
// the file is written.
TEST_F(CpgFileTest, SaveGivesAnUnsetSerialNumberTheFieldsTextInFileAndImage)
{
    CodeplugBytes unset = PatternImage();
    // All serial bytes at 255 is the state this test treats as unset.
    for (int i = 0; i < SerialNumberSize; ++i)
        unset[SerialNumber + i] = 255;
    CodeplugBytes filled = unset;
    const char serial[] = "AB12";
    // The four characters of the field are written, and the rest of the serial field is padded
    // with zeros.
    for (int i = 0; i < SerialNumberSize; ++i)
        filled[SerialNumber + i] = i < 4 ? serial[i] : 0;

    // A set serial keeps its bytes even though the field says XY. An eleven-character field gives
    // SerialTooLong, and a missing folder gives NotWritten; in both the image keeps its unset
    // serial.
    const struct {
        const char* name;
        CodeplugBytes image;
        const char* field;
        const char* file;
        CpgSaveStatus status;
        CodeplugBytes after; // the image, and the file when one is written
    } cases[] = {
        {"set", PatternImage(), "XY", "set.cpg", CpgSaveStatus::Saved, PatternImage()},
        {"unset", unset, "AB12", "unset.cpg", CpgSaveStatus::Saved, filled},
        {"too long", unset, "ABCDEFGHIJK", "long.cpg", CpgSaveStatus::SerialTooLong, unset},
        {"no folder", unset, "AB12", "missing/radio.cpg", CpgSaveStatus::NotWritten, unset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeplugImage image;
        image.Assign(c.image);
        QString error;
        EXPECT_EQ(SaveCpgFile(image, path(c.file), QString::fromLatin1(c.field), &error), c.status);
        EXPECT_EQ(image.Bytes(), c.after);
        // Only NotWritten carries an error text; SerialTooLong is reported through the status
        // alone.
        EXPECT_EQ(error.isEmpty(), c.status != CpgSaveStatus::NotWritten);
        if (c.status == CpgSaveStatus::Saved)
            EXPECT_EQ(contents(path(c.file)), WriteCpg(c.after));
        else
            EXPECT_FALSE(QFile::exists(path(c.file)));
    }
}

TEST_F(CpgFileTest, KitTemplateComesWithTheKitsRegionAndAMissingOneChangesNothing)
{
    // The result of FindKit is dereferenced without a check, so this kit must be in the table;
    // KitRegionWrites gives a single write of its region byte.
    const KitRow& kit = *FindKit(QStringLiteral("KTX28ZW4A0A")); // region 18
    EXPECT_EQ(KitRegionWrites(kit), (std::vector<ImageWrite>{{RegionCode, 18}}));

    CodeplugImage image;
    // A missing template returns false and writes nothing, not even the kit's region.
    EXPECT_FALSE(LoadKitTemplate(image, kit, path("V2_NONE.cpg")));
    EXPECT_EQ(image.Bytes(), CodeplugBytes{});

    const QString file = path("V2_TEST.cpg");
    put(file, WriteCpg(PatternImage()));
    // The rest of the template is copied as it is; only the region byte differs from PatternImage.
    EXPECT_TRUE(LoadKitTemplate(image, kit, file));
    CodeplugBytes expected = PatternImage();
    expected[RegionCode] = 18; // the template's own byte gives way to the kit's region
    EXPECT_EQ(image.Bytes(), expected);
}

} // namespace
