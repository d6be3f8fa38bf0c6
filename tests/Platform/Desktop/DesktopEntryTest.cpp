#include "Support/QtPrinters.h"

#include "Veyrune/Platform/Desktop/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

DesktopEntry entryWith(const QByteArray& lines)
{
    const auto parsed
        = DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\n" + lines,
            QStringLiteral("editor.desktop"), QStringLiteral("/usr/share/applications/editor.desktop"));
    EXPECT_TRUE(parsed.ok());
    return *parsed;
}

struct ExecCase
{
    const char* name;
    QByteArray exec;
    QList<QUrl> urls;
    QStringList command; // empty: refused
};

class DesktopEntryExec : public testing::TestWithParam<ExecCase>
{ };

TEST_P(DesktopEntryExec, splitsIntoProgramAndArguments)
{
    const ExecCase& test = GetParam();
    const auto command = entryWith("Exec=" + test.exec + "\n").commandLine(test.urls);
    if (test.command.isEmpty()) {
        EXPECT_FALSE(command.ok());
        return;
    }
    ASSERT_TRUE(command.ok()) << command.error().message.toStdString();
    EXPECT_EQ(*command, test.command);
}

const QUrl fileA = QUrl::fromLocalFile(QStringLiteral("/home/me/a file.txt"));
const QUrl fileB = QUrl::fromLocalFile(QStringLiteral("/home/me/b.txt"));
const QUrl web(QStringLiteral("https://example.org/page?x=1"));

INSTANTIATE_TEST_SUITE_P(Cases, DesktopEntryExec,
    testing::Values(ExecCase { "plain", "editor --new-window", {}, { "editor", "--new-window" } },
        ExecCase { "singleFile", "editor %f", { fileA, fileB }, { "editor", "/home/me/a file.txt" } },
        ExecCase { "singleFileMissing", "editor %f", {}, { "editor" } },
        ExecCase { "fileList", "editor %F", { fileA, fileB },
            { "editor", "/home/me/a file.txt", "/home/me/b.txt" } },
        ExecCase { "urlList", "browser %U", { web, fileB },
            { "browser", "https://example.org/page?x=1", "file:///home/me/b.txt" } },
        ExecCase { "aWebPageIsNoFile", "editor %f", { web }, { "editor" } },
        ExecCase { "quotedWithSpaces", R"("/opt/My Editor/bin/editor" --title "A \"quoted\" name")", {},
            { "/opt/My Editor/bin/editor", "--title", "A \"quoted\" name" } },
        ExecCase { "shellCharactersStayText", R"(editor "a;rm -rf ~" $HOME `id`)", {},
            { "editor", "a;rm -rf ~", "$HOME", "`id`" } },
        ExecCase { "escapedSpaceSeparates", R"(editor\sx)", {}, { "editor", "x" } },
        ExecCase { "backslashInQuotes", R"(editor "a\\\\b")", {}, { "editor", "a\\b" } },
        ExecCase { "percent", "editor --progress=50%%", {}, { "editor", "--progress=50%" } },
        ExecCase { "icon", "editor %i --x", {}, { "editor", "--icon", "editor", "--x" } },
        ExecCase { "nameAndLocation", "editor --name=%c %k", {},
            { "editor", "--name=Editor", "/usr/share/applications/editor.desktop" } },
        ExecCase { "deprecatedCodesVanish", "editor %d %m x", {}, { "editor", "x" } },
        ExecCase { "unknownCode", "editor %z", {}, {} },
        ExecCase { "listInsideAnArgument", "editor --files=%F", { fileA }, {} },
        ExecCase { "unclosedQuote", R"(editor "open)", {}, {} },
        ExecCase { "strayPercent", "editor 100%", {}, {} }, ExecCase { "nothingToRun", "%f", {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopEntryTest, readsTheEntryGroupOnly)
{
    const auto entry
        = DesktopEntry::parse("# comment\n[Desktop Entry]\nName=Files\nName[de]=Dateien\n"
                              "Exec=files\n[Desktop Action new]\nName=New Window\nExec=files --new\n",
            QStringLiteral("files.desktop"));
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(entry->value(QStringLiteral("Exec")), u"files");
    EXPECT_EQ(entry->name(), u"Files");
    EXPECT_FALSE(DesktopEntry::parse("[Something Else]\nName=x\n", QStringLiteral("x.desktop")).ok());
}

TEST(DesktopEntryTest, installedApplicationsTakeTheUsersOwnFirstAndSkipHiddenOnes)
{
    QTemporaryDir user;
    QTemporaryDir system;
    const auto write = [](const QTemporaryDir& root, const QString& relative, const QByteArray& content) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec=x\n" + content);
    };
    write(user, QStringLiteral("calc.desktop"), "Type=Application\nName=My Calculator\n");
    write(system, QStringLiteral("calc.desktop"), "Type=Application\nName=Calculator\n");
    write(system, QStringLiteral("kde/konsole.desktop"), "Type=Application\nName=Konsole\n");
    write(system, QStringLiteral("helper.desktop"), "Type=Application\nName=Helper\nNoDisplay=true\n");
    write(user, QStringLiteral("removed.desktop"), "Type=Application\nName=Removed\nHidden=true\n");
    write(system, QStringLiteral("removed.desktop"), "Type=Application\nName=Removed\n");
    write(system, QStringLiteral("link.desktop"), "Name=Link\nType=Link\n");

    const QList<DesktopEntry> apps = DesktopEntry::installedApplications({ user.path(), system.path() });
    QStringList seen;
    for (const DesktopEntry& app : apps)
        seen.append(app.id() + u'=' + app.name());
    EXPECT_EQ(seen,
        (QStringList {
            QStringLiteral("kde-konsole.desktop=Konsole"), QStringLiteral("calc.desktop=My Calculator") }));
}

} // namespace
