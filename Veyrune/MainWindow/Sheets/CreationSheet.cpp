#include "CreationSheet.h"

#include "KindRows.h"
#include "SheetFamily.h"
#include "SheetRows.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusGlow.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* headline(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    label->setBuddy(buddy);
    return label;
}

bool isReturn(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

CreationSheet::Look CreationSheet::lookOf(ItemKind kind)
{
    return visitFamily(kind, [](auto family) {
        using Family = decltype(family);
        using Sheet = SheetFamily<Family>;
        const QString title = Family::title.toString();
        Look look { QStringLiteral("New ") + title, title + QStringLiteral(" title"),
            QStringLiteral("Create ") + title, Sheet::size };
        look.descriptionHeight = Sheet::descriptionHeight;
        look.ground = Sheet::ground;
        look.description = Sheet::description;
        look.scrolls = Sheet::scrolls;
        look.sizing = Sheet::sizing;
        look.disabledOpacity = Sheet::disabledOpacity;
        look.capsuleCreate = Sheet::capsuleCreate;
        look.fieldTint = Sheet::fieldTint;
        return look;
    });
}

CreationSheet::CreationSheet(MainWindowState& state, ThemeManager& theme, ItemKind kind, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_theme(theme)
    , m_kind(kind)
    , m_look(lookOf(kind))
{
    setObjectName(QStringLiteral("creationSheet"));
    setWindowTitle(m_look.header);
    setAccessibleName(m_look.header);
    setWindowModality(Qt::WindowModal);

    const bool card = m_look.ground == Look::Ground::Card;
    auto* layout = new QVBoxLayout(this);
    if (card)
        layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);
    QWidget* header = buildHeader();
    layout->addWidget(header);
    layout->addWidget(Divider::line(this));

    SheetRows* rows = KindRows::make(kind, m_state.creation(), m_theme);
    QWidget* fields = buildFields(rows);
    if (m_look.scrolls) {
        // The card shows through.
        QScrollArea* scroll = ScrollPage::wrap(
            fields, ItemKinds::title(kind) + QStringLiteral(" details"), this, ScrollPage::Fill::SeeThrough);
        scroll->setObjectName(QStringLiteral("sheetForm"));
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(scroll, 1);
    } else {
        layout->addWidget(fields);
        layout->addStretch(1);
    }

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("saveFailure"));
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    TextStyle::setColor(*m_failure, TextStyle::Color::Error);
    m_failure->hide();
    layout->addWidget(m_failure);

    m_create = new FocusAwareButton(m_look.createLabel, {}, this);
    m_create->setObjectName(QStringLiteral("createButton"));
    m_create->setAccessibleName(m_look.createLabel);
    m_create->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_create->setMinimumHeight(40);
    m_create->setDisabledOpacity(m_look.disabledOpacity);
    if (m_look.capsuleCreate) {
        TextStyle::setSize(*m_create, TextStyle::Size::Headline);
        m_create->setPadding(0, 14);
    } else {
        m_create->setCornerRadius(8);
    }
    connect(m_create, &QAbstractButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_create);

    // Made last, so Tab reaches it after the create button. Escape cancels, as
    // in every dialog on the desktop: a sheet a keyboard user could leave only
    // by tabbing to Cancel would break the platform's promise; Return stays
    // with the fields (keyPressEvent), so no key creates by surprise. The
    // headings' mnemonics (Alt+T, Alt+D) reach their fields for the same users.
    m_cancel = new FocusAwareButton(QStringLiteral("Cancel"), {}, header);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setPadding(16, 8);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    static_cast<QHBoxLayout*>(header->layout())->addWidget(m_cancel);

    if (rows)
        connect(rows, &SheetRows::edited, this, &CreationSheet::refresh);
    restyleButtons();
    refresh();
    keepSize();
    // A dialog here always hands its first field the focus on showing; saying so
    // keeps it there whatever the tab order, so typing starts in the title.
    m_title->setFocus();
}

QWidget* CreationSheet::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(m_look.header, header);
    heading->setObjectName(QStringLiteral("sheetHeading"));
    TextStyle::setSize(*heading, TextStyle::Size::Title2, QFont::Bold);
    row->addWidget(heading);
    row->addStretch(1);
    return header;
}

