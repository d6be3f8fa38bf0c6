#include "DatedHeaderSection.h"

#include "Veyrune/Detail/Dated/State/DatedDetailState.h"
#include "Veyrune/Theme/DetailIcons.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A symbol and its caption, side by side, as one figure of the card.
QWidget* figure(const QString& symbol, const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(box);
    icon->setPixmap(Symbols::tinted(symbol, DetailIcons::secondaryInk())
                        .pixmap(QSize(14, 14), parent->devicePixelRatioF()));
    row->addWidget(icon);
    QLabel* caption = SectionLook::captionLabel(text, box);
    caption->setObjectName(name);
    row->addWidget(caption);
    return box;
}

} // namespace

DatedHeaderSection::DatedHeaderSection(const SectionInfo& info, DatedDetailState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_figures(new QHBoxLayout)
    , m_chip(new TintedChip(QString(), QColor(), this))
    , m_countdown(SectionLook::captionLabel(QString(), this))
{
    hideTitle();
    const QString word = state.datedKind().word();
    m_chip->setObjectName(word + QStringLiteral("Status"));
    m_countdown->setObjectName(word + QStringLiteral("Countdown"));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_figures->setSpacing(12);
    row->addLayout(m_figures);
    row->addStretch(1);
    row->addWidget(m_chip);
    row->addSpacing(8);
    row->addStretch(1);
    auto* countdown = new QHBoxLayout;
    countdown->setSpacing(4);
    // The symbol reads as one more word of the caption: its size, the words' colour.
    const int captionSide = m_countdown->fontMetrics().height();
    QLabel* symbol = Symbols::inkLabel(QStringLiteral("calendar"), captionSide, this);
    symbol->setObjectName(word + QStringLiteral("CountdownSymbol"));
    symbol->setFixedSize(captionSide, captionSide);
    countdown->addWidget(symbol);
    countdown->addWidget(m_countdown);
    row->addLayout(countdown);
    bodyLayout()->addLayout(row);

    connect(&state, &DetailState::itemWritten, this, &DatedHeaderSection::load);
    connect(&state, &DetailState::storeChanged, this, &DatedHeaderSection::load);
    connect(&state.attendees(), &DatedAttendees::changed, this, &DatedHeaderSection::load);
}

void DatedHeaderSection::load()
{
    SectionLook::clearRows(*m_figures);
    int index = 0;
    for (const DatedDetailState::HeaderFigure& shown : m_state.headerFigures())
        m_figures->addWidget(
            figure(shown.symbol, shown.text, QStringLiteral("headerFigure%1").arg(index++), this));

    const std::optional<DatedDetailState::HeaderChip> chip = m_state.headerChip();
    m_chip->setVisible(chip.has_value());
    if (chip) {
        m_chip->setText(chip->text);
        m_chip->setAccessibleName(QStringLiteral("Status: ") + chip->text);
        m_chip->setHue(SectionLook::named(chip->colorName));
        m_chip->setSymbol(chip->symbol);
    }
    m_countdown->setText(m_state.countdown());
}
