#include "LocationSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "FocusEntryRow.h"
#include "LinkRowButton.h"

#include "Veyrune/Detail/State/LocationDraft.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

LocationSection::LocationSection(const SectionInfo& info, LocationDraft& location, ThemeManager& theme,
    UrlOpener& browser, QWidget* parent)
    : DetailSection(info, parent)
    , m_location(location)
    , m_browser(browser)
    , m_entry(new FocusEntryRow(
          theme, QStringLiteral("Add location or URL"), QStringLiteral("locationField"), this))
    , m_open(new LinkRowButton(QStringLiteral("locationOpen"), this))
{
    m_entry->setLook(FocusEntryRow::Look::clearField());
    m_entry->field()->setAccessibleName(QStringLiteral("Location"));
    bodyLayout()->addWidget(m_entry);
    bodyLayout()->addWidget(&TextCap::hold(*m_entry->field(), QLatin1StringView("location")).note());
    bodyLayout()->addWidget(m_open);

    connect(m_entry->field(), &UnstyledTextField::boundTextChanged, this, [this](const QString& text) {
        m_location.edit(text);
        Q_EMIT edited();
    });
    connect(m_open, &QToolButton::clicked, this, [this] {
        if (const std::optional<QUrl> target = m_location.target())
            m_browser.open(*target);
    });
    connect(&m_location, &LocationDraft::changed, this, &LocationSection::load);
    load();
}

void LocationSection::load()
{
    const QString text = m_location.text();
    if (m_entry->field()->text() != text)
        m_entry->field()->setBoundText(text);
    const LocationDraft::Row row = m_location.row();
    m_open->setVisible(row == LocationDraft::Row::link || row == LocationDraft::Row::directions);
    if (row == LocationDraft::Row::link) {
        m_open->setSymbol(QStringLiteral("link"));
        const bool keepsWww = visitDetailRules(key().kind(), [](auto rules) { return rules.linkKeepsWww; });
        const QString host = LocationText::linkHost(
            text, keepsWww ? LocationText::WwwLabel::keep : LocationText::WwwLabel::drop);
        m_open->setText(host);
        m_open->setAccessibleName(QStringLiteral("Open ") + host);
    } else if (row == LocationDraft::Row::directions) {
        m_open->setSymbol(QStringLiteral("location.fill"));
        m_open->setText(QStringLiteral("Get directions from current location"));
        m_open->setAccessibleName(QStringLiteral("Get directions from current location"));
    }
}

void LocationSection::setEditable(bool editable)
{
    m_entry->setEnabled(editable);
}
