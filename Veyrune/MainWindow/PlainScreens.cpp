#include "PlainScreens.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(true);
    return made;
}

QLabel* headingLabel(const QString& text, QWidget* parent, TextStyle::Size size)
{
    QLabel* made = label(text, parent);
    TextStyle::setSize(*made, size, QFont::Bold);
    return made;
}

QLabel* quiet(const QString& text, QWidget* parent)
{
    QLabel* made = label(text, parent);
    made->setForegroundRole(QPalette::PlaceholderText);
    return made;
}

QString textOf(const PersistentModel& item, QStringView key)
{
    const QVariant value = item.valueForKey(key);
    return value.isNull() ? QString() : value.toString();
}

// The detail screens' words: "todo" reads "Not Started", "in_progress" "In Progress".
QString statusText(const QString& raw)
{
    if (raw.compare(u"todo", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Not Started");
    QStringList words = raw.split(u'_', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString dayOf(const PersistentModel& item, QStringView key)
{
    const QVariant value = item.valueForKey(key);
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return {};
    return DateText::format(value.toDateTime(), DateStyle::long_, TimeStyle::short_, QLocale());
}

QWidget* column(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* screen = new QWidget(parent);
    screen->setObjectName(name);
    screen->setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(10);
    return screen;
}

QWidget* overview(const DetailScreen& screen, QWidget* parent)
{
    const PersistentModel& item = *screen.item;
    const QString title = textOf(item, u"title");
    QWidget* page = column(parent, QStringLiteral("itemOverview"), title);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    QString kind = ItemKinds::title(*screen.kind);
    if (screen.type == DetailScreen::Type::participantDetail)
        kind += QStringLiteral(" shared with you");
    layout->addWidget(quiet(kind.toUpper(), page));
    QLabel* heading = headingLabel(title, page, TextStyle::Size::Title);
    heading->setObjectName(QStringLiteral("itemTitle"));
    layout->addWidget(heading);
    const std::pair<QStringView, QString> facts[] {
        { u"status", QStringLiteral("Status") },
        { u"startDate", QStringLiteral("Starts") },
        { u"targetDate", QStringLiteral("Due") },
        { u"location", QStringLiteral("Location") },
    };
    for (const auto& [key, name] : facts) {
        QString value = key.endsWith(u"Date") ? dayOf(item, key) : textOf(item, key);
        if (key == u"status")
            value = statusText(value);
        if (!value.isEmpty())
            layout->addWidget(label(name + QStringLiteral(": ") + value, page));
    }
    const QString description = textOf(item, u"desc");
    if (!description.isEmpty()) {
        layout->addSpacing(8);
        QLabel* text = label(description, page);
        text->setObjectName(QStringLiteral("itemDescription"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(text);
    }
    layout->addStretch(1);
    // A completed goal is shown as it is and takes no input.
    page->setEnabled(!screen.disabled);
    return page;
}

QWidget* notes(const DetailScreen& screen, QWidget* parent)
{
    const QString title = textOf(*screen.item, u"title");
    QWidget* page = column(parent, QStringLiteral("itemNotes"), QStringLiteral("Notes"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(quiet(QStringLiteral("NOTES"), page));
    layout->addWidget(headingLabel(title, page, TextStyle::Size::Title2));
    layout->addStretch(1);
    return page;
}

// A spinner above a quiet caption, centred in the column, until the
// participant's own settings row exists.
QWidget* loading(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("loadingSettings"));
    page->setAccessibleName(QStringLiteral("Loading"));
    auto* layout = new QVBoxLayout(page);
    auto* busy = new BusyRing(
        QStringLiteral("Loading your personal settings"), QColor(), BusyRing::RegularSide, page);
    layout->addStretch(1);
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    QLabel* caption = label(QStringLiteral("Loading your personal settings..."), page);
    caption->setObjectName(QStringLiteral("loadingCaption"));
    TextStyle::setSize(*caption, TextStyle::Size::Caption);
    TextStyle::setColor(*caption, TextStyle::Color::Secondary);
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption);
    layout->addStretch(1);
    return page;
}

QWidget* nothingChosen(QWidget* parent)
{
    QWidget* page = column(parent, QStringLiteral("nothingSelected"), QStringLiteral("Nothing selected"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addStretch(1);
    QLabel* heading = headingLabel(QStringLiteral("Nothing selected"), page, TextStyle::Size::Title2);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    QLabel* hint = quiet(
        QStringLiteral("Choose a goal, task or habit in the sidebar, or create one with the + button."),
        page);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addStretch(2);
    return page;
}

} // namespace

namespace PlainScreens {

QWidget* create(const DetailScreen& screen, MainWindowState&, QWidget* parent)
{
    switch (screen.type) {
    case DetailScreen::Type::notes:
        return notes(screen, parent);
    case DetailScreen::Type::detail:
    case DetailScreen::Type::participantDetail:
    case DetailScreen::Type::timeTracking:
    case DetailScreen::Type::files:
        return overview(screen, parent);
    case DetailScreen::Type::loadingSettings:
        return loading(parent);
    case DetailScreen::Type::calendar:
    case DetailScreen::Type::itemList:
    case DetailScreen::Type::quote:
        break;
    }
    return nothingChosen(parent);
}

} // namespace PlainScreens
