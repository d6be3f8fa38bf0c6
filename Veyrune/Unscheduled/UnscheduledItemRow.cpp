#include "UnscheduledItemRow.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ChipFlowLayout.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"

#include <QActionGroup>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QList<TimeOfDayType> TimeOfDayOptions { TimeOfDayType::earlyMorning, TimeOfDayType::morning,
    TimeOfDayType::afternoon, TimeOfDayType::evening, TimeOfDayType::night, TimeOfDayType::lateNight };

QString splitText(qint64 count)
{
    return count == 1 ? QStringLiteral("No Split") : QStringLiteral("%1 Blocks").arg(count);
}

QLabel* small(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Caption2);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

// A symbol and a dot of the level's colour: the row's priority and difficulty.
QWidget* indicator(const QString& symbol, const QColor& dot, const QString& name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setAccessibleName(name);
    box->setToolTip(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(
        Symbols::label(symbol, TextStyle::color(TextStyle::Color::Secondary, parent->palette()), 10, box));
    row->addWidget(Symbols::dot(dot, 8, box));
    return box;
}

QColor difficultyColor(qint64 level)
{
    const char* name = level >= 9 ? "purple" : level >= 7 ? "blue" : level >= 4 ? "cyan" : "mint";
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

} // namespace

UnscheduledItemRow::UnscheduledItemRow(
    const UnscheduledItem& item, UnscheduledPanelState& panel, QColor kindColor, QWidget* parent)
    : CardFrame(Surface::raised, parent)
    , m_item(item)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("unscheduledRow"));
    setAccessibleName(item.title());
    setAccessibleDescription(QStringLiteral("Drag onto the calendar to schedule"));
    setCursor(Qt::OpenHandCursor);
    // Glass: a translucent patch inside its edge; without it, the plain raised patch.
    if (panel.usesGlass())
        setSurface(Surface::glass);
    else
        setEdge(Edge::none);
    setRadius(8);
    loadSelection();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_mainLine = makeMainLine(kindColor);
    column->addWidget(m_mainLine);
    column->addWidget(makeEditors());
    showChoices();
}

void UnscheduledItemRow::setItem(const UnscheduledItem& item, QColor kindColor)
{
    m_item = item;
    setAccessibleName(item.title());
    loadSelection();
    QWidget* line = makeMainLine(kindColor);
    delete layout()->replaceWidget(m_mainLine, line);
    m_mainLine->deleteLater();
    m_mainLine = line;
    showChoices();
}

// The stored length when it is one of the choices, else the default; the stored time of day.
void UnscheduledItemRow::loadSelection()
{
    const std::optional<qint64> stored = m_item.durationMinutes();
    m_durationMinutes
        = stored && durationOptions().contains(*stored) ? *stored : m_panel.defaultDurationMinutes();
    m_timeOfDayChoice = m_item.timeOfDay();
}