QWidget* CreationSheet::buildFields(SheetRows* rows)
{
    Creation::Entry& entry = m_state.creation().entry();
    auto* fields = new QWidget(this);
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, m_look.scrolls ? 20 : 0);
    column->setSpacing(16);

    auto* titlePill = new FocusPill(m_theme, std::nullopt, fields);
    m_title = new UnstyledTextField(m_look.placeholder, titlePill);
    m_title->setObjectName(QStringLiteral("newTitle"));
    m_title->setAccessibleName(QStringLiteral("Title"));
    m_title->setBoundText(entry.title);
    titlePill->setPadding(16, 12);
    titlePill->setContent(m_title);
    titlePill->setMinimumHeight(44);
    tint(*titlePill);
    column->addWidget(headline(QStringLiteral("&Title"), m_title, fields));
    column->addWidget(titlePill);
    column->addWidget(&TextCap::hold(*m_title, QLatin1StringView("title")).note());
    FocusGlow::attach(m_theme, titlePill, m_title, 22);
    connect(m_title, &UnstyledTextField::boundTextChanged, this, [this](const QString& text) {
        m_state.creation().entry().title = text;
        refresh();
    });

    auto* descPill = new FocusPill(m_theme, std::nullopt, fields);
    tint(*descPill);
    QWidget* descInput = nullptr;
    if (m_look.description == Look::Description::Line) {
        m_descLine = new UnstyledTextField(QStringLiteral("Optional description"), descPill);
        m_descLine->setBoundText(entry.desc);
        descPill->setPadding(16, 12);
        descPill->setMinimumHeight(44);
        FocusGlow::attach(m_theme, descPill, m_descLine, 22);
        connect(m_descLine, &UnstyledTextField::boundTextChanged, this,
            [this](const QString& text) { m_state.creation().entry().desc = text; });
        descInput = m_descLine;
    } else {
        constexpr int padding = 12;
        descPill->setCornerRadius(12);
        descPill->setPadding(padding, padding);
        m_desc = new UnstyledTextView(QStringLiteral("Optional description"), descPill);
        m_desc->setTabChangesFocus(true);
        // The kind's least height is the box's, its padding included.
        m_desc->setMinimumHeight(m_look.descriptionHeight - 2 * padding);
        m_desc->setBoundText(entry.desc);
        FocusGlow::attach(m_theme, descPill, m_desc, 12);
        connect(m_desc, &UnstyledTextView::boundTextChanged, this,
            [this](const QString& text) { m_state.creation().entry().desc = text; });
        descInput = m_desc;
    }
    descInput->setObjectName(QStringLiteral("newDesc"));
    descInput->setAccessibleName(QStringLiteral("Description"));
    descPill->setContent(descInput);
    const QString descLabel = m_look.description == Look::Description::Line
        ? QStringLiteral("&Description")
        : QStringLiteral("&Description (Optional)");
    QLabel* descHeading = headline(descLabel, descInput, fields);
    // The card sheet's single-line description stands a little apart from the title.
    if (m_descLine)
        descHeading->setContentsMargins(0, 4, 0, 0);
    column->addWidget(descHeading);
    column->addWidget(descPill);
    column->addWidget(m_descLine ? &TextCap::hold(*m_descLine, QLatin1StringView("description")).note()
                                 : &TextCap::hold(*m_desc, QLatin1StringView("description")).note());

    if (rows) {
        rows->setParent(fields);
        column->addWidget(rows);
    }
    return fields;
}

// The plain sheets' fields are clear until the focus comes, the card
// sheets' tinted; either way the fill eases between its looks.
void CreationSheet::tint(FocusPill& pill) const
{
    if (m_look.fieldTint)
        pill.setFocusTint(m_look.fieldTint->rest, m_look.fieldTint->focused);
    else
        pill.setClearAtRest();
    pill.setEasedFill();
}

void CreationSheet::refresh()
{
    m_create->setEnabled(m_state.creation().canSave());
}

void CreationSheet::restyleButtons()
{
    const QPalette& colours = palette();
    FocusAwareButtonStyle create;
    // Blue whatever the desktop's accent, deep enough for its white words.
    create.unfocusedBackground
        = ReadableColor::against(ColorNames::colorFromName(QStringLiteral("blue")), ThemeColors::onFill());
    create.focusedBackground = create.unfocusedBackground.darker(125);
    create.focusedForeground = create.unfocusedForeground = ThemeColors::onFill();
    m_create->setButtonStyle(create);
    FocusAwareButtonStyle cancel;
    cancel.focusedBackground = cancel.unfocusedBackground = ReadableColor::blend(
        colours.color(QPalette::Window), ColorNames::colorFromName(QStringLiteral("gray")), 0.2);
    cancel.focusedForeground = cancel.unfocusedForeground = colours.color(QPalette::WindowText);
    m_cancel->setButtonStyle(cancel);
}

// Sized by the layout's least size where the content needs more than the
// sheet's own (a large font, a failure line), never cut.
void CreationSheet::keepSize()
{
    const QSize size = m_look.size.expandedTo(layout()->minimumSize());
    if (m_look.sizing == Look::Sizing::Fixed) {
        setFixedSize(size);
        return;
    }
    setMaximumSize(size);
    resize(size);
}

bool CreationSheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && m_create)
        keepSize();
    return handled;
}

void CreationSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_create)
        restyleButtons();
}

void CreationSheet::keyPressEvent(QKeyEvent* event)
{
    if (isReturn(*event)) {
        // A sheet creates from its button alone: Return in a field, with
        // Ctrl or without, adds no item.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CreationSheet::paintEvent(QPaintEvent* event)
{
    if (m_look.ground != Look::Ground::Card) {
        QDialog::paintEvent(event);
        return;
    }
    // The card is the window's own ground (its secondary texts are shaded for
    // it) set off by a hairline edge, so a card on a window of its own colour
    // is still told apart from it. It stays opaque whatever "liquidGlassEnabled"
    // holds: the sheet is a window of its own, and see-through it would show
    // the desktop behind it rather than the planner, under texts whose
    // contrast is measured on this ground.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.fillPath(card, palette().color(QPalette::Window));
    QColor edge = ink;
    edge.setAlphaF(0.1f);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(card);
}

void CreationSheet::accept()
{
    if (m_answered || !m_state.creation().canSave())
        return;
    m_answered = true;
    const Result<void> saved = m_state.creation().saveSheet();
    if (!saved) {
        m_answered = false;
        m_failure->setText(saved.error().message);
        m_failure->show();
        return;
    }
    QDialog::accept();
}

void CreationSheet::reject()
{
    if (m_answered)
        return;
    m_answered = true;
    QDialog::reject();
    m_state.creation().cancelSheet();
}
