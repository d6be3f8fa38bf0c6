#pragma once

#include <QDialog>
#include <QVBoxLayout>

// A sheet over the calendar's item detail that shows one view (its notes, its
// files, its time tracking) and closes when the view asks, or on Escape.
class ItemDetailSheet : public QDialog
{
public:
    ItemDetailSheet(QWidget* view, QWidget* over, const QString& title)
        : QDialog(over)
    {
        setObjectName(QStringLiteral("itemDetailSheet"));
        setWindowTitle(title);
        setAccessibleName(title);
        setWindowModality(Qt::WindowModal);
        setAttribute(Qt::WA_DeleteOnClose);
        resize(560, 640);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view->setParent(this);
        layout->addWidget(view);
    }

    // Opens `view` in a sheet over `over`, closed by the view's `closing` signal.
    template <typename View, typename Signal>
    static ItemDetailSheet* present(View* view, QWidget* over, const QString& title, Signal closing)
    {
        auto* sheet = new ItemDetailSheet(view, over, title);
        QObject::connect(view, closing, sheet, &QDialog::accept);
        sheet->open();
        return sheet;
    }
};
