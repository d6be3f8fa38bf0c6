#include "ToastLookControls.h"

#include "Veyrune/Theme/State/ThemeColors.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace ToastLookControls {

QComboBox* choicePicker(const QString& name, const QString& accessibleName,
    const QList<std::pair<QString, QString>>& choices, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(name);
    picker->setAccessibleName(accessibleName);
    for (const auto& [value, label] : choices)
        picker->addItem(label, value);
    return picker;
}

void select(QComboBox* picker, const QString& value)
{
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(picker->findData(value));
}

void showColor(QPushButton* button, const QColor& color)
{
    QPixmap pixmap(32, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ThemeColors::shade(0.24), 1));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 19), 4, 4);
    p.end();
    button->setIcon(pixmap);
    button->setText(color.name().toUpper());
    // The button is named for what it colours; the colour it shows is read after the name.
    button->setAccessibleDescription(button->text());
}

} // namespace ToastLookControls
