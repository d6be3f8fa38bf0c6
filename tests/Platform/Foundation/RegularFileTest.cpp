#include "Veyrune/Platform/Foundation/RegularFile.h"

#include "Support/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Kind = RegularFile::Failure::Kind;

class RegularFileTest : public testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void write(const QString& at, const QByteArray& bytes)
    {
        QFile file(at);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
};

// Each of these would block the open or the read, or read without end.
TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    for (const SpecialFiles::Kind& special : SpecialFiles::all()) {
        SCOPED_TRACE(special.name);
        const QString at = path("odd");
        QFile::remove(at);
        ASSERT_TRUE(special.make(at));
        ASSERT_FALSE(RegularFile::check(at).ok());
        EXPECT_EQ(RegularFile::check(at).error().kind, Kind::notRegular);
        const auto read = RegularFile::read(at, 1024);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().kind, Kind::notRegular);
        EXPECT_EQ(read.error().message, "not a regular file");
    }
}

TEST_F(RegularFileTest, ReadsARegularFileOrALinkToOneUpToItsBound)
{
    write(path("plain"), "12345");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(path("plain")).constData(), QFile::encodeName(path("link")).constData()),
        0);
    for (const char* name : { "plain", "link" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(RegularFile::check(path(name)).ok());
        EXPECT_EQ(RegularFile::read(path(name), 5).value(), "12345");
        const auto over = RegularFile::read(path(name), 4);
        ASSERT_FALSE(over.ok());
        EXPECT_EQ(over.error().kind, Kind::tooLarge);
    }
    write(path("empty"), {});
    EXPECT_EQ(RegularFile::read(path("empty"), 0).value(), QByteArray());
}

TEST_F(RegularFileTest, ALargeFileIsReadWholeAcrossPieces)
{
    const QByteArray large(200 * 1024 + 7, 'x');
    write(path("large"), large);
    EXPECT_EQ(RegularFile::read(path("large"), large.size()).value(), large);
    EXPECT_EQ(RegularFile::read(path("large"), large.size() - 1).error().kind, Kind::tooLarge);
}

TEST_F(RegularFileTest, TellsAMissingFileFromAnUnreadableOne)
{
    EXPECT_EQ(RegularFile::check(path("none")).error().kind, Kind::missing);
    EXPECT_EQ(RegularFile::read(path("none"), 10).error().kind, Kind::missing);
    write(path("locked"), "secret");
    QFile::setPermissions(path("locked"), QFileDevice::WriteOwner);
    if (::geteuid() != 0) {
        EXPECT_EQ(RegularFile::read(path("locked"), 10).error().kind, Kind::unreadable);
    }
}

} // namespace
