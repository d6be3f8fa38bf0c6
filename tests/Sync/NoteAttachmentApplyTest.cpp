#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentRows.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include "Support/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

enum class Here { nothing, pulled, editedLater };

struct Case
{
    const char* name;
    Here here;
    bool deletedOnServer;
    bool expectRow;
    int expectRecords;
};

class NoteAttachmentApplyTest : public StoreFixture
{
protected:
    RemoteNoteAttachmentDTO serverRow(bool deleted) const
    {
        RemoteNoteAttachmentDTO row;
        row.id = attachmentId;
        row.noteId = noteId;
        row.userId = userId;
        row.fileName = QStringLiteral("receipt.pdf");
        row.filePath = QStringLiteral("user/receipt.pdf");
        row.fileSize = 2000;
        row.mimeType = QStringLiteral("application/pdf");
        row.fileExtension = QStringLiteral("pdf");
        row.moderationStatus = QStringLiteral("approved");
        row.createdAt = now;
        row.updatedAt = now.addSecs(60);
        if (deleted)
            row.deletedAt = now.addSecs(60);
        return row;
    }

    void hold(Here here)
    {
        if (here == Here::nothing)
            return;
        LocalNoteAttachment* local = nullptr;
        {
            UnrecordedChanges pulled(context());
            local = context().insert(std::make_unique<LocalNoteAttachment>(attachmentId, noteId, userId,
                QStringLiteral("receipt.pdf"), QStringLiteral("user/receipt.pdf"), 2000,
                QStringLiteral("application/pdf"), QStringLiteral("pdf"), std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, QStringLiteral("approved")));
            local->setCreatedAt(now);
            local->setUpdatedAt(now);
            local->setPending(false);
            ASSERT_TRUE(context().save().ok());
        }
        if (here == Here::editedLater) {
            local->setDeletedAt(now.addSecs(120));
            local->setUpdatedAt(now.addSecs(120));
            local->setPending(true);
            ASSERT_TRUE(context().save().ok());
        }
    }

    int rowsHeld()
    {
        const auto rows = context().fetch(FetchDescriptor<LocalNoteAttachment> {
            Predicate::equal(QStringLiteral("localId"), attachmentId), {}, std::nullopt, 0 });
        return rows ? int(rows->size()) : -1;
    }

    QUuid attachmentId;
    const QUuid noteId = QUuid::createUuid();
    const QUuid userId = QUuid::createUuid();
};

} // namespace

// What a pull brings is the server's already: it never becomes a change of
// this device to send back, a removal least of all (it would stand as an
// unsent deletion for ever, since the server holds nothing left to delete).
TEST_F(NoteAttachmentApplyTest, PulledRowsLeaveNothingToSend)
{
    const QList<Case> cases {
        { "a new row", Here::nothing, false, true, 0 },
        { "a known row changed on the server", Here::pulled, false, true, 0 },
        { "a known row deleted on the server", Here::pulled, true, false, 0 },
        { "a row deleted there before its later change here", Here::editedLater, true, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attachmentId = QUuid::createUuid();
        hold(c.here);

        NoteAttachmentRows::apply(context(), { serverRow(c.deletedOnServer) });
        ASSERT_TRUE(context().save().ok());

        EXPECT_EQ(rowsHeld(), c.expectRow ? 1 : 0);
        const auto records = context().recordedChanges(LocalNoteAttachment::entityDescription());
        ASSERT_TRUE(records.ok());
        QList<ChangeRecord> own;
        std::copy_if(records->cbegin(), records->cend(), std::back_inserter(own),
            [this](const ChangeRecord& record) { return record.key.value<QUuid>() == attachmentId; });
        EXPECT_EQ(own.size(), c.expectRecords);
        for (const ChangeRecord& record : std::as_const(own))
            EXPECT_FALSE(record.deleted) << "a pulled removal recorded as one made here";
    }
}
