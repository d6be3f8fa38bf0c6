#include "Support/ScreenChecks.h"
#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/AboutPreferencesView.h"
#include "Veyrune/Preferences/AccountPreferencesView.h"
#include "Veyrune/Preferences/AdminPreferencesView.h"
#include "Veyrune/Preferences/PreferencesWindow.h"
#include "Veyrune/Preferences/ProfileAvatar.h"
#include "Veyrune/Preferences/State/AccountState.h"
#include "Veyrune/Preferences/State/PreferencesRouting.h"
#include "Veyrune/Preferences/VeyruneAIPreferencesView.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// The preferences window and its general pages, offscreen and driven like a
// user: rows and header choose the page, the admin row follows the
// administrator status, and the Account tab's destructive actions ask first.

namespace {

class PreferencesWindowTest : public UiTest
{
protected:
    // A page per tab that says which it is.
    static PreferencesPages standIns()
    {
        PreferencesPages pages;
        for (const PreferencesTab tab : PreferencesTabs::all()) {
            pages.set({ tab, [tab](AppEnvironment&, QWidget* parent) -> QWidget* {
                           auto* page = new QLabel(PreferencesTabs::title(tab), parent);
                           page->setObjectName(QStringLiteral("standIn"));
                           return page;
                       } });
        }
        pages.set({ PreferencesTab::AdminSettings,
            [](AppEnvironment&, QWidget* parent) -> QWidget* {
                auto* page = new QLabel(QStringLiteral("Admin Settings"), parent);
                page->setObjectName(QStringLiteral("standIn"));
                return page;
            },
            [](const PreferencesContext& context) { return context.isAdmin; } });
        return pages;
    }

    // The administrator status comes from a server that answers `admin`.
    void answerAdmin(bool admin)
    {
        QObject::connect(&answering, &QTimer::timeout, &server, [this, admin] {
            if (server.waitingRequests() > 0)
                server.answerOne(admin ? "true" : "false");
        });
        answering.start(10);
    }

    QString shownTitle(const PreferencesWindow& window) const
    {
        const auto* page = qobject_cast<QLabel*>(window.page());
        return page ? page->text() : QString();
    }

    static QStringList rows(const PreferencesWindow& window)
    {
        const auto* list = Ui::find<QListWidget>(window, "preferencesTabList");
        QStringList titles;
        for (int row = 0; row < list->count(); ++row)
            titles.append(list->item(row)->text());
        return titles;
    }

    SilentServer server;
    QTimer answering;
    BackendClient adminClient { QUrl(server.url()), QString() };
    AdminModeManager admin { adminClient, ui.defaults() };
    PreferencesPages pages = standIns();
};

TEST_F(PreferencesWindowTest, RowsAndHeaderChooseThePageAndTheChoiceIsKept)
{
    answerAdmin(false);
    PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
    Ui::show(window);
    EXPECT_EQ(shownTitle(window), "Account") << "a fresh installation opens on Account";
    auto* list = Ui::find<QListWidget>(window, "preferencesTabList");
    EXPECT_EQ(list->currentRow(), -1) << "no row stands for Account";

    list->setCurrentRow(rows(window).indexOf("Appearance"));
    EXPECT_EQ(shownTitle(window), "Appearance");
    EXPECT_EQ(ui.defaults().string(PreferencesRouting::SelectedTabKey), QStringLiteral("Appearance"));

    Ui::click(window, "preferencesUserHeader");
    EXPECT_EQ(shownTitle(window), "Account");
    EXPECT_EQ(list->currentRow(), -1);

    window.showTab(QStringLiteral("Support"));
    PreferencesWindow again(&ui.env(), pages, admin, ui.defaults());
    EXPECT_EQ(shownTitle(again), "Support") << "the next window opens where the last one was";
}

TEST_F(PreferencesWindowTest, TheAdminRowFollowsTheAdministratorStatus)
{
    ui.defaults().set(PreferencesRouting::SelectedTabKey, QStringLiteral("Admin Settings"));
    answerAdmin(true);
    PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
    EXPECT_EQ(shownTitle(window), "Account") << "until the status arrives, nobody is an administrator";
    EXPECT_EQ(rows(window).size(), 12);
    Ui::show(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin.isActualAdmin(); }));
    EXPECT_EQ(rows(window).size(), 13);
    EXPECT_EQ(rows(window).indexOf("Admin Settings"), rows(window).indexOf("Updates") + 1);
    EXPECT_EQ(shownTitle(window), "Admin Settings");
}

