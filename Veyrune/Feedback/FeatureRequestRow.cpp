#include "FeatureRequestRow.h"

#include "StatusPickerSheet.h"

#include "Veyrune/Feedback/State/FeatureRequestBoard.h"
#include "Veyrune/Feedback/State/FeatureRequestStatus.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

QPushButton* adminButton(const QString& text, const char* symbol, const char* color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setIcon(Symbols::tinted(QString::fromLatin1(symbol), named(color)));
    button->setAutoDefault(false);
    return button;
}

} // namespace

FeatureRequestRow::FeatureRequestRow(
    FeatureRequestBoard& board, Prompter& prompter, LocalFeatureRequest& request, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_prompter(prompter)
    , m_id(request.localId())
{
    setObjectName(QStringLiteral("featureRequest"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 8, 12, 8);
    header->setSpacing(12);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("expand"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setAutoRaise(true);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont titleFont = m_header->font();
    titleFont.setWeight(QFont::Medium);
    m_header->setFont(titleFont);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    m_vote = new QToolButton(this);
    m_vote->setObjectName(QStringLiteral("vote"));
    m_vote->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_vote->setAutoRaise(true);
    connect(m_vote, &QToolButton::clicked, this, [this] { m_board.toggleVote(m_id); });
    header->addWidget(m_header, 1);
    header->addWidget(m_vote);
    column->addLayout(header);

    m_details = new QWidget(this);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(16, 4, 16, 12);
    details->setSpacing(12);
    m_description = new QLabel(m_details);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TextStyle::setColor(*m_description, TextStyle::Color::Secondary);
    details->addWidget(m_description);
    m_badge = new TintedChip(QString(), named("gray"), m_details);
    m_badge->setObjectName(QStringLiteral("statusBadge"));
    details->addWidget(m_badge);
    m_admin = makeAdminBlock();
    details->addWidget(m_admin);
    column->addWidget(m_details);

    connect(&m_board, &FeatureRequestBoard::votingChanged, this, [this](const QUuid& id) {
        if (id == m_id)
            m_vote->setEnabled(!m_board.isVoting(m_id));
    });
    connect(&m_board, &FeatureRequestBoard::adminChanged, this, [this] { setExpanded(m_expanded); });
    refresh(request);
    setExpanded(false);
}

QWidget* FeatureRequestRow::makeAdminBlock()
{
    auto* block = new QWidget(m_details);
    block->setObjectName(QStringLiteral("adminControls"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    QLabel* crown = Symbols::label(QStringLiteral("crown.fill"), named("yellow"), 14, block);
    auto* title = new QLabel(QStringLiteral("Admin Controls"), block);
    TextStyle::setSize(*title, TextStyle::Size::Caption, QFont::DemiBold);
    TextStyle::setColor(*title, TextStyle::Color::Secondary);
    heading->addWidget(crown);
    heading->addWidget(title);
    heading->addStretch();
    column->addLayout(heading);
    auto* actions = new QHBoxLayout;
    QPushButton* change
        = adminButton(QStringLiteral("Change &Status"), "arrow.triangle.2.circlepath", "blue", block);
    change->setObjectName(QStringLiteral("changeStatus"));
    connect(change, &QPushButton::clicked, this, &FeatureRequestRow::openStatusPicker);
    QPushButton* remove = adminButton(QStringLiteral("&Delete"), "trash", "red", block);
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QPushButton::clicked, this, &FeatureRequestRow::confirmDelete);
    actions->addWidget(change);
    actions->addWidget(remove);
    actions->addStretch();
    column->addLayout(actions);
    return block;
}

void FeatureRequestRow::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_header->setIcon(Symbols::icon(
        expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), palette()));
    m_header->setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
    m_details->setVisible(expanded);
    m_admin->setVisible(expanded && m_board.showsAdminControls());
}

void FeatureRequestRow::refresh(const LocalFeatureRequest& request)
{
    m_header->setText(request.title());
    m_header->setAccessibleName(request.title());
    const bool voted = request.hasUserVoted();
    const QColor purple = ReadableColor::against(named("purple"), palette().color(QPalette::Window), 3.0);
    m_vote->setIcon(voted ? Symbols::tinted(QStringLiteral("arrow.up.circle.fill"), purple)
                          : Symbols::icon(QStringLiteral("arrow.up.circle"), palette()));
    m_vote->setText(QString::number(request.voteCount()));
    m_vote->setAccessibleName(voted ? QStringLiteral("Take back your vote, %1 votes").arg(request.voteCount())
                                    : QStringLiteral("Vote, %1 votes").arg(request.voteCount()));
    m_vote->setEnabled(!m_board.isVoting(m_id));
    m_description->setText(request.desc());
    m_status = request.status();
    const FeatureRequestStatus::Entry badge = FeatureRequestStatus::badge(m_status);
    m_badge->setText(badge.label);
    m_badge->setAccessibleName(QStringLiteral("Status: ") + badge.label);
    m_badge->setHue(ColorNames::colorFromName(badge.colorName));
    m_badge->updateGeometry();
}

void FeatureRequestRow::openStatusPicker()
{
    auto* sheet = new StatusPickerSheet(m_status, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &StatusPickerSheet::statusSelected, this, [this, sheet](const QString& status) {
        m_board.changeStatus(m_id, status);
        sheet->close();
    });
    sheet->open();
}

void FeatureRequestRow::confirmDelete()
{
    [](QPointer<FeatureRequestRow> self, QPointer<FeatureRequestBoard> board, Prompter& prompter,
        QUuid id) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Delete Feature Request"),
            QStringLiteral(
                "Are you sure you want to permanently delete this feature request? This action cannot be "
                "undone."),
            QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
        if (confirmed && board)
            co_await board->remove(id);
    }(this, &m_board, m_prompter, m_id);
}

void FeatureRequestRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QColor text = palette().color(QPalette::WindowText);
    QColor fill = text;
    fill.setAlphaF(0.04f);
    QColor edge = text;
    edge.setAlphaF(0.14f);
    painter.fillPath(card, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(card);
}
