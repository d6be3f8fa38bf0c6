#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

// Driving real widgets like a user: find them by objectName, click, type and
// press keys with QTest, and look at the pixels they paint.
namespace Ui {

// The descendant of `root` named `objectName` (or root itself); a missing one
// ends the test with the names that do exist.
QWidget* findWidget(const QWidget& root, const QString& objectName);

template <typename T = QWidget>
T* find(const QWidget& root, const QString& objectName)
{
    T* typed = qobject_cast<T*>(findWidget(root, objectName));
    if (!typed)
        throw std::runtime_error(
            "\"" + objectName.toStdString() + "\" is not a " + T::staticMetaObject.className());
    return typed;
}

// Shows a top-level widget on the offscreen screen, laid out and painted.
void show(QWidget& widget);
// Lets queued work and coroutines resumed by the event loop run.
void settle();
// Lets everything started run to its end: worker threads (pictures being
// decoded) and what they hand back to the event loop.
void settleAll();
// Turns the event loop until `done` holds (work on worker threads, a picture
// loading); false when it did not within the time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

void click(const QWidget& root, const QString& objectName);
void click(QWidget& widget, QPoint position);
// Gives the widget the focus and types `text` into it key by key.
void typeInto(const QWidget& root, const QString& objectName, const QString& text);
void pressKey(
    const QWidget& root, const QString& objectName, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Turns the mouse wheel over `position` of `widget` by `notches` (positive:
// away from the user, which scrolls up), as the desktop delivers it: to the
// widget under the pointer, giving the focus on the way where a widget's
// policy takes it from the wheel.
void wheel(QWidget& widget, QPoint position, int notches);

// What the widget paints, at the given device pixel ratio.
QImage render(QWidget& widget, qreal devicePixelRatio = 1.0);
// The colour the widget paints at a point of its own coordinates.
QColor pixel(QWidget& widget, QPoint position);
// Where the first ink the widget paints itself (its words, its symbol; not its
// window's background) stands, in the coordinates of `ancestor`: to see that
// texts line up, whatever padding their widgets keep. -1 when it paints none.
int inkLeft(QWidget& widget, const QWidget& ancestor);

} // namespace Ui
