#include "LocationSection.h"

#include "Veyrune/Detail/Dated/State/DatedDetailState.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/State/LocationText.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QToolButton>
#include <QVBoxLayout>

LocationSection::LocationSection(const SectionInfo& info, DatedDetailState& state, ThemeManager& theme,
    UrlOpener& browser, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_browser(browser)
    , m_entry(new FocusEntryRow(
          theme, QStringLiteral("Add location or URL"), QStringLiteral("locationField"), this))
    , m_open(SectionLook::flatButton(QString(), QStringLiteral("locationOpen"), this))
{
    m_entry->field()->setAccessibleName(QStringLiteral("Location"));
    bodyLayout()->addWidget(m_entry);
    bodyLayout()->addWidget(m_open, 0, Qt::AlignLeft);
    connect(m_entry->field(), &UnstyledTextField::boundTextChanged, this, [this](const QString& text) {
        m_state.setLocation(text);
        Q_EMIT edited();
    });
    connect(m_open, &QToolButton::clicked, this, [this] {
        const QString text = m_state.location();
        m_browser.open(LocationText::kindOf(text) == LocationText::Kind::link
                ? LocationText::linkUrl(text)
                : LocationText::directionsUrl(text));
    });
    connect(&m_state, &DetailState::itemWritten, this, &LocationSection::load);
    load();
}

void LocationSection::load()
{
    const QString text = m_state.location();
    if (m_entry->field()->text() != text)
        m_entry->field()->setBoundText(text);
    switch (LocationText::kindOf(text)) {
    case LocationText::Kind::link:
        m_open->setText(QStringLiteral("🔗 ") + LocationText::linkHost(text) + QStringLiteral("  ↗"));
        m_open->setAccessibleName(QStringLiteral("Open ") + LocationText::linkHost(text));
        m_open->show();
        break;
    case LocationText::Kind::address:
        m_open->setText(QStringLiteral("Get directions  ↗"));
        m_open->setAccessibleName(QStringLiteral("Get directions"));
        m_open->show();
        break;
    case LocationText::Kind::none:
        m_open->hide();
        break;
    }
}
