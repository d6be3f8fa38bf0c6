#pragma once

#include "ChipPaint.h"

#include <QToolButton>

#include <optional>

// A chip that shows what is chosen ("1h", "Evening", "week") and opens the
// menu of what it offers: the unchosen chip's pill with a small chevron after
// its words, its menu opened under it inside the screen as every menu of the
// program opens. The chevron points up while what it opened is open. A chip
// that opens a popover of its own instead has no menu and is told when the
// popover opens and closes. An icon, where set, stands before the words. Its
// name on the accessibility bus is the caller's.
class SpringTurn;

class MenuChip : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuChip(const QString& objectName, QWidget* parent = nullptr);

    // The words shown. Where the chip has a name of its own ("Starts"), the
    // words are its description, so a screen reader reads what is chosen
    // ("02 Jan 2027 00:00") with the name.
    void setText(const QString& text);

    bool showsFocusRing() const { return m_keyboardFocus.on() && hasFocus(); }
    // Whether what the chip opened (its menu, or the caller's popover) is showing.
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // The figures of the screens that draw their chips roomier than the
    // program's: the room above and below the words (4 otherwise), the wash
    // of the pill at rest, the chevron in the secondary ink rather than the
    // words', and the room at the pill's sides.
    struct Look
    {
        int paddingV = 4;
        std::optional<double> restWash;
        bool secondaryChevron = false;
        int paddingH = 12;
        // The chevron springs through its half turn rather than flipping at once.
        bool springChevron = false;
    };
    void setLook(const Look& look);
    // The chevron's turn in degrees: 180 while open, 0 while closed, and on
    // the way between while a springing chevron turns.
    qreal chevronTurn() const;
    // The pill the program's detail screens ask of their menu chips: 12 above
    // and below, white (the text colour) at 6 %, the chevron secondary and
    // springing through its turn.
    static Look roomyPill()
    {
        return { .paddingV = 12, .restWash = 0.06, .secondaryChevron = true, .springChevron = true };
    }
    // The program's own figures with the chevron in the secondary ink.
    static Look secondaryChevronLook()
    {
        Look look;
        look.secondaryChevron = true;
        return look;
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the icon and its gap to the words take.
    int symbolWidth() const;

    KeyboardFocus m_keyboardFocus;
    Look m_look;
    bool m_open = false;
    SpringTurn* m_turn = nullptr;
};