QWidget* UnscheduledItemRow::makeMainLine(const QColor& kindColor)
{
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const QColor window = QApplication::palette().color(QPalette::Window);
    QColor shown = ReadableColor::against(kindColor, window, 3.0);
    if (m_item.isStep())
        shown = ReadableColor::blend(window, shown, 0.85);
    auto* symbol = Symbols::label(m_item.iconName(), shown, 18, line);
    symbol->setFixedWidth(20);
    symbol->setAccessibleName(m_item.typeLabel());
    row->addWidget(symbol, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QPushButton(m_item.title(), line);
    title->setObjectName(QStringLiteral("rowTitle"));
    title->setAccessibleName(QStringLiteral("Open ") + m_item.title());
    title->setAutoDefault(false);
    ButtonLook::setLink(*title);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TextStyle::setSize(*title, TextStyle::Size::Subheadline);
    connect(title, &QPushButton::clicked, this, [this] { Q_EMIT tapped(m_item); });
    texts->addWidget(title);

    auto* info = new QHBoxLayout;
    info->setSpacing(8);
    QString kind = m_item.typeLabel();
    if (const auto parent = m_item.parentTitle())
        kind += QStringLiteral(" • ") + *parent;
    auto* kindLabel = small(kind, line);
    kindLabel->setObjectName(QStringLiteral("rowKind"));
    info->addWidget(kindLabel);
    if (const auto priority = m_item.priority())
        info->addWidget(indicator(QStringLiteral("flag.fill"), LevelColor::of(*priority),
            QStringLiteral("Priority %1").arg(*priority), line));
    if (const auto difficulty = m_item.difficulty())
        info->addWidget(indicator(QStringLiteral("gauge.high"), difficultyColor(*difficulty),
            QStringLiteral("Difficulty %1").arg(*difficulty), line));
    info->addStretch();
    texts->addLayout(info);
    row->addLayout(texts, 1);

    auto* handle = Symbols::label(QStringLiteral("line.3.horizontal"),
        TextStyle::color(TextStyle::Color::Secondary, palette()), 12, line);
    handle->setToolTip(QStringLiteral("Drag onto the calendar"));
    row->addWidget(handle, 0, Qt::AlignVCenter);
    return line;
}

QToolButton* UnscheduledItemRow::chip(const QString& name)
{
    auto* button = new MenuChip(name, this);
    TextStyle::setSize(*button, TextStyle::Size::Caption);
    return button;
}

QWidget* UnscheduledItemRow::makeEditors()
{
    auto* editors = new QWidget(this);
    auto* flow = new ChipFlowLayout(12, editors);
    const auto control
        = [this, editors, flow](const QString& symbol, const QString& caption, QToolButton* menu) {
              auto* box = new QWidget(editors);
              auto* row = new QHBoxLayout(box);
              row->setContentsMargins(0, 0, 0, 0);
              row->setSpacing(6);
              row->addWidget(
                  Symbols::label(symbol, TextStyle::color(TextStyle::Color::Secondary, palette()), 11, box));
              row->addWidget(small(caption, box));
              row->addWidget(menu);
              menu->setAccessibleName(caption.chopped(1));
              flow->addWidget(box);
          };
    m_duration = chip(QStringLiteral("durationMenu"));
    control(QStringLiteral("clock"), QStringLiteral("Duration:"), m_duration);
    m_timeOfDay = chip(QStringLiteral("timeOfDayMenu"));
    control(QStringLiteral("sun.horizon"), QStringLiteral("Time of Day:"), m_timeOfDay);
    if (m_item.supportsBlocks()) {
        m_blocks = chip(QStringLiteral("blocksMenu"));
        control(QStringLiteral("square.split.2x1"), QStringLiteral("Blocks:"), m_blocks);
    }
    return editors;
}

// The menus show the choices with a check on the current one.
void UnscheduledItemRow::showChoices()
{
    QMenu* durations = m_duration->menu();
    durations->clear();
    for (qint64 minutes : durationOptions()) {
        QAction* entry = durations->addAction(formatDuration(minutes));
        entry->setCheckable(true);
        entry->setChecked(minutes == m_durationMinutes);
        connect(entry, &QAction::triggered, this, [this, minutes] {
            m_durationMinutes = minutes;
            showChoices();
            m_panel.updateDuration(m_item, minutes);
        });
    }
    m_duration->setText(formatDuration(m_durationMinutes));

    QMenu* times = m_timeOfDay->menu();
    times->clear();
    const auto addTime = [this, times](const QString& text, std::optional<TimeOfDayType> value) {
        QAction* entry = times->addAction(text);
        entry->setCheckable(true);
        entry->setChecked(value == m_timeOfDayChoice);
        connect(entry, &QAction::triggered, this, [this, value] {
            m_timeOfDayChoice = value;
            showChoices();
            m_panel.updateTimeOfDay(m_item, value);
        });
    };
    addTime(QStringLiteral("Not Set"), std::nullopt);
    times->addSeparator();
    for (TimeOfDayType value : TimeOfDayOptions)
        addTime(TimeOfDay::label(value), value);
    m_timeOfDay->setText(
        m_timeOfDayChoice ? TimeOfDay::label(*m_timeOfDayChoice) : QStringLiteral("Not Set"));

    if (!m_blocks)
        return;
    QMenu* splits = m_blocks->menu();
    splits->clear();
    for (qint64 count = 1; count <= 5; ++count) {
        QAction* entry = splits->addAction(splitText(count));
        entry->setCheckable(true);
        entry->setChecked(count == m_splitCount);
        connect(entry, &QAction::triggered, this, [this, count] {
            m_splitCount = count;
            showChoices();
        });
    }
    m_blocks->setText(splitText(m_splitCount));
}

DraggableCalendarEvent UnscheduledItemRow::payload() const
{
    return { m_item.typeKey(), m_item.id(), m_item.title(), Clock::now(), false, false, m_durationMinutes,
        m_splitCount >= 2 ? std::optional(m_splitCount) : std::nullopt };
}

QString UnscheduledItemRow::formatDuration(qint64 minutes)
{
    if (minutes <= 59)
        return QStringLiteral("%1m").arg(minutes);
    if (minutes % 60 != 0)
        return QStringLiteral("%1h").arg(double(minutes) / 60.0, 0, 'f', 1);
    return QStringLiteral("%1h").arg(minutes / 60);
}

QList<qint64> UnscheduledItemRow::durationOptions()
{
    return { 15, 30, 45, 60, 90, 120 };
}

void UnscheduledItemRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    CardFrame::mousePressEvent(event);
}

void UnscheduledItemRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return CardFrame::mouseMoveEvent(event);
    auto* drag = new QDrag(this);
    drag->setMimeData(payload().toMimeData());
    drag->setPixmap(grab().scaledToWidth(std::min(width(), 240), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}
