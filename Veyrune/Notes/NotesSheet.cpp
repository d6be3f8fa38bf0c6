#include "NotesSheet.h"

#include "NotesView.h"

#include <QVBoxLayout>

NotesSheet::NotesSheet(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
    QWidget* over, NotesView::Closing closing)
    : QDialog(over)
    , m_notes(new NotesView(env, services, kind, itemId, closing, this))
{
    setObjectName(QStringLiteral("notesSheet"));
    // Titled as its thread: "Event Notes", "Habit Notes"…
    setWindowTitle(m_notes->accessibleName());
    setAccessibleName(m_notes->accessibleName());
    setMinimumWidth(580);
    resize(640, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notes);
    connect(m_notes, &NotesView::closeRequested, this, &QDialog::accept);
}

NotesSheet* NotesSheet::open(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
    QWidget* over, NotesView::Closing closing)
{
    auto* sheet = new NotesSheet(env, services, kind, itemId, over, closing);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    return sheet;
}
