#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentUpload.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CheckCase
{
    const char* name;
    qint64 size;
    const char* fileName;
    const char* mimeType; // empty: refused
    const char* description = "";
};

TEST(AttachmentRules, checksSizeBeforeTypeAndTypesByTableThenDatabase)
{
    const qint64 max = AttachmentRules::MaxSize;
    const CheckCase cases[] = {
        { "the maximum passes", max, "clip.png", "image/png" },
        { "an empty file passes", 0, "empty.pdf", "application/pdf" },
        { "one byte more is too large", max + 1, "clip.png", "", "" },
        { "too large is said before the type", max + 1, "notes.txt", "", "" },
        { "mkv", 10, "film.mkv", "video/x-matroska" },
        { "heic", 10, "IMG_1.HEIC", "image/heic" },
        { "avi", 10, "old.avi", "video/x-msvideo" },
        { "eps", 10, "logo.eps", "application/postscript" },
        { "m4v", 10, "clip.m4v", "video/mp4" },
        { "psd", 10, "layers.psd", "image/vnd.adobe.photoshop" },
        { "ai", 10, "drawing.ai", "application/illustrator" },
        { "Report.Final.PDF", 10, "Report.Final.PDF", "application/pdf" },
        { "txt is plain text, not allowed", 10, "notes.txt", "", "File type '.txt' is not supported" },
        { "README has no type", 10, "README", "", "File type '.readme' is not supported" },
        { "a trailing dot has no type", 10, "odd.", "", "File type '.' is not supported" },
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = AttachmentRules::check(c.size, QString::fromUtf8(c.fileName));
        if (*c.mimeType) {
            ASSERT_TRUE(checked.ok());
            EXPECT_EQ(*checked, QString::fromUtf8(c.mimeType));
            EXPECT_TRUE(AttachmentRules::allowedMimeTypes().contains(*checked));
        } else {
            ASSERT_FALSE(checked.ok());
            if (c.size > max) {
                EXPECT_EQ(checked.error().kind, AttachmentError::Kind::FileTooLarge);
                EXPECT_EQ(checked.error().size, c.size);
                EXPECT_EQ(checked.error().maxSize, max);
            } else {
                EXPECT_EQ(checked.error().description(), QString::fromUtf8(c.description));
            }
        }
    }
}

TEST(AttachmentRules, keepsLettersMarksDigitsAndThreeSignsInStoredNames)
{
    EXPECT_EQ(AttachmentRules::storageSafeFileName(QStringLiteral("my file (1).png")),
        QStringLiteral("my_file__1_.png"));
    EXPECT_EQ(AttachmentRules::storageSafeFileName(QStringLiteral("Café menu.pdf")),
        QStringLiteral("Café_menu.pdf"));
    // A decomposed accent is a mark, kept with its letter.
    EXPECT_EQ(AttachmentRules::storageSafeFileName(QStringLiteral("Cafe\u0301.pdf")),
        QStringLiteral("Cafe\u0301.pdf"));
    // A flag is two code points: two underscores.
    EXPECT_EQ(
        AttachmentRules::storageSafeFileName(QString::fromUtf8("trip \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7.jpg")),
        QStringLiteral("trip___.jpg"));
}

TEST(AttachmentRules, keysLieInTheUploadersFolderWithUpperCaseIdsAndAreNewEachTime)
{
    const QUuid user = QUuid::createUuid();
    const QUuid note = QUuid::createUuid();
    const QUuid first = QUuid::createUuid();
    const QString key = AttachmentRules::fileKey(user, note, first, QStringLiteral("Report.Final.PDF"));
    const QString upperUser = user.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_TRUE(key.startsWith(upperUser + u'/' + note.toString(QUuid::WithoutBraces).toUpper() + u'/'));
    EXPECT_TRUE(
        key.endsWith(first.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("_Report.Final.PDF")));
    EXPECT_EQ(
        key, key.toUpper().replace(QStringLiteral("_REPORT.FINAL.PDF"), QStringLiteral("_Report.Final.PDF")));
    EXPECT_NE(
        key, AttachmentRules::fileKey(user, note, QUuid::createUuid(), QStringLiteral("Report.Final.PDF")));
    EXPECT_TRUE(AttachmentRules::thumbnailKey(user, note, first)
                    .endsWith(first.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("_thumb.jpg")));
}

struct FactsCase
{
    const char* name;
    MediaFacts facts;
    std::optional<qint64> duration;
    std::optional<qint64> width;
    std::optional<qint64> height;
};

