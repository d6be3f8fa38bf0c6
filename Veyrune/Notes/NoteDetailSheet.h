#pragma once

#include <QDialog>

struct ThreadNote;

// A note whole, as a file's card opens it: its text (selectable), the name
// its author gave (none when the note carries no name) and when it was
// written. The round close button or Escape closes it.
class NoteDetailSheet : public QDialog
{
    Q_OBJECT

public:
    explicit NoteDetailSheet(const ThreadNote& note, QWidget* parent = nullptr);
};
