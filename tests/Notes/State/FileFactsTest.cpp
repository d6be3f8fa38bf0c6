#include "Veyrune/Notes/State/FileFacts.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/FileIcon.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(FileCardFacts, symbolsFollowTheExtensionTable)
{
    using FileIcon::Table;
    const struct
    {
        const char* extension;
        Table table;
        const char* symbol;
    } cases[] = {
        { "pdf", Table::card, "doc.fill" },
        { "PDF", Table::card, "doc.fill" },
        { "zip", Table::card, "doc.zipper" },
        { "psd", Table::card, "photo.fill" },
        { "ai", Table::card, "paintbrush.fill" },
        { "eps", Table::card, "paintbrush.fill" },
        { "MOV", Table::card, "video.fill" },
        { "webm", Table::card, "video.fill" },
        { "heic", Table::card, "photo.fill" },
        { ".png", Table::card, "doc.fill" },
        { "", Table::card, "doc.fill" },
        { "docx", Table::card, "doc.fill" },
        // Sound files and other archives are plain documents on a card.
        { "mp3", Table::card, "doc.fill" },
        { "rar", Table::card, "doc.fill" },
        { "mp3", Table::odyssey, "music.note" },
        { "M4A", Table::odyssey, "music.note" },
        { "wav", Table::odyssey, "music.note" },
        { "rar", Table::odyssey, "doc.zipper" },
        { "7z", Table::odyssey, "doc.zipper" },
        { "pdf", Table::odyssey, "doc.fill" },
        { "MOV", Table::odyssey, "video.fill" },
        // What an odyssey's table does not know is an outlined page.
        { "webm", Table::odyssey, "doc" },
        { "psd", Table::odyssey, "doc" },
        { "docx", Table::odyssey, "doc" },
        { "", Table::odyssey, "doc" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileIcon::symbolFor(QString::fromUtf8(c.extension), c.table), QString::fromUtf8(c.symbol))
            << c.extension << (c.table == Table::odyssey ? " (odyssey)" : "");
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
