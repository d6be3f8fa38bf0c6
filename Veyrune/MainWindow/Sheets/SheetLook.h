#pragma once

#include <QSize>
#include <QString>

// What one kind's creation sheet makes of the frame.
struct SheetLook
{
    enum class Ground { Plain, Card };
    enum class Description { Editor, Line };
    enum class ReturnKey { Creates, Ignored };

    QString header;
    QString placeholder;
    QString createLabel;
    QSize size;
    int descriptionHeight = 100;
    Ground ground = Ground::Plain;
    Description description = Description::Editor;
    // The goal and task sheets take a first thought: Return there adds no item.
    ReturnKey returnKey = ReturnKey::Creates;
    bool scrolls = false;
    // The card sheets' create button is a capsule with its words as a
    // headline; the plain sheets' is a rounded rectangle in the body's words.
    bool capsuleCreate = false;
    // The sheet keeps its size instead of growing with the window.
    bool fixedSize = false;
};