TEST_F(PreferencesWindowTest, TheConnectionsRequestOpensConnectionsOnce)
{
    answerAdmin(false);
    ui.defaults().set(PreferencesRouting::ShowConnectionsKey, true);
    {
        PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
        Ui::show(window);
        EXPECT_EQ(shownTitle(window), "Connections");
        window.showTab(QStringLiteral("Timers"));
    }
    PreferencesWindow reopened(&ui.env(), pages, admin, ui.defaults());
    Ui::show(reopened);
    EXPECT_EQ(shownTitle(reopened), "Timers");
}

TEST_F(PreferencesWindowTest, SignedOutThereAreNoPages)
{
    PreferencesWindow window(nullptr, pages, admin, ui.defaults());
    Ui::show(window);
    EXPECT_TRUE(rows(window).isEmpty());
    EXPECT_TRUE(Ui::find<QLabel>(window, "preferencesSignedOut")->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(window, "preferencesUserName")->text(), "User");
}

TEST_F(PreferencesWindowTest, TheHeaderShowsTheCachedName)
{
    answerAdmin(false);
    ui.defaults().set(QStringLiteral("profile.displayName"), QStringLiteral("Night Owl"));
    PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
    Ui::show(window);
    EXPECT_EQ(Ui::find<QLabel>(window, "preferencesUserName")->text(), "Night Owl");
}

// A page of two buttons and a field, as the Teams and Appearance pages have:
// Qt keeps the first button that had the focus as the dialog's default.
TEST_F(PreferencesWindowTest, ReturnPressesOnlyTheFocusedButtonAndNeverADefault)
{
    answerAdmin(false);
    QStringList pressed;
    pages.set({ PreferencesTab::Teams, [&pressed](AppEnvironment&, QWidget* parent) -> QWidget* {
                   auto* page = new QWidget(parent);
                   auto* column = new QVBoxLayout(page);
                   for (const QString& name : { QStringLiteral("createTeam"), QStringLiteral("signOut") }) {
                       auto* button = new QPushButton(name, page);
                       button->setObjectName(name);
                       QObject::connect(
                           button, &QPushButton::clicked, page, [&pressed, name] { pressed.append(name); });
                       column->addWidget(button);
                   }
                   auto* flat = new QPushButton(QStringLiteral("plain"), page);
                   flat->setObjectName(QStringLiteral("plain"));
                   flat->setAutoDefault(false);
                   QObject::connect(
                       flat, &QPushButton::clicked, page, [&pressed] { pressed.append("plain"); });
                   column->addWidget(flat);
                   auto* field = new QLineEdit(page);
                   field->setObjectName(QStringLiteral("field"));
                   column->addWidget(field);
                   return page;
               } });
    PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
    window.showTab(QStringLiteral("Teams"));
    Ui::show(window);
    QApplication::setActiveWindow(&window);

    auto* signOut = Ui::find<QPushButton>(window, "signOut");
    signOut->setFocus(Qt::TabFocusReason);
    auto* field = Ui::find<QLineEdit>(window, "field");
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    Ui::settle();
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(", ").toStdString();
    for (auto* button : window.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();

    QTest::keyClick(&window, Qt::Key_Return);
    Ui::settle();
    EXPECT_TRUE(pressed.isEmpty()) << "Return on the window presses nothing";

    auto* create = Ui::find<QPushButton>(window, "createTeam");
    create->setFocus(Qt::TabFocusReason);
    QTest::keyClick(create, Qt::Key_Return);
    auto* plain = Ui::find<QPushButton>(window, "plain");
    plain->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 2; }));
    EXPECT_EQ(pressed, (QStringList { "createTeam", "plain" }));
}

