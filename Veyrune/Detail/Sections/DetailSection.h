#pragma once

#include "Veyrune/Detail/State/DetailSections.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;

// One card of a detail screen: a header (title and its symbol, with room for
// controls at its end) above the section's own content, on a rounded,
// faintly tinted surface. Every section of every kind's screen derives from
// it and binds to a small state object of Detail/State; its kind's section
// list (DetailSections) gives its key, title and symbol, and DetailPage shows
// and hides the cards by their keys.
//
// The interface every section answers:
// - load(): show what the state holds now (the page calls it when the card
//   is shown and sections call it when their state changes);
// - validate(): what is wrong with what the user entered, shown under the
//   card's content, or nothing;
// - save(): write what waits to be written (delayed edits) now;
// - setEditable(): whether this user may change what it shows;
// - edited(): the user changed something.
class DetailSection : public QWidget
{
    Q_OBJECT

public:
    explicit DetailSection(const SectionInfo& info, QWidget* parent = nullptr);

    const SectionKey& key() const { return m_key; }

    virtual void load() { }
    virtual std::optional<QString> validate() const { return std::nullopt; }
    virtual void save() { }
    // Whether this user may change what the card shows. A card that also
    // offers what reading allows (opening a link) keeps that usable.
    virtual void setEditable(bool editable) { setEnabled(editable); }

    // Shows `message` in the card (an inline error), or hides it.
    void showMessage(const std::optional<QString>& message);

    // Where a screen gives a card its own room: the room between the header,
    // the body's rows and the message (10 and 8 otherwise), and the padding
    // on every edge (12 above and below, 22 at the sides otherwise).
    void setSpacing(int spacing);
    void setPadding(int padding);

Q_SIGNALS:
    void edited();

protected:
    QHBoxLayout* headerLayout() const { return m_header; }
    // The room between the header's symbol and its title (8 unless set).
    void setLabelSpacing(int spacing);
    // Puts `content` on the title's line `gap` to its right, the free room after it.
    void placeBesideTitle(QLayout* content, int gap);
    QVBoxLayout* bodyLayout() const { return m_body; }
    QLabel* titleLabel() const { return m_title; }
    // A card that shows the item itself rather than one of its fields has no title.
    void hideTitle();
    // A thin rule under the header.
    void addHeaderRule();
    // The title's symbol in `color` instead of the text colour.
    void setSymbolColor(const QColor& color);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The title's symbol in the text colour, drawn again when the palette changes.
    void drawSymbol();

    SectionKey m_key;
    QString m_symbol;
    std::optional<QColor> m_symbolColor;
    QLabel* m_symbolLabel = nullptr;
    QHBoxLayout* m_label = nullptr;
    QHBoxLayout* m_header;
    QVBoxLayout* m_body;
    QLabel* m_title;
    QLabel* m_message;
};
