#include "Support/RunToEnd.h"
#include "Support/StoreFixture.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Links in the calendars folder, as a sync tool or a person leaves them: an
// export writes only inside the folder, whichever part of its path is a link.

namespace {

const QUuid goalId("{0A1B2C3D-0000-4000-8000-00000000AAAA}");
const QByteArray OutsideBytes = "the user's own file\n";

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

void link(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

class CalendarFolderLinkTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        defaults.set(CalendarSyncService::EnabledKey, true);
        root = dir.filePath(QStringLiteral("calendars"));
        outside = dir.filePath(QStringLiteral("outside"));
        ASSERT_TRUE(QDir().mkpath(outside));
        auto* goal = context().insert(
            std::make_unique<LocalGoal>(goalId, QStringLiteral("Run a marathon"), std::nullopt));
        goal->setStartDate(now);
        goals = { goal };
    }

    // The name the goal's event is written under, which anyone may work out.
    static QString eventFile()
    {
        return VdirCalendarStore::fileNameOf(CalendarSyncService::exportUid(QStringLiteral("goal"), goalId));
    }

    // An outside folder that looks like the default calendar and holds a
    // file under the goal's event name.
    QString outsideCalendar(const QString& name)
    {
        const QString folder = outside + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/displayname"), VdirCalendarStore::DefaultName.toUtf8());
        writeFile(folder + QLatin1Char('/') + eventFile(), OutsideBytes);
        return folder;
    }

    CalendarSyncOutcome exportGoals()
    {
        auto store = std::make_unique<VdirCalendarStore>(root);
        store->requestAccess();
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        service = std::make_unique<CalendarSyncService>(defaults, *permissions);
        return runToEnd(service->exportToCalendar(context(), goals, {}, {}, {}));
    }

    // Every file under the outside folder with its bytes, to see nothing changed.
    QMap<QString, QByteArray> outsideFiles() const
    {
        QMap<QString, QByteArray> files;
        QDir folder(outside);
        for (const QFileInfo& entry :
            folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            if (entry.isDir()) {
                for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(QDir::Files))
                    files.insert(
                        entry.fileName() + QLatin1Char('/') + inner.fileName(), contentsOf(inner.filePath()));
            } else {
                files.insert(entry.fileName(), contentsOf(entry.filePath()));
            }
        }
        return files;
    }

    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    QString root;
    QString outside;
    QList<LocalGoal*> goals;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::unique_ptr<CalendarSyncService> service;
};

TEST_F(CalendarFolderLinkTest, AnExportLeavesEveryOutsideFileAsItWas)
{
    struct Case
    {
        const char* name;
        // Lays out the calendars folder; tells whether the export still has
        // a calendar of its own to write to.
        std::function<bool()> arrange;
    };
    const QList<Case> cases {
        { "an event file that links outside is replaced by a file of its own",
            [this] {
                const QString home = root + QStringLiteral("/home");
                EXPECT_TRUE(QDir().mkpath(home));
                writeFile(home + QStringLiteral("/displayname"), VdirCalendarStore::DefaultName.toUtf8());
                writeFile(outside + QStringLiteral("/victim.txt"), OutsideBytes);
                link(outside + QStringLiteral("/victim.txt"), home + QLatin1Char('/') + eventFile());
                return true;
            } },
        { "a calendar folder that links outside is left out for one made inside",
            [this] {
                EXPECT_TRUE(QDir().mkpath(root));
                link(outsideCalendar(QStringLiteral("synced")), root + QStringLiteral("/home"));
                defaults.set(CalendarSyncService::TargetCalendarKey, QStringLiteral("home"));
                return true;
            } },
        { "a calendars folder that is a link is not written at all",
            [this] {
                outsideCalendar(QStringLiteral("home"));
                link(outside, root);
                return false;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(root);
        QDir(root).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        defaults.remove(CalendarSyncService::TargetCalendarKey);
        const bool writes = c.arrange();
        const QMap<QString, QByteArray> before = outsideFiles();

        const CalendarSyncOutcome outcome = exportGoals();

        EXPECT_EQ(outsideFiles(), before);
        if (!writes) {
            EXPECT_FALSE(outcome.ok());
            continue;
        }
        ASSERT_TRUE(outcome.ok()) << outcome.error().description.toStdString();
        const QString target
            = root + QLatin1Char('/') + defaults.string(CalendarSyncService::TargetCalendarKey, QString());
        const QFileInfo written(target + QLatin1Char('/') + eventFile());
        EXPECT_TRUE(written.isFile() && !written.isSymLink()) << written.filePath().toStdString();
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_TRUE(contentsOf(written.filePath()).contains("Run a marathon"));
    }
}

TEST_F(CalendarFolderLinkTest, ALinkedCalendarWhoseFolderLiesInsideIsKept)
{
    const QString real = root + QStringLiteral("/real");
    ASSERT_TRUE(QDir().mkpath(real));
    link(real, root + QStringLiteral("/alias"));
    link(root, root + QStringLiteral("/itself"));
    defaults.set(CalendarSyncService::TargetCalendarKey, QStringLiteral("alias"));

    const CalendarSyncOutcome outcome = exportGoals();

    ASSERT_TRUE(outcome.ok()) << outcome.error().description.toStdString();
    EXPECT_TRUE(QFileInfo(real + QLatin1Char('/') + eventFile()).isFile());
    QStringList ids;
    for (const CalendarInfo& calendar : permissions->store().calendars())
        ids.append(calendar.id);
    EXPECT_EQ(ids, (QStringList { QStringLiteral("alias"), QStringLiteral("real") }))
        << "a link to the root itself is no calendar";
}

} // namespace
