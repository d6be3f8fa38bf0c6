#pragma once

#include <QDialog>

struct ThreadNote;

// A note whole, as a file's card opens it: its text (selectable), its author
// and when it was written. The round close button or Escape closes it.
class NoteDetailSheet : public QDialog
{
    Q_OBJECT

public:
    NoteDetailSheet(const ThreadNote& note, const QString& authorLine, QWidget* parent = nullptr);
};
