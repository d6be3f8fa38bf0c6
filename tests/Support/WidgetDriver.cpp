#include "WidgetDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace Ui {

QWidget* findWidget(const QWidget& root, const QString& objectName)
{
    if (root.objectName() == objectName)
        return const_cast<QWidget*>(&root);
    if (auto* found = root.findChild<QWidget*>(objectName))
        return found;
    QStringList names;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
            names.append(child->objectName());
    }
    throw std::runtime_error("no widget named \"" + objectName.toStdString()
        + "\"; there are: " + names.join(QStringLiteral(", ")).toStdString());
}

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void settleAll()
{
    // Quiet means: no worker busy and nothing left to deliver, twice in a row.
    int quietRounds = 0;
    QElapsedTimer clock;
    clock.start();
    while (quietRounds < 2 && clock.elapsed() < 5000) {
        const bool workersBusy = QThreadPool::globalInstance()->activeThreadCount() > 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        quietRounds = workersBusy ? 0 : quietRounds + 1;
        if (workersBusy)
            QThread::msleep(2);
    }
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void show(QWidget& widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        throw std::runtime_error("the widget was not shown");
    settle();
}

void wheel(QWidget& widget, QPoint position, int notches)
{
    QWidget* target = widget.childAt(position);
    if (!target)
        target = &widget;
    const QPoint local = target->mapFrom(&widget, position);
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
        QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

void click(const QWidget& root, const QString& objectName)
{
    QWidget* target = findWidget(root, objectName);
    if (!target->isVisible() || !target->isEnabled())
        throw std::runtime_error("\"" + objectName.toStdString() + "\" cannot be clicked: it is "
            + (target->isVisible() ? "disabled" : "hidden"));
    // A widget shown a moment ago may not be laid out yet: a button of no size
    // ignores the click, as it would a click outside it.
    if (!QTest::qWaitFor([target] { return !target->rect().isEmpty(); }, 2000))
        throw std::runtime_error("\"" + objectName.toStdString() + "\" cannot be clicked: it has no size");
    click(*target, target->rect().center());
}

void click(QWidget& widget, QPoint position)
{
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, position);
    settle();
}

void typeInto(const QWidget& root, const QString& objectName, const QString& text)
{
    QWidget* target = findWidget(root, objectName);
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(target, text);
    settle();
}

void pressKey(const QWidget& root, const QString& objectName, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = findWidget(root, objectName);
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, key, modifiers);
    settle();
}

QImage render(QWidget& widget, qreal devicePixelRatio)
{
    QImage image(widget.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

int inkLeft(QWidget& widget, const QWidget& ancestor)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 96)
                return widget.mapTo(&ancestor, QPoint(x, 0)).x();
    return -1;
}

QColor pixel(QWidget& widget, QPoint position)
{
    return render(widget).pixelColor(position);
}

} // namespace Ui
