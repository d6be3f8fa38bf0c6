#pragma once

#include <QDialog>

class QColor;
class QLineEdit;
class QPushButton;
class ThemeManager;

// Asks how many units of a custom unit were done ("Log pages"). "Log" is
// enabled for a whole number of 1 or more; Return hands over any whole
// number, which the owner checks again. "Log" is filled with the theme's accent.
class UnitAmountSheet : public QDialog
{
    Q_OBJECT

public:
    UnitAmountSheet(const QString& unit, const ThemeManager& theme, QWidget* parent = nullptr);

Q_SIGNALS:
    void amountSubmitted(QString amount);

private:
    UnitAmountSheet(const QString& unit, const QColor& accent, QWidget* parent);
    void update();
    void submit();

    QString m_unit;
    QLineEdit* m_amount;
    QPushButton* m_log;
};
