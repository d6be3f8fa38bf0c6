#pragma once

#include <QSize>
#include <QString>

#include <optional>

// What one kind's creation sheet makes of the frame.
struct SheetLook
{
    enum class Ground { Plain, Card };
    enum class Description { Editor, Line };
    enum class Sizing { Fixed, AtMost };
    // A field's fill of its own, the page's ink at these opacities, in place
    // of the theme's dark focus fill.
    struct FieldTint
    {
        qreal rest;
        qreal focused;
    };

    QString header;
    QString placeholder;
    QString createLabel;
    QSize size;
    int descriptionHeight = 100;
    Ground ground = Ground::Plain;
    Description description = Description::Editor;
    bool scrolls = false;
    // The card sheets' create button is a capsule with its words as a
    // headline; the plain sheets' is a rounded rectangle in the body's words.
    bool capsuleCreate = false;
    // The sheet keeps its size, or takes what its content needs up to it;
    // either way it grows past it only for content that does not fit.
    Sizing sizing = Sizing::Fixed;
    // How faint Create is while the title keeps it off.
    qreal disabledOpacity = 0.5;
    std::optional<FieldTint> fieldTint {};
};
