#include "ScrollPage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr auto PageProperty = "veyruneScrollPage";

// The controls whose value the wheel turns; a scroll bar moves the page itself.
bool turnsWithWheel(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QCalendarWidget*>(&widget);
}

// The control `widget` is part of (itself, or the control round its field or
// grid), when that control lies on a page.
QWidget* controlOnPage(QWidget* widget)
{
    QWidget* control = nullptr;
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (up->property(PageProperty).toBool())
            return control;
        if (!control && turnsWithWheel(*up))
            control = up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

bool hasFocusWithin(const QWidget& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &control || control.isAncestorOf(focused));
}

// A wheel turned over a control gives it (or its field or grid) the focus
// when its policy says so, before anything else sees the wheel; on a page
// it asks for a click or Tab instead.
void keepFocusFromWheel(QWidget& widget)
{
    if (widget.focusPolicy() == Qt::WheelFocus && controlOnPage(&widget))
        widget.setFocusPolicy(Qt::StrongFocus);
}

bool onPage(const QWidget& widget)
{
    for (const QWidget* up = &widget; up; up = up->isWindow() ? nullptr : up->parentWidget())
        if (up->property(PageProperty).toBool())
            return true;
    return false;
}

void keepFocusFromWheelWithin(QWidget& root)
{
    if (!onPage(root))
        return;
    keepFocusFromWheel(root);
    for (QWidget* widget : root.findChildren<QWidget*>())
        keepFocusFromWheel(*widget);
}

// One for the application: a wheel reaches the widget under the pointer
// and then, while ignored, each widget round it in turn, so a wheel over a
// control without the focus is passed on until the page scrolls.
class PageWheel : public QObject
{
public:
    using QObject::QObject;

    static void cover(QAbstractScrollArea& page)
    {
        static QPointer<PageWheel> installed;
        if (!installed) {
            installed = new PageWheel(qApp);
            qApp->installEventFilter(installed);
        }
        page.setProperty(PageProperty, true);
        keepFocusFromWheelWithin(page);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Polish && type != QEvent::ParentChange && type != QEvent::Wheel)
            || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A control made on the page is polished there; one made elsewhere
        // (a card built before it was placed) arrives with its parent.
        if (type == QEvent::Polish) {
            keepFocusFromWheel(*widget);
        } else if (type == QEvent::ParentChange) {
            keepFocusFromWheelWithin(*widget);
        } else if (const QWidget* control = controlOnPage(widget); control && !hasFocusWithin(*control)) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void ScrollPage::dress(QAbstractScrollArea& area, const QString& name, Fill fill)
{
    area.setFrameShape(QFrame::NoFrame);
    area.setAccessibleName(name);
    if (fill == Fill::SeeThrough)
        area.viewport()->setAutoFillBackground(false);
    PageWheel::cover(area);
}

QScrollArea* ScrollPage::wrap(QWidget* content, const QString& name, QWidget* parent, Fill fill)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(content);
    dress(*area, name, fill);
    // Set after handing the content over: the area turns its widget's fill on.
    if (fill == Fill::SeeThrough)
        content->setAutoFillBackground(false);
    return area;
}