using AccountPageTest = UiTest;

TEST_F(AccountPageTest, ReturnSavesNothingAndSignsNobodyOut)
{
    ui.defaults().set(QStringLiteral("profile.displayName"), QStringLiteral("Ada"));
    AccountPreferencesView page(ui.env());
    Ui::show(page);
    auto* name = Ui::find<QLineEdit>(page, "displayNameField");
    EXPECT_EQ(name->text(), "Ada");
    Ui::typeInto(page, "displayNameField", QStringLiteral(" Lovelace"));
    QTest::keyClick(name, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(ui.defaults().string(QStringLiteral("profile.displayName")), QStringLiteral("Ada"));
    EXPECT_TRUE(ui.prompter.askedTitles().isEmpty());
    for (auto* button : page.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST_F(AccountPageTest, SaveKeepsTheNameHereAndSaysWhenTheServerDidNotGetIt)
{
    AccountPreferencesView page(ui.env());
    Ui::show(page);
    Ui::typeInto(page, "displayNameField", QStringLiteral("Grace"));
    Ui::click(page, "saveDisplayName");
    EXPECT_EQ(ui.defaults().string(QStringLiteral("profile.displayName")), QStringLiteral("Grace"));
    auto* error = Ui::find<QLabel>(page, "saveError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_TRUE(error->text().startsWith("Saved on this computer only")) << error->text().toStdString();
    EXPECT_TRUE(Ui::find<QPushButton>(page, "saveDisplayName")->isEnabled());
}

TEST_F(AccountPageTest, SigningOutAsksAndThenLeavesItToTheGate)
{
    AccountPreferencesView page(ui.env());
    Ui::show(page);
    int signOuts = 0;
    QObject::connect(&ui.notifications(), &AppNotices::signOutRequested, &page, [&signOuts] { ++signOuts; });
    ui.prompter.answerConfirm(false);
    Ui::click(page, "preferencesSignOut");
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Sign Out?" });
    EXPECT_EQ(signOuts, 0) << "Cancel signs nobody out";

    ui.prompter.answerConfirm(true);
    Ui::click(page, "preferencesSignOut");
    ASSERT_TRUE(QTest::qWaitFor([&] { return signOuts > 0; }));

    ui.defaults().set(QStringLiteral("isSigningOut"), true);
    auto* signOut = Ui::find<QPushButton>(page, "preferencesSignOut");
    EXPECT_FALSE(signOut->isEnabled());
    EXPECT_EQ(signOut->text(), "Signing Out...");
    Ui::settle();
    auto* ring = signOut->findChild<BusyRing*>(QStringLiteral("busyBesideWords"));
    ASSERT_NE(ring, nullptr) << "a small spinner before the words, not a bar";
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->accessibleName(), "Signing Out...");
    ui.defaults().set(QStringLiteral("isSigningOut"), false);
    EXPECT_EQ(signOut->text(), "Sign Out");
    Ui::settle();
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(AccountPageTest, DeletingAllGoalsAsksAndNeedsASignedInUser)
{
    AccountPreferencesView page(ui.env());
    Ui::show(page);
    ui.prompter.answerConfirm(false);
    Ui::click(page, "deleteAllGoals");
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), QStringList { "Delete All Goals?" });
    EXPECT_FALSE(Ui::find<QLabel>(page, "purgeError")->isVisible());

    ui.prompter.answerConfirm(true);
    Ui::click(page, "deleteAllGoals");
    auto* error = Ui::find<QLabel>(page, "purgeError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), "Not authenticated");
    EXPECT_FALSE(page.state().isPurgingGoals());
}

TEST_F(AccountPageTest, APhotoThatIsNoPictureSaysSoAndTheButtonComesBack)
{
    ui.signInOffline(QUuid::createUuid());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    AccountPreferencesView page(ui.env());
    Ui::show(page);
    ui.prompter.answerFile(path);
    Ui::click(page, "changePhoto");
    auto* error = Ui::find<QLabel>(page, "saveError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), "Failed to load image");
    EXPECT_TRUE(Ui::find<QPushButton>(page, "changePhoto")->isEnabled());
}

TEST_F(PreferencesWindowTest, TheAdminPageSwitchesOneSetting)
{
    AdminPreferencesView page(admin);
    Ui::show(page);
    auto* mode = Ui::find<ToggleSwitch>(page, "adminModeSwitch");
    auto* status = Ui::find<QLabel>(page, "adminModeStatus");
    EXPECT_TRUE(mode->isChecked()) << "on when nothing is stored";
    EXPECT_EQ(status->text(), "Admin UI visible");
    Ui::click(page, "viewAsRegularUser");
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(status->text(), "Viewing as regular user");
    EXPECT_EQ(ui.defaults().boolean(AdminModeManager::ModeEnabledKey), false);
    Ui::click(page, "adminModeSwitch");
    EXPECT_EQ(ui.defaults().boolean(AdminModeManager::ModeEnabledKey), true);
    EXPECT_EQ(status->text(), "Admin UI visible");
}

TEST(AboutPageTest, VersionAndBuildOrUnknown)
{
    AboutPreferencesView about(QStringLiteral("2.3"), QStringLiteral("45"));
    EXPECT_EQ(Ui::find<QLabel>(about, "aboutVersion")->text(), "2.3");
    EXPECT_EQ(Ui::find<QLabel>(about, "aboutBuild")->text(), "45");
    AboutPreferencesView noBuild(QStringLiteral("2.3"), QString());
    EXPECT_EQ(Ui::find<QLabel>(noBuild, "aboutBuild")->text(), "Unknown");

    // The program's own page shows the build it was made from, a checkout's commit when nothing else is set.
    AboutPreferencesView program;
    EXPECT_EQ(Ui::find<QLabel>(program, "aboutVersion")->text(), QStringLiteral(VEYRUNE_VERSION));
    EXPECT_EQ(Ui::find<QLabel>(program, "aboutBuild")->text(), QStringLiteral(VEYRUNE_BUILD_NUMBER));
    EXPECT_NE(Ui::find<QLabel>(program, "aboutBuild")->text(), "Unknown");
}

} // namespace

// The tab list is the window's sidebar: it shows on the window's own
// background, and the current tab's plate keeps clear of the column's edges.
TEST_F(PreferencesWindowTest, TheTabListSitsOnTheWindowWithTheCurrentTabOnAnInsetPlate)
{
    answerAdmin(false);
    PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
    window.showTab(QStringLiteral("Teams"));
    Ui::show(window);
    auto* list = Ui::find<QListWidget>(window, "preferencesTabList");
    const QImage shown = window.grab().toImage();
    const auto at = [&](const QPoint& inList) {
        return shown.pixelColor(list->viewport()->mapTo(&window, inList) * shown.devicePixelRatio());
    };
    const QColor background = window.palette().color(QPalette::Window);
    const QPoint belowTheRows(list->viewport()->width() / 2, list->viewport()->height() - 4);
    EXPECT_EQ(at(belowTheRows).name(), background.name());

    const QRect current = list->visualItemRect(list->currentItem());
    ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Teams"));
    // The accent, deepened where the highlighted words would not read on it.
    const QColor plate = ReadableColor::against(
        window.palette().color(QPalette::Highlight), window.palette().color(QPalette::HighlightedText));
    EXPECT_EQ(at(QPoint(current.right() - 16, current.center().y())).name(), plate.name());
    EXPECT_EQ(at(QPoint(current.left() + 2, current.center().y())).name(), background.name())
        << "the plate keeps clear of the column's edge";
}

// A theme picked while the window is open reaches the tab column too: every
// tab's symbol and title stand out from the window in the new scheme, as
// they do in a window opened in it.
TEST_F(PreferencesWindowTest, TheTabsStayReadableWhenTheSchemeChangesWhileShown)
{
    answerAdmin(false);
    for (const ColorScheme to : { ColorScheme::Dark, ColorScheme::Light }) {
        SCOPED_TRACE(to == ColorScheme::Dark ? "to dark" : "to light");
        UiEnvironment::useColorScheme(to == ColorScheme::Dark ? ColorScheme::Light : ColorScheme::Dark);
        PreferencesWindow window(&ui.env(), pages, admin, ui.defaults());
        window.showTab(QStringLiteral("Appearance"));
        Ui::show(window);
        UiEnvironment::useColorScheme(to);
        Ui::settle();

        EXPECT_EQ(ScreenChecks::lowContrast(window, Ui::render(window, 2.0), 2.0, QPoint()), QStringList());
    }
}

// The avatar of the header and of the Account tab: a held picture wins, a
// fetch without one turns a ring, and only then the placeholder is drawn.
TEST_F(AccountPageTest, TheAvatarTurnsARingOnlyWhileAPictureIsFetchedAndNoneIsHeld)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    struct Case
    {
        const char* name;
        bool loading;
        bool held;
        bool ring;
    };
    const Case cases[] = {
        { "idle without a picture", false, false, false },
        { "fetching without a picture", true, false, true },
        { "fetching with a picture held", true, true, false },
        { "idle with a picture", false, true, false },
    };
    ProfileAvatar avatar(ui.env().theme, 40, QStringLiteral("person.circle.fill"));
    Ui::show(avatar);
    for (const Case& c : cases) {
        ui.env().theme.setProfilePictureImage(c.held ? picture : QImage());
        avatar.setLoading(c.loading);
        const auto* ring = avatar.findChild<BusyRing*>();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->isVisible(), c.ring) << c.name;
        EXPECT_EQ(ring->accessibleName(), "Loading profile picture") << c.name;
    }
    // A picture that goes while the fetch still runs gives way to the ring.
    ui.env().theme.setProfilePictureImage(picture);
    avatar.setLoading(true);
    ui.env().theme.setProfilePictureImage(QImage());
    EXPECT_TRUE(avatar.findChild<BusyRing*>()->isVisible());
}

// The ring is shaded for the scheme in force: one switched to while a
// picture is fetched re-shades it rather than leaving the old scheme's grey.
TEST_F(AccountPageTest, TheAvatarsRingFollowsASchemeSwitchWhileItTurns)
{
    for (const ColorScheme to : { ColorScheme::Dark, ColorScheme::Light }) {
        SCOPED_TRACE(to == ColorScheme::Dark ? "to dark" : "to light");
        UiEnvironment::useColorScheme(to == ColorScheme::Dark ? ColorScheme::Light : ColorScheme::Dark);
        ui.env().theme.setProfilePictureImage(QImage());
        ProfileAvatar avatar(ui.env().theme, 40, QStringLiteral("person.circle.fill"));
        avatar.setLoading(true);
        Ui::show(avatar);
        const auto* ring = avatar.findChild<BusyRing*>();
        ASSERT_NE(ring, nullptr);
        ASSERT_TRUE(ring->isVisible());
        const QColor before = ring->color();
        UiEnvironment::useColorScheme(to);
        Ui::settle();
        EXPECT_EQ(ring->color(), TextStyle::color(TextStyle::Color::Secondary, avatar.palette()));
        EXPECT_NE(ring->color(), before);
    }
}

// The AI tab's symbol is blue whatever the desktop's selection colour is.
TEST_F(PreferencesWindowTest, TheAiSymbolIsBlueUnderAnyHighlight)
{
    const QPalette before = QApplication::palette();
    QPalette green = before;
    green.setColor(QPalette::Highlight, QColor(0x1f, 0x8a, 0x3b));
    QApplication::setPalette(green);
    VeyruneAIPreferencesView page;
    QApplication::setPalette(before);
    const auto* symbol = page.findChild<QLabel*>();
    ASSERT_NE(symbol, nullptr);
    const QImage image = symbol->pixmap().toImage();
    int blue = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            ++(c.blue() > c.red() && c.blue() > c.green() ? blue : other);
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(other, 0);
}