TEST(AttachmentUpload, keepsOnlyWholeFiniteVideoFacts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FactsCase cases[] = {
        { "a video", { true, 59.9, 1280, 720 }, 59, 1280, 720 },
        { "sound only", { false, 12.0, 0, 0 }, std::nullopt, std::nullopt, std::nullopt },
        { "unreadable duration counts as 0", { true, std::nullopt, 640, 480 }, 0, 640, 480 },
        { "a duration that is no number stays absent", { true, nan, 640, 480 }, std::nullopt, 640, 480 },
        { "an endless stream stays absent", { true, inf, 640, 480 }, std::nullopt, 640, 480 },
        { "a size that is no number stays absent", { true, 3.0, nan, inf }, 3, std::nullopt, std::nullopt },
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentUploadResult result;
        AttachmentUpload::applyFacts(c.facts, result);
        EXPECT_EQ(result.videoDurationSeconds, c.duration);
        EXPECT_EQ(result.videoWidth, c.width);
        EXPECT_EQ(result.videoHeight, c.height);
    }
}

struct HostileCase
{
    const char* name;
    QString fileName;
    QString extension;
    QString mimeType;
    const char* ownExtension; // empty: none
};

// Names and extensions another user may write into an attachment row: the
// program's files for it are named by its id and the program's own
// extension, inside the cache folder, whatever the row says.
TEST(AttachmentRules, namesTheProgramsFilesByIdAndOwnExtensionWhateverTheRowSays)
{
    const QString longName = QString(4000, u'a') + QStringLiteral(".mp4");
    const HostileCase cases[] = {
        { "a plain video", QStringLiteral("clip.mp4"), QStringLiteral("mp4"), QStringLiteral("video/mp4"),
            "mp4" },
        { "climbing out", QStringLiteral("x"), QStringLiteral("../../x"), QStringLiteral("video/mp4"),
            "mp4" },
        { "climbing out after a real extension", QStringLiteral("a.mp4/../../.."),
            QStringLiteral("mp4/../../.."), QStringLiteral("video/webm"), "webm" },
        { "an absolute path", QStringLiteral("/etc/passwd"), QStringLiteral("/tmp/owned"),
            QStringLiteral("application/pdf"), "pdf" },
        { "a NUL", QStringLiteral("a") + QChar(0) + QStringLiteral(".mp4"),
            QString(QChar(0)) + QStringLiteral("mp4"), QStringLiteral("video/quicktime"), "mov" },
        { "control characters", QStringLiteral("a\n\r\t.mkv"), QStringLiteral("mk\nv"),
            QStringLiteral("video/x-matroska"), "mkv" },
        { "4,000 characters", longName, QString(4000, u'x'), QStringLiteral("video/mp4"), "mp4" },
        { "upper case", QStringLiteral("CLIP.MP4"), QStringLiteral("MP4"), QStringLiteral("video/mp4"),
            "mp4" },
        { "full-width letters", QStringLiteral("clip.\uFF4D\uFF50\uFF14"),
            QStringLiteral("\uFF4D\uFF50\uFF14"), QStringLiteral("video/mp4"), "mp4" },
        { "a type the table lacks", QStringLiteral("page.html"), QStringLiteral("html"),
            QStringLiteral("text/html"), "" },
        { "no type at all", QStringLiteral("../.."), QStringLiteral(".."), QString(), "" },
    };
    const QString folder = QDir::cleanPath(OwnFileName::attachmentCopies());
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        const LocalNoteAttachment attachment(id, QUuid::createUuid(), QUuid::createUuid(), c.fileName,
            QStringLiteral("owner/note/file"), 10, c.mimeType, c.extension, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, QStringLiteral("approved"));
        EXPECT_EQ(AttachmentRules::ownExtension(c.extension, c.mimeType), QLatin1StringView(c.ownExtension));
        const QString expected = id.toString(QUuid::WithoutBraces).toUpper()
            + (*c.ownExtension ? u'.' + QString::fromLatin1(c.ownExtension) : QString());
        EXPECT_EQ(AttachmentRules::localFileName(attachment), expected);
        const QFileInfo copy(AttachmentRules::cachedCopy(attachment));
        EXPECT_EQ(QDir::cleanPath(copy.absolutePath()), folder);
        EXPECT_EQ(copy.fileName(), expected);
    }
}

TEST(AttachmentRules, namesOfFilesThatDifferOnlyInCaseOrNormalisationStayApart)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const auto named = [](const QUuid& id, const QString& fileName) {
        return AttachmentRules::localFileName(
            LocalNoteAttachment(id, QUuid::createUuid(), QUuid::createUuid(), fileName, QString(), 1,
                QStringLiteral("application/pdf"), QStringLiteral("pdf"), std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, QStringLiteral("approved")));
    };
    EXPECT_NE(named(first, QStringLiteral("Caf\u00E9.pdf")), named(second, QStringLiteral("Cafe\u0301.pdf")));
    EXPECT_NE(named(first, QStringLiteral("Plan.pdf")), named(second, QStringLiteral("plan.pdf")));
    EXPECT_EQ(named(first, QStringLiteral("Plan.pdf")), named(first, QStringLiteral("plan.PDF")));
}

} // namespace
