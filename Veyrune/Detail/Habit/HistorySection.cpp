#include "HistorySection.h"

#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

void setTextIfChanged(QLabel& label, const QString& text)
{
    if (label.text() != text)
        label.setText(text);
}

// One log's row, kept across store changes: a Log It touches at most one of
// the seven, so rebuilding them all would reshape every text and relayout the
// card for nothing.
class HistoryRow : public QWidget
{
public:
    explicit HistoryRow(QWidget* parent)
        : QWidget(parent)
        , m_mark(new QLabel(this))
        , m_day(new QLabel(this))
        , m_value(SectionLook::secondaryLabel(QString(), this))
        , m_slip(SectionLook::captionLabel(QStringLiteral("Slip"), this))
    {
        setObjectName(QStringLiteral("historyRow"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_mark);
        layout->addWidget(m_day);
        layout->addWidget(m_value);
        layout->addStretch(1);
        SectionLook::setTextColor(*m_slip, SectionLook::named(QStringLiteral("orange")));
        layout->addWidget(m_slip);
    }

    void showLog(const LocalHabitLog& log, const QTimeZone& zone)
    {
        showMark(log.completed());
        QString spoken
            = DateText::format(log.dayStart(zone), DateStyle::medium, TimeStyle::none, QLocale(), zone);
        setTextIfChanged(*m_day, spoken);
        if (const auto value = log.value()) {
            const QString text = QStringLiteral("(%1)").arg(*value);
            setTextIfChanged(*m_value, text);
            spoken += u' ' + text;
        }
        m_value->setVisible(log.value().has_value());
        m_slip->setVisible(log.slipped());
        if (log.slipped())
            spoken += QStringLiteral(", slip");
        const QString name
            = (log.completed() ? QStringLiteral("Done, ") : QStringLiteral("Not done, ")) + spoken;
        if (accessibleName() != name)
            setAccessibleName(name);
    }

private:
    // The pixmap is drawn again only when what it shows changes: the mark,
    // the theme's colour for it or the screen's pixel ratio.
    void showMark(bool completed)
    {
        const QColor color = ReadableColor::mark(
            SectionLook::named(completed ? QStringLiteral("green") : QStringLiteral("gray")), palette());
        const qreal ratio = devicePixelRatioF();
        if (m_drawn && m_completed == completed && m_color == color && m_ratio == ratio)
            return;
        m_mark->setPixmap(Symbols::pixmap(
            completed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle"),
            QSize(16, 16), color, ratio));
        m_drawn = true;
        m_completed = completed;
        m_color = color;
        m_ratio = ratio;
    }

    QLabel* m_mark;
    QLabel* m_day;
    QLabel* m_value;
    QLabel* m_slip;
    bool m_drawn = false;
    bool m_completed = false;
    QColor m_color;
    qreal m_ratio = 0;
};

// Out of the window's tree at once, gone later, as SectionLook::clearRows
// does for a whole list.
void dropRow(QLayout& layout, int index)
{
    QLayoutItem* item = layout.takeAt(index);
    if (QWidget* row = item->widget()) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    delete item;
}

} // namespace

HistorySection::HistorySection(const SectionInfo& info, HabitDetailState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_rows(new QVBoxLayout)
{
    addHeaderRule();
    m_rows->setSpacing(12);
    bodyLayout()->addLayout(m_rows);
    connect(&state, &DetailState::storeChanged, this, &HistorySection::load);
}

void HistorySection::load()
{
    const QList<LocalHabitLog*> logs = m_state.history();
    if (logs.isEmpty()) {
        if (m_showsEmpty)
            return;
        SectionLook::clearRows(*m_rows);
        m_showsEmpty = true;
        auto* empty = SectionLook::captionLabel(QStringLiteral("No logs yet"), this);
        empty->setObjectName(QStringLiteral("historyEmpty"));
        m_rows->addWidget(empty);
        return;
    }
    if (m_showsEmpty) {
        SectionLook::clearRows(*m_rows);
        m_showsEmpty = false;
    }
    while (m_rows->count() > logs.size())
        dropRow(*m_rows, m_rows->count() - 1);
    while (m_rows->count() < logs.size())
        m_rows->addWidget(new HistoryRow(this));
    // Asking for the system zone reads the zone file each time: once for all rows.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (int i = 0; i < logs.size(); ++i)
        static_cast<HistoryRow*>(m_rows->itemAt(i)->widget())->showLog(*logs[i], zone);
}
