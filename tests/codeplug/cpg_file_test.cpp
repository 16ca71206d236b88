// The data-file helpers on disk: a failed save keeps the old file, a failed read changes nothing.
#include "codeplug/cpg_format.h"
#include "support/image_builders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class CpgFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(CpgFileTest, SavedFileReadsBackAndReplacesAnOlderOne)
{
    const QString file = path("radio.cpg");
    put(file, QByteArray(5000, 'x'));

    QString error;
    ASSERT_TRUE(WriteCpgFile(file, PatternImage(), &error)) << error.toStdString();

    EXPECT_EQ(contents(file), WriteCpg(PatternImage()));
    const CpgReadResult result = ReadCpgFile(file);
    ASSERT_EQ(result.status, CpgReadStatus::Ok);
    EXPECT_EQ(result.bytes, PatternImage());
}

TEST_F(CpgFileTest, FailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    // The replacement is staged beside the target; with the longest name the directory allows,
    // there is no room for the staging name, so the save fails even for a privileged user.
    const QString file = path(QString(255, QLatin1Char('a')));
    put(file, "old contents\r\n");

    QString error;
    EXPECT_FALSE(WriteCpgFile(file, PatternImage(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(file), "old contents\r\n");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1); // nothing left behind
}

TEST_F(CpgFileTest, SaveIntoAMissingFolderFailsWithoutCreatingIt)
{
    QString error;
    EXPECT_FALSE(WriteCpgFile(path("missing/radio.cpg"), PatternImage(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QDir(path("missing")).exists());
    EXPECT_FALSE(WriteCpgFile(path("missing/radio.cpg"), PatternImage())); // no error text wanted
}

TEST_F(CpgFileTest, MissingFileOrFolderIsUnreadable)
{
    EXPECT_EQ(ReadCpgFile(path("none.cpg")).status, CpgReadStatus::Unreadable);
    EXPECT_EQ(ReadCpgFile(dir_.path()).status, CpgReadStatus::Unreadable);
}

TEST_F(CpgFileTest, ReadFileReportsTheParseResult)
{
    const QString file = path("short.cpg");
    put(file, WriteCpg(PatternImage()).left(100));
    const CpgReadResult result = ReadCpgFile(file);
    EXPECT_EQ(result.status, CpgReadStatus::TooShort);
}

TEST_F(CpgFileTest, TemplateFileAppliesItsValuesAndAMissingOneNothing)
{
    CodeplugBytes image{};
    EXPECT_FALSE(ApplyTemplateFile(path("V2_NONE.cpg"), image));
    EXPECT_EQ(image, CodeplugBytes{});

    const QString file = path("V2_TEST.cpg");
    put(file, WriteCpg(PatternImage()));
    EXPECT_TRUE(ApplyTemplateFile(file, image));
    EXPECT_EQ(image, PatternImage());
}

} // namespace
