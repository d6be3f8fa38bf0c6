#pragma once

#include <QList>
#include <QString>
#include <utility>

class QColor;
class QComboBox;
class QPushButton;
class QWidget;

// The controls both toast tabs of the preferences share for a toast's look.
namespace ToastLookControls {

// A picker over (stored value, label) pairs, the stored value as each item's data.
QComboBox* choicePicker(const QString& name, const QString& accessibleName,
    const QList<std::pair<QString, QString>>& choices, QWidget* parent);
// A stored value outside the choices shows as no choice, and stays stored until one is picked.
void select(QComboBox* picker, const QString& value);
// A colour button shows the colour as a swatch and its "#RRGGBB" text.
void showColor(QPushButton* button, const QColor& color);

} // namespace ToastLookControls
