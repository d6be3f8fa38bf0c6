#include "SectionHeaderWithSort.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/PopoverFrame.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

SectionHeaderWithSort::SectionHeaderWithSort(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_filter(new QToolButton(this))
    , m_sort(new QToolButton(this))
    , m_sortMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("sectionHeader"));
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(TextStyle::font(TextStyle::Size::Title2, QFont::DemiBold, font()));

    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setAutoRaise(true);
    m_filter->setToolTip(QStringLiteral("Filter"));
    m_filter->setAccessibleName(QStringLiteral("Filter"));
    connect(m_filter, &QToolButton::clicked, this,
        [this] { Q_EMIT filterButtonClicked(PopoverFrame::globalRect(*m_filter)); });

    m_sort->setObjectName(QStringLiteral("sortButton"));
    m_sort->setAutoRaise(true);
    m_sort->setToolTip(QStringLiteral("Sort"));
    m_sort->setAccessibleName(QStringLiteral("Sort"));
    m_sort->setPopupMode(QToolButton::InstantPopup);
    m_sort->setMenu(m_sortMenu);
    // The symbol alone says it opens a menu.
    ButtonLook::hideMenuArrow(*m_sort);
    m_sortMenu->setObjectName(QStringLiteral("sortMenu"));
    for (GoalSortMode mode : GoalSortModes::allCases()) {
        QAction* action = m_sortMenu->addAction(GoalSortModes::rawValue(mode));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, mode] { Q_EMIT sortModeChosen(mode); });
    }
    // A pick of the mode in use unchecks it; the menu opens with the mark where the mode is.
    connect(m_sortMenu, &QMenu::aboutToShow, this, &SectionHeaderWithSort::updateIcons);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(m_filter);
    row->addWidget(m_sort);
    updateIcons();
}

void SectionHeaderWithSort::setTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString SectionHeaderWithSort::title() const
{
    return m_title->text();
}

void SectionHeaderWithSort::setSortMode(GoalSortMode mode)
{
    m_mode = mode;
    updateIcons();
}

void SectionHeaderWithSort::setFiltersActive(bool active)
{
    m_filtersActive = active;
    updateIcons();
}

void SectionHeaderWithSort::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        updateIcons();
    QWidget::changeEvent(event);
}

void SectionHeaderWithSort::updateIcons()
{
    QColor secondary = palette().color(QPalette::Text);
    secondary.setAlphaF(0.62);
    m_filter->setIcon(Symbols::tinted(QStringLiteral("slider.horizontal.3"),
        m_filtersActive ? ColorNames::colorFromName(QStringLiteral("blue")) : secondary));
    m_sort->setIcon(Symbols::tinted(QStringLiteral("arrow.up.arrow.down"), secondary));
    // The two symbols stand at the size of third-title words.
    const int symbol = QFontMetrics(TextStyle::font(TextStyle::Size::Title3, font())).height();
    for (QToolButton* button : { m_filter, m_sort })
        button->setIconSize(QSize(symbol, symbol));
    const QList<QAction*> actions = m_sortMenu->actions();
    const QList<GoalSortMode> modes = GoalSortModes::allCases();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const bool current = modes.at(i) == m_mode;
        actions.at(i)->setIcon(Symbols::icon(
            current ? QStringLiteral("checkmark") : QStringLiteral("arrow.up.arrow.down"), palette()));
        actions.at(i)->setChecked(current);
    }
}
