#include "MemberCardView.h"

#include "Veyrune/Detail/Odyssey/State/MemberCard.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* symbolLabel(const QString& symbol, const QColor& color, int size, QWidget* parent)
{
    QLabel* label = Symbols::label(symbol, color, size, parent);
    label->setFixedSize(size + 2, size + 2);
    return label;
}

constexpr QSize HeaderIconSize(30, 14);

// The fold's chevron and the kind's symbol side by side, made once per look:
// a list of many cards draws one picture, not two symbols a card.
QIcon headerIcon(ItemKind kind, bool expanded, const QPalette& palette, qreal ratio)
{
    static QHash<QString, QIcon> made;
    const QColor text = palette.color(QPalette::ButtonText);
    const QString key
        = QStringLiteral("%1|%2|%3|%4").arg(int(kind)).arg(expanded).arg(text.rgba()).arg(ratio);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QPixmap picture(HeaderIconSize * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QColor chevron = text;
    chevron.setAlphaF(0.7f);
    painter.drawPixmap(QPointF(0, 2),
        Symbols::pixmap(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
            QSize(10, 10), chevron, ratio));
    painter.drawPixmap(QPointF(16, 0), Symbols::pixmap(MemberCard::symbol(kind), QSize(14, 14), text, ratio));
    painter.end();
    return *made.insert(key, QIcon(picture));
}

} // namespace

MemberCardView::MemberCardView(const OdysseyMember& member, bool expanded, const QList<PartnerLink>* partners,
    const QColor& editText, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    const ItemKind kind = member.kind();
    const QString key = member.id().toString(QUuid::WithoutBraces);
    setObjectName(QStringLiteral("memberCard_") + key);
    m_layout->setContentsMargins(0, 4, 0, 4);
    m_layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* toggle = SectionLook::flatButton(
        MemberCard::shownTitle(member), QStringLiteral("memberToggle_") + key, this);
    toggle->setIcon(headerIcon(kind, expanded, palette(), devicePixelRatioF()));
    toggle->setIconSize(HeaderIconSize);
    toggle->setAccessibleName(MemberCard::shownTitle(member));
    toggle->setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    header->addWidget(toggle, 1, Qt::AlignLeft);
    connect(toggle, &QToolButton::clicked, this, &MemberCardView::toggleRequested);

    auto* edit = new QPushButton(MemberCard::editText(kind), this);
    edit->setObjectName(QStringLiteral("memberEdit_") + key);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setAccessibleName(
        MemberCard::editText(kind) + QStringLiteral(" ") + MemberCard::shownTitle(member));
    QPalette tinted = edit->palette();
    tinted.setColor(QPalette::ButtonText, editText);
    edit->setPalette(tinted);
    connect(edit, &QPushButton::clicked, this, &MemberCardView::editRequested);
    header->addWidget(edit);
    auto* notes = iconButton(
        QStringLiteral("note.text"), QStringLiteral("Notes"), QStringLiteral("memberNotes_") + key);
    connect(notes, &QToolButton::clicked, this, &MemberCardView::notesRequested);
    header->addWidget(notes);
    if (MemberCard::hasFiles(kind)) {
        auto* files = iconButton(
            QStringLiteral("paperclip"), QStringLiteral("Files"), QStringLiteral("memberFiles_") + key);
        connect(files, &QToolButton::clicked, this, &MemberCardView::filesRequested);
        header->addWidget(files);
    } else {
        // Keeps the habit's notes button in line with the other cards'.
        header->addSpacing(notes->sizeHint().width());
    }
    m_layout->addLayout(header);
    if (expanded)
        addDetails(member, partners);
}

QToolButton* MemberCardView::iconButton(const QString& symbol, const QString& name, const QString& objectName)
{
    auto* button = SectionLook::flatButton(QString(), objectName, this);
    button->setIcon(Symbols::icon(symbol, palette()));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

void MemberCardView::addDetails(const OdysseyMember& member, const QList<PartnerLink>* partners)
{
    const MemberCard::Details details = MemberCard::details(member, partners);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("memberDetails_") + member.id().toString(QUuid::WithoutBraces));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(32, 8, 0, 4);
    column->setSpacing(8);
    if (!details.rows.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        grid->setColumnMinimumWidth(0, 100);
        grid->setColumnStretch(1, 1);
        int line = 0;
        for (const MemberCard::Row& row : details.rows) {
            auto* label = SectionLook::captionLabel(row.label + u':', block);
            grid->addWidget(label, line, 0, Qt::AlignTop | Qt::AlignLeft);
            auto* value = plain(row.value, block);
            SectionLook::makeCaption(*value);
            value->setForegroundRole(QPalette::WindowText);
            grid->addWidget(value, line, 1, Qt::AlignTop);
            ++line;
        }
        column->addLayout(grid);
    }
    const auto caption = [&](const QString& text) {
        auto* label = SectionLook::captionLabel(text, block);
        label->setContentsMargins(0, 4, 0, 0);
        column->addWidget(label);
    };
    if (!details.people.isEmpty()) {
        caption(details.peopleCaption);
        for (const MemberCard::Person& person : details.people) {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            line->addWidget(symbolLabel(QStringLiteral("person.circle.fill"),
                                SectionLook::textTinted(*this, 0.7), 12, block),
                0, Qt::AlignTop);
            auto* names = new QVBoxLayout;
            names->setSpacing(0);
            auto* name = plain(person.name, block);
            SectionLook::makeCaption(*name);
            name->setForegroundRole(QPalette::WindowText);
            names->addWidget(name);
            names->addWidget(SectionLook::captionLabel(person.role, block));
            line->addLayout(names, 1);
            column->addLayout(line);
        }
    }
    if (!details.steps.isEmpty()) {
        caption(QStringLiteral("Steps:"));
        for (const MemberCard::Step& step : details.steps) {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            line->addWidget(step.done
                    ? symbolLabel(QStringLiteral("checkmark.circle.fill"),
                        SectionLook::named(QStringLiteral("green")), 12, block)
                    : symbolLabel(QStringLiteral("circle"), SectionLook::textTinted(*this, 0.7), 12, block),
                0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* title = plain(step.title, block);
            SectionLook::makeCaption(*title);
            title->setForegroundRole(QPalette::WindowText);
            title->setAccessibleName(
                (step.done ? QStringLiteral("Done: ") : QStringLiteral("Open: ")) + step.title);
            texts->addWidget(title);
            if (!step.due.isEmpty())
                texts->addWidget(SectionLook::captionLabel(step.due, block));
            line->addLayout(texts, 1);
            column->addLayout(line);
        }
    }
    m_layout->addWidget(block);
}
