#include "InvitationsSection.h"

#include "Veyrune/Account/State/ConnectionsState.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int IconSize = 14;

// Another person's text: plain, never markup.
QLabel* line(
    const QString& text, TextStyle::Size size, std::optional<TextStyle::Color> color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    TextStyle::setSize(*label, size);
    if (color)
        TextStyle::setColor(*label, *color);
    return label;
}

// Purple for goals' and events' kinds, blue for appointments'.
QColor iconTint(InvitationRow::Kind kind)
{
    const bool appointment
        = kind == InvitationRow::Kind::AppointmentPartner || kind == InvitationRow::Kind::AppointmentAttendee;
    return ColorNames::colorFromName(appointment ? QStringLiteral("blue") : QStringLiteral("purple"));
}

} // namespace

InvitationsSection::InvitationsSection(ConnectionsState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("invitationsLoading"));
    auto* loading = new QHBoxLayout(m_loading);
    loading->setContentsMargins(0, 0, 0, 0);
    // The platform's regular spinner, drawn at 0.8 of its size.
    const int side = qRound(BusyRing::RegularSide * 0.8);
    loading->addWidget(new BusyRing(QStringLiteral("Loading invitations"), QColor(), side, m_loading));
    loading->addWidget(line(QStringLiteral("Loading invitations..."), TextStyle::Size::Footnote,
        TextStyle::Color::Secondary, m_loading));
    loading->addStretch();
    layout->addWidget(m_loading);

    m_empty = line(QStringLiteral("No pending invitations"), TextStyle::Size::Footnote,
        TextStyle::Color::Secondary, this);
    m_empty->setObjectName(QStringLiteral("noInvitations"));
    layout->addWidget(m_empty);

    m_rows = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rows);

    m_error = line({}, TextStyle::Size::Caption, TextStyle::Color::Error, this);
    m_error->setObjectName(QStringLiteral("invitationsError"));
    layout->addWidget(m_error);

    m_refresh = new QPushButton(QStringLiteral("Refresh Invitations"), this);
    m_refresh->setObjectName(QStringLiteral("refreshInvitationsButton"));
    layout->addWidget(m_refresh, 0, Qt::AlignLeft);

    connect(m_refresh, &QPushButton::clicked, this, [this] { m_state.loadInvitations(); });
    connect(&m_state, &ConnectionsState::changed, this, &InvitationsSection::refresh);
    refresh();
}

void InvitationsSection::refresh()
{
    const bool loading = m_state.isLoadingInvites();
    const QList<InvitationRow> rows = m_state.rows();
    if (rows != m_shown)
        rebuildRows(rows);
    m_loading->setVisible(loading);
    m_empty->setVisible(!loading && rows.isEmpty());
    m_rows->setVisible(!loading && !rows.isEmpty());
    m_error->setText(m_state.invitesError().value_or(QString()));
    m_error->setVisible(m_state.invitesError().has_value());
    m_refresh->setEnabled(!loading);
}

void InvitationsSection::rebuildRows(const QList<InvitationRow>& rows)
{
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < rows.size(); ++i)
        m_rowsLayout->addWidget(rowWidget(rows[i], i));
    m_shown = rows;
}

QWidget* InvitationsSection::rowWidget(const InvitationRow& row, int index)
{
    auto* widget = new QWidget(m_rows);
    widget->setObjectName(QStringLiteral("invitationRow"));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 4, 0, 4);

    auto* info = new QVBoxLayout;
    info->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(4);
    if (!row.icon.isEmpty()) {
        auto* glyph = new QLabel(widget);
        glyph->setPixmap(
            Symbols::pixmap(row.icon, QSize(IconSize, IconSize), iconTint(row.kind), devicePixelRatioF()));
        titleLine->addWidget(glyph);
    }
    auto* title = line(row.title, TextStyle::Size::Headline, std::nullopt, widget);
    title->setObjectName(QStringLiteral("invitationTitle"));
    title->setWordWrap(false);
    titleLine->addWidget(title);
    if (!row.titleSuffix.isEmpty())
        titleLine->addWidget(
            line(row.titleSuffix, TextStyle::Size::Caption, TextStyle::Color::Secondary, widget));
    titleLine->addStretch();
    info->addLayout(titleLine);
    for (const QString& detail : row.details)
        info->addWidget(line(detail, TextStyle::Size::Footnote, TextStyle::Color::Secondary, widget));
    layout->addLayout(info, 1);

    auto* accept = new QPushButton(QStringLiteral("Accept"), widget);
    accept->setObjectName(QStringLiteral("acceptButton"));
    QPalette prominent = accept->palette();
    // The accent deepened until its own text reads on it (a dark scheme's accent is a light blue).
    prominent.setColor(QPalette::Button,
        ReadableColor::against(
            prominent.color(QPalette::Highlight), prominent.color(QPalette::HighlightedText)));
    prominent.setColor(QPalette::ButtonText, prominent.color(QPalette::HighlightedText));
    accept->setPalette(prominent);
    auto* decline = new QPushButton(QStringLiteral("Decline"), widget);
    decline->setObjectName(QStringLiteral("declineButton"));
    layout->addWidget(accept);
    layout->addWidget(decline);
    connect(accept, &QPushButton::clicked, this,
        [this, index] { m_state.answer(index, ConnectionsState::Answer::Accept); });
    connect(decline, &QPushButton::clicked, this,
        [this, index] { m_state.answer(index, ConnectionsState::Answer::Decline); });
    return widget;
}
