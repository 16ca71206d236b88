// Data files that are not regular files: the reader neither waits on a FIFO nor reads an endless
// device; both are unreadable and change nothing.
#include "codeplug/cpg_format.h"
#include "platform/regular_file.h"
#include "support/fifo_guard.h"
#include "support/image_builders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opening a FIFO that has no writer for reading could block. The read must instead report
// Unreadable at once, and the template apply must leave the image untouched.
TEST(CpgOddFileTest, FifoIsUnreadableWithoutWaiting)
{
    QTemporaryDir dir;
    FifoGuard fifo(dir.filePath(QStringLiteral("pipe.cpg")));
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(ReadCpgFile(dir.filePath(QStringLiteral("pipe.cpg"))).status, CpgReadStatus::Unreadable);
    CodeplugBytes image = PatternImage();
    EXPECT_FALSE(ApplyTemplateFile(dir.filePath(QStringLiteral("pipe.cpg")), image));
    EXPECT_EQ(image, PatternImage());
    EXPECT_FALSE(fifo.Released());
}

TEST(CpgOddFileTest, LinkToAnEndlessDeviceIsUnreadable)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zero.cpg"));
    // The link target is an endless source, so a read that followed it unguarded would never
    // finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    EXPECT_EQ(ReadCpgFile(link).status, CpgReadStatus::Unreadable);
    CodeplugBytes image = PatternImage();
    EXPECT_FALSE(ApplyTemplateFile(link, image));
    EXPECT_EQ(image, PatternImage());
}

// A link is followed when its target is a regular file, so links in themselves are not refused.
TEST(CpgOddFileTest, LinkToARegularFileIsRead)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("real.cpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteCpg(PatternImage()));
    file.close();
    const QString link = dir.filePath(QStringLiteral("link.cpg"));
    ASSERT_TRUE(QFile::link(file.fileName(), link));
    const CpgReadResult result = ReadCpgFile(link);
    ASSERT_EQ(result.status, CpgReadStatus::Ok);
    EXPECT_EQ(result.bytes, PatternImage());
}

TEST(CpgOddFileTest, OnlyTheFirstMegabyteOfAHugeFileIsRead)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("huge.cpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteCpg(PatternImage()));
    // The padding makes the file larger than RegularFileLimit, with the data-file text first.
    file.write(QByteArray(2 * RegularFileLimit, '\n'));
    file.close();
    EXPECT_EQ(ReadRegularFile(file.fileName())->size(), RegularFileLimit);
    // A smaller limit returns exactly that many leading bytes: 28 is the header text without its
    // CR LF.
    EXPECT_EQ(ReadRegularFile(file.fileName(), 28), QByteArray("Ostrelo programmer data file"));
    const CpgReadResult result = ReadCpgFile(file.fileName());
    ASSERT_EQ(result.status, CpgReadStatus::Ok);
    EXPECT_EQ(result.bytes, PatternImage());
}

} // namespace
