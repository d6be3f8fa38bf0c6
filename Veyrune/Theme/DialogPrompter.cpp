#include "DialogPrompter.h"

#include <QColorDialog>
#include <QCoro/QCoroFuture>
#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPromise>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace {

// QMessageBox keeps an icon's gap and an indent before its words even
// without an icon, so they stood indented against the buttons under them.
// The box builds its layout anew with each text or detail set, so this is
// done once all are.
void dropIconRoom(QMessageBox& box)
{
    if (!box.iconPixmap().isNull())
        return;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The gap's column goes, and the words span the buttons' row from its start.
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (grid->itemAt(i)->spacerItem() && column == 0)
            delete grid->takeAt(i);
    }
    for (const char* name : { "qt_msgbox_label", "qt_msgbox_informativelabel" }) {
        auto* words = box.findChild<QLabel*>(QLatin1String(name));
        const int at = words ? grid->indexOf(words) : -1;
        if (at < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        grid->removeWidget(words);
        grid->addWidget(words, row, 0, rows, grid->columnCount());
        words->setIndent(0);
        words->setContentsMargins(0, 0, 0, 0);
    }
    grid->invalidate();
}

// Opens `dialog` window-modal and answers `whenFinished()` once it closes,
// or `fallback` if it goes away unanswered (its screen closed under it).
template <typename T>
QFuture<T> answerOf(QDialog* dialog, std::function<T()> whenFinished, T fallback)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    auto settle = [promise](T value) {
        if (promise->future().isFinished())
            return;
        promise->addResult(std::move(value));
        promise->finish();
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, settle, whenFinished] {
        settle(whenFinished());
        dialog->deleteLater();
    });
    QObject::connect(dialog, &QObject::destroyed, [settle, fallback] { settle(fallback); });
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->open();
    return promise->future();
}

QMessageBox::ButtonRole boxRole(Prompter::ButtonRole role)
{
    switch (role) {
    case Prompter::ButtonRole::Accept:
        return QMessageBox::AcceptRole;
    case Prompter::ButtonRole::Reject:
        return QMessageBox::RejectRole;
    case Prompter::ButtonRole::Destructive:
        return QMessageBox::DestructiveRole;
    }
    return QMessageBox::AcceptRole;
}

} // namespace

QMessageBox* DialogPrompter::questionBox(
    QWidget* parent, const Question& question, QList<QAbstractButton*>* pressable)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(question.title);
    box->setAccessibleName(question.title);
    box->setTextFormat(Qt::PlainText);
    box->setText(question.text);
    box->setInformativeText(question.detail);
    if (const QIcon icon = QIcon::fromTheme(question.iconName);
        !question.iconName.isEmpty() && !icon.isNull())
        box->setIconPixmap(
            icon.pixmap(box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box)));
    QList<QAbstractButton*> buttons;
    for (const Button& button : question.buttons) {
        QPushButton* added = box->addButton(button.text, boxRole(button.role));
        // A button that deletes or discards is never what Return presses.
        added->setAutoDefault(button.role != ButtonRole::Destructive);
        buttons.append(added);
        if (button.role == ButtonRole::Accept && !box->defaultButton())
            box->setDefaultButton(added);
    }
    const int dismissed = dismissalIndex(question);
    if (dismissed >= 0) {
        auto* dismissing = qobject_cast<QPushButton*>(buttons.value(dismissed));
        box->setEscapeButton(dismissing);
        if (!box->defaultButton() && dismissing)
            box->setDefaultButton(dismissing);
    }
    if (pressable)
        *pressable = buttons;
    dropIconRoom(*box);
    return box;
}

QCoro::Task<int> DialogPrompter::choose(QWidget* parent, Question question)
{
    QList<QAbstractButton*> buttons;
    QMessageBox* box = questionBox(parent, question, &buttons);
    const int dismissed = dismissalIndex(question);
    // Named, not temporaries of the co_await expression: GCC 12 can destroy
    // those twice.
    const std::function<int()> pressedIndex = [box, buttons, dismissed] {
        const qsizetype pressed = buttons.indexOf(box->clickedButton());
        return pressed < 0 ? dismissed : int(pressed);
    };
    const QFuture<int> answer = answerOf(box, pressedIndex, dismissed);
    co_return co_await answer;
}

QCoro::Task<std::optional<QString>> DialogPrompter::pickFile(QWidget* parent, FileRequest request)
{
    auto* dialog = new QFileDialog(parent, request.title, request.directory);
    // Without words of its own the dialog keeps the desktop's title ("Open").
    dialog->setAccessibleName(request.title.isEmpty() ? dialog->windowTitle() : request.title);
    if (request.purpose == FileRequest::Purpose::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(request.suggestedName);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    const std::function<std::optional<QString>()> chosenFile = [dialog]() -> std::optional<QString> {
        if (dialog->result() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        return dialog->selectedFiles().constFirst();
    };
    const QFuture<std::optional<QString>> answer = answerOf(dialog, chosenFile, std::optional<QString>());
    co_return co_await answer;
}

QColorDialog* DialogPrompter::colorSheet(QWidget* parent, const QColor& initial, const QString& title)
{
    auto* dialog = new QColorDialog(initial, parent);
    // The desktop's own picker is drawn in its toolkit's colours, not the
    // program's: light over a dark window. Drawn here, it is a sheet like the others.
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    // No opacity field: every caller keeps red, green and blue alone (a toast's
    // colours are stored as six hex digits, a wash has its own opacity slider),
    // so an opacity offered here would be dropped without a word.
    dialog->setObjectName(QStringLiteral("colorSheet"));
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(title);
    // Qt's own sheet names its fields by their labels' words, colon and all
    // ("Hue:"), and keeps a line break as the words of its screen picker until
    // one is used: a screen reader reads both.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (QWidget* field = label->buddy())
            field->setAccessibleName(QString(label->text()).remove(u'&').remove(u':').trimmed());
        else if (!label->text().isEmpty() && label->text().trimmed().isEmpty())
            label->clear();
    }
    return dialog;
}

QCoro::Task<std::optional<QColor>> DialogPrompter::pickColor(QWidget* parent, QColor initial, QString title)
{
    QColorDialog* dialog = colorSheet(parent, initial, title);
    const std::function<std::optional<QColor>()> chosenColor = [dialog]() -> std::optional<QColor> {
        if (dialog->result() != QDialog::Accepted)
            return std::nullopt;
        return dialog->selectedColor();
    };
    const QFuture<std::optional<QColor>> answer = answerOf(dialog, chosenColor, std::optional<QColor>());
    co_return co_await answer;
}
