#include "ParticipantBanner.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double TintOpacity = 0.10;
constexpr double EdgeOpacity = 0.30;

QColor tinted(double opacity)
{
    QColor blue = SectionLook::named(QStringLiteral("blue"));
    blue.setAlphaF(float(opacity));
    return blue;
}

QLabel* wordsLabel(const QString& text, QWidget* parent)
{
    QLabel* line = SectionLook::captionLabel(text, parent);
    line->setObjectName(QStringLiteral("participantBannerText"));
    line->setWordWrap(true);
    return line;
}

} // namespace

ParticipantBanner::ParticipantBanner(
    const SectionInfo& info, const QString& text, bool tinted, QWidget* parent)
    : DetailSection(info, parent)
    , m_tinted(tinted)
    , m_words(wordsLabel(text, this))
{
    setObjectName(QStringLiteral("participantBanner"));
    setAccessibleName(info.title);
    setAccessibleDescription(text);
}

ParticipantBanner* ParticipantBanner::forGoal(const SectionInfo& info, const QString& text, QWidget* parent)
{
    auto* banner = new ParticipantBanner(info, text, true, parent);
    banner->hideTitle();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* symbol = new QLabel(banner);
    symbol->setObjectName(QStringLiteral("sectionSymbol"));
    symbol->setPixmap(Symbols::pixmap(
        info.icon, QSize(16, 16), SectionLook::named(QStringLiteral("blue")), banner->devicePixelRatioF()));
    row->addWidget(symbol);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* title = new QLabel(info.title, banner);
    title->setObjectName(QStringLiteral("participantBannerTitle"));
    title->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*title, TextStyle::Size::Subheadline, QFont::Medium);
    words->addWidget(title);
    words->addWidget(banner->m_words);
    banner->shadeWords();
    row->addLayout(words, 1);
    banner->bodyLayout()->addLayout(row);
    return banner;
}

ParticipantBanner* ParticipantBanner::forHabit(
    const SectionInfo& info, const QString& text, const ThemeManager& theme, QWidget* parent)
{
    auto* banner = new ParticipantBanner(info, text, false, parent);
    banner->setSymbolColor(SectionLook::tint(theme, *banner));
    connect(&theme, &ThemeManager::themeChanged, banner,
        [banner, &theme] { banner->setSymbolColor(SectionLook::tint(theme, *banner)); });
    banner->addHeaderRule();
    banner->bodyLayout()->addWidget(banner->m_words);
    return banner;
}

void ParticipantBanner::paintEvent(QPaintEvent* event)
{
    if (!m_tinted) {
        DetailSection::paintEvent(event);
        return;
    }
    QPainter painter(this);
    CardFace { tinted(TintOpacity), tinted(EdgeOpacity), SectionLook::CardRadius }.paint(painter, rect());
}

void ParticipantBanner::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    if (m_tinted && event->type() == QEvent::PaletteChange)
        shadeWords();
}

void ParticipantBanner::shadeWords()
{
    const QColor ground = ReadableColor::blend(
        palette().color(QPalette::Window), SectionLook::named(QStringLiteral("blue")), TintOpacity);
    const QColor ink = TextStyle::color(TextStyle::Color::Secondary, palette());
    SectionLook::setTextColor(
        *m_words, ReadableColor::against(ReadableColor::blend(ground, ink, ink.alphaF()), ground));
}
