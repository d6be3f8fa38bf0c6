#include "Veyrune/Notes/State/FileFacts.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/FileIcon.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(FileCardFacts, symbolsFollowTheExtensionTable)
{
    const std::pair<const char*, const char*> cases[]
        = { { "pdf", "doc.fill" }, { "PDF", "doc.fill" }, { "zip", "doc.zipper" }, { "psd", "photo.fill" },
              { "ai", "paintbrush.fill" }, { "eps", "paintbrush.fill" }, { "MOV", "video.fill" },
              { "webm", "video.fill" }, { "heic", "photo.fill" }, { ".png", "doc.fill" }, { "", "doc.fill" },
              { "docx", "doc.fill" }, { "mp3", "music.note" }, { "M4A", "music.note" },
              { "wav", "music.note" }, { "rar", "doc.zipper" }, { "7z", "doc.zipper" } };
    for (const auto& [extension, symbol] : cases)
        EXPECT_EQ(FileIcon::symbolFor(QString::fromUtf8(extension)), QString::fromUtf8(symbol)) << extension;
    EXPECT_EQ(FileIcon::symbolFor(QStringLiteral("docx"), FileIcon::Unknown::page), "doc");
    EXPECT_EQ(FileIcon::symbolFor(QString(), FileIcon::Unknown::page), "doc");
    EXPECT_EQ(FileIcon::symbolFor(QStringLiteral("pdf"), FileIcon::Unknown::page), "doc.fill")
        << "a known type keeps its symbol";
}

LocalNoteAttachment video(std::optional<qint64> seconds, std::optional<qint64> height)
{
    return LocalNoteAttachment(QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
        QStringLiteral("clip.mp4"), QStringLiteral("a/b/c_clip.mp4"), 2048, QStringLiteral("video/mp4"),
        QStringLiteral("mp4"), seconds, height ? std::optional<qint64>(*height * 16 / 9) : std::nullopt,
        height, std::nullopt, QStringLiteral("pending"));
}

TEST(FileCardFacts, sizeThenResolutionThenRunningTime)
{
    const QString size = QLocale().formattedDataSize(2048);
    const struct
    {
        std::optional<qint64> seconds;
        std::optional<qint64> height;
        QStringList facts;
    } cases[] = {
        { 59, 720, { size, QStringLiteral("720p"), QStringLiteral("0:59") } },
        { 3599, std::nullopt, { size, QStringLiteral("59:59") } },
        { 3600, 1080, { size, QStringLiteral("1080p"), QStringLiteral("1:00:00") } },
        { 3725, 0, { size, QStringLiteral("1:02:05") } },
        { std::nullopt, std::nullopt, { size } },
    };
    for (const auto& c : cases) {
        const LocalNoteAttachment attachment = video(c.seconds, c.height);
        EXPECT_EQ(FileFacts::of(attachment), c.facts);
    }
}

} // namespace
