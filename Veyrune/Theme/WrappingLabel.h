#pragma once

#include <QLabel>

#include <array>

// A label whose words wrap, that remembers the sizes it measured. Qt's label
// measures its words again whenever its hints are thrown away, which a page
// being built and shown does several times over (each font set above it,
// each layout pass at another width); for the same text, font and margins
// the answer does not change.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    // What the measured sizes depend on.
    struct Look
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::TextFormat format = Qt::AutoText;
        bool wrap = true;

        bool operator==(const Look&) const = default;
    };
    Look look() const;
    // Drops what was measured for another look.
    void follow() const;

    mutable Look m_measuredLook;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
    struct Height
    {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Height, 4> m_heights;
    mutable std::size_t m_nextHeight = 0;
};
