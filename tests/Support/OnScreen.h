#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// What an X server shows of a widget, read back from the server (never a
// new rendering), against what a full repaint of the same state shows.
namespace OnScreen {

// The widget's pixels as the server holds them, once the paints the event
// loop had waiting are done.
QImage shown(QWidget& widget);
// The same after the widget was painted again whole, at once.
QImage repainted(QWidget& widget);

// Where two pictures of one size differ: the share of their pixels and the
// rectangle that holds every differing one.
struct Difference
{
    double share = 0;
    QRect spread;
    bool none() const { return spread.isEmpty(); }
};
Difference compare(const QImage& one, const QImage& other);

// Keeps both pictures of a failed comparison for a person to look at; the
// folder it wrote them to.
QString keep(const QImage& shown, const QImage& repainted, const QString& name);

} // namespace OnScreen
