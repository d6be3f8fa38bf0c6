#include "DatedCancelSheet.h"

#include "Veyrune/Detail/Dated/State/DatedCancellation.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* headline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    return label;
}

// Quiet words a size under the body's: what cancelling does.
QLabel* explanation(const QString& text, QWidget* parent)
{
    QLabel* label = SectionLook::secondaryLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline);
    label->setWordWrap(true);
    return label;
}

QColor warningInk(const QWidget& widget)
{
    return ReadableColor::mark(SectionLook::named(QStringLiteral("orange")), widget.palette());
}

// One consequence of cancelling: its symbol in orange and its sentence.
QWidget* consequence(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* marker = Symbols::label(symbol, warningInk(*parent), 16, row);
    marker->setFixedWidth(20);
    marker->setAlignment(Qt::AlignCenter);
    layout->addWidget(marker, 0, Qt::AlignTop);
    layout->addWidget(explanation(text, row), 1);
    return row;
}

} // namespace

DatedCancelSheet::DatedCancelSheet(
    DatedCancellation& cancellation, const QString& kindTitle, const QColor& tint, QWidget* parent)
    : QDialog(parent)
    , m_cancellation(cancellation)
    , m_kindTitle(kindTitle)
    , m_reason(new CappedTextView(this))
    , m_reasonEdge(new CardFrame(CardFrame::Surface::clear, this))
    , m_tint(tint)
    , m_cancel(new QPushButton(this))
    , m_close(new QPushButton(QStringLiteral("Close"), this))
    , m_error(SectionLook::captionLabel(QString(), this))
    , m_content(new QWidget(this))
{
    const QString word = kindTitle.toLower();
    const QString heading = QStringLiteral("Cancel ") + kindTitle;
    setObjectName(word + QStringLiteral("CancelSheet"));
    setWindowTitle(heading);
    setAccessibleName(heading);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(550, 500);

    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(24);

    auto* warning = CardFrame::notice(SectionLook::named(QStringLiteral("orange")), 12, this);
    warning->setObjectName(QStringLiteral("cancelWarning"));
    warning->setTintOpacity(0.1);
    auto* warningLayout = new QVBoxLayout(warning);
    warningLayout->setContentsMargins(20, 20, 20, 20);
    warningLayout->setSpacing(16);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(
        Symbols::label(QStringLiteral("exclamationmark.triangle.fill"), warningInk(*warning), 22, warning));
    titleRow->addWidget(headline(QStringLiteral("Warning"), warning));
    titleRow->addStretch(1);
    warningLayout->addLayout(titleRow);
    warningLayout->addWidget(explanation(QStringLiteral("This action cannot be undone and will:"), warning));
    // The consequences stand closer to each other than to the lines above them.
    auto* consequences = new QVBoxLayout;
    consequences->setSpacing(12);
    consequences->addWidget(consequence(QStringLiteral("calendar.badge.minus"),
        QStringLiteral("Remove the %1 from all attendees' calendars").arg(word), warning));
    consequences->addWidget(consequence(QStringLiteral("envelope.fill"),
        QStringLiteral("Send email notifications to all invited attendees"), warning));
    consequences->addWidget(consequence(QStringLiteral("bell.badge.fill"),
        QStringLiteral("Show an in-app notification to all attendees"), warning));
    warningLayout->addLayout(consequences);
    layout->addWidget(warning);

    auto* reasonBlock = new QVBoxLayout;
    reasonBlock->setSpacing(8);
    auto* reasonTitle = headline(QStringLiteral("Reason for Cancellation"), this);
    reasonBlock->addWidget(reasonTitle);
    m_reason->setObjectName(QStringLiteral("cancelReason"));
    m_reason->setAccessibleName(QStringLiteral("Reason for Cancellation"));
    m_reason->setPlaceholderText(QStringLiteral("Explain why this %1 is being cancelled...").arg(word));
    m_reason->setMinimumHeight(120);
    m_reason->setTabChangesFocus(true);
    reasonTitle->setBuddy(m_reason);
    // The editor lies on the page inside an edge of its own, in the theme's
    // colour once anything is typed.
    m_reasonEdge->setObjectName(QStringLiteral("cancelReasonEdge"));
    m_reasonEdge->setRadius(8);
    auto* edge = new QVBoxLayout(m_reasonEdge);
    edge->setContentsMargins(8, 8, 8, 8);
    m_reason->setParent(m_reasonEdge);
    m_reason->setFrameShape(QFrame::NoFrame);
    m_reason->viewport()->setAutoFillBackground(false);
    edge->addWidget(m_reason);
    reasonBlock->addWidget(m_reasonEdge);
    reasonBlock->addWidget(&TextCap::hold(*m_reason, QLatin1StringView("cancellation_reason")).note());
    layout->addLayout(reasonBlock);

    m_cancel->setObjectName(QStringLiteral("cancelConfirm"));
    m_cancel->setDefault(true);
    ButtonLook::setFilled(*m_cancel, SectionLook::named(QStringLiteral("red")));
    TextStyle::setSize(*m_cancel, TextStyle::Size::Body, QFont::DemiBold);
    m_cancel->setMinimumHeight(m_cancel->fontMetrics().height() + 24);
    auto* actions = new QVBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(m_cancel);
    auto* notified
        = SectionLook::captionLabel(QStringLiteral("Attendees will be notified immediately"), this);
    notified->setAlignment(Qt::AlignHCenter);
    actions->addWidget(notified);
    layout->addLayout(actions);
    m_error->setObjectName(QStringLiteral("cancelError"));
    m_error->setWordWrap(true);
    SectionLook::setTextColor(*m_error, SectionLook::named(QStringLiteral("red")));
    layout->addWidget(m_error);
    layout->addStretch(1);
    // The sheet's words scroll on a short screen; Close stays in reach below them.
    QScrollArea* scroll = ScrollPage::wrap(m_content, heading, this);
    scroll->setObjectName(QStringLiteral("cancelScroll"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 20, 20);
    frame->setSpacing(0);
    frame->addWidget(scroll, 1);
    m_close->setObjectName(QStringLiteral("cancelClose"));
    frame->addWidget(m_close, 0, Qt::AlignRight);

    connect(m_reason, &QPlainTextEdit::textChanged, this, [this] {
        m_cancellation.setReason(m_reason->toPlainText());
        showReasonEdge();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancellation.submit(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_cancellation, &DatedCancellation::changed, this, &DatedCancelSheet::refresh);
    connect(&m_cancellation, &DatedCancellation::cancelled, this, &QDialog::accept);
    m_reason->setPlainText(m_cancellation.reason());
    showReasonEdge();
    refresh();
}

QSize DatedCancelSheet::sizeHint() const
{
    const QMargins frame = layout()->contentsMargins();
    const int width = minimumWidth();
    const int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(width - frame.right())
                                                       : m_content->sizeHint().height();
    return QSize(width, content + m_close->sizeHint().height() + frame.bottom());
}

void DatedCancelSheet::reject()
{
    // Escape and the window's close button are Close too: not while the call runs, and
    // the reason goes with the sheet.
    if (!m_cancellation.canClose())
        return;
    m_cancellation.close();
    QDialog::reject();
}

void DatedCancelSheet::showReasonEdge()
{
    // As typed, not trimmed: a reason of blanks already takes the colour.
    m_reasonEdge->setHue(m_reason->document()->isEmpty() ? QColor() : m_tint);
}

void DatedCancelSheet::refresh()
{
    const bool cancelling = m_cancellation.isCancelling();
    m_cancel->setText(cancelling ? QStringLiteral("Cancelling %1...").arg(m_kindTitle)
                                 : QStringLiteral("Cancel ") + m_kindTitle);
    m_cancel->setIcon(
        cancelling ? QIcon() : Symbols::tinted(QStringLiteral("xmark.circle.fill"), ThemeColors::onFill()));
    BusyBar::besideWords(*m_cancel, cancelling, m_cancel->text(), BusyBar::Indicator::WhiteRing);
    m_cancel->setEnabled(m_cancellation.canCancel());
    m_close->setEnabled(m_cancellation.canClose());
    m_reason->setReadOnly(cancelling);
    m_error->setText(m_cancellation.error().value_or(QString()));
    m_error->setVisible(m_cancellation.error().has_value());
}
