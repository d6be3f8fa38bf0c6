#include "SplitBlockModal.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ModalWidth = 400;
constexpr qreal CornerRadius = 12; // of the options and of Cancel

QString optionName(int count)
{
    return QStringLiteral("%1 Blocks").arg(count);
}

QLabel* centred(const QString& text, TextStyle::Size size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    TextStyle::setSize(*label, size, size == TextStyle::Size::Title2 ? QFont::Bold : QFont::Normal);
    return label;
}

} // namespace

SplitBlockModal::SplitBlockModal(const QString& entityTitle, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("splitBlockModal"));
    setWindowTitle(QStringLiteral("Split into Time Blocks"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
        & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setFixedWidth(ModalWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);

    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(centred(windowTitle(), TextStyle::Size::Title2, this));
    auto* subtitle
        = centred(QStringLiteral("Split \"") + entityTitle + QStringLiteral("\" into multiple blocks"),
            TextStyle::Size::Subheadline, this);
    subtitle->setObjectName(QStringLiteral("splitSubtitle"));
    TextStyle::setColor(*subtitle, TextStyle::Color::Secondary);
    header->addWidget(subtitle);
    column->addLayout(header);
    column->addWidget(Divider::line(this));

    auto* choices = new QVBoxLayout;
    choices->setSpacing(12);
    auto* prompt = new QLabel(QStringLiteral("Choose number of blocks:"), this);
    TextStyle::setSize(*prompt, TextStyle::Size::Headline);
    choices->addWidget(prompt);
    auto* options = new QVBoxLayout;
    options->setSpacing(10);
    for (int count = fewestBlocks; count <= mostBlocks; ++count)
        options->addWidget(makeOption(count));
    choices->addLayout(options);
    column->addLayout(choices);
    column->addWidget(Divider::line(this));

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("splitCancel"));
    cancel->setAutoDefault(false);
    TextStyle::setSize(*cancel, TextStyle::Size::Body, QFont::Medium);
    TextStyle::setColor(*cancel, TextStyle::Color::Secondary);
    // A fainter grey than the options', so the choices stand before it.
    ButtonLook::setCard(*cancel, ButtonLook::Shape::wide);
    ButtonLook::setCardWash(*cancel, 0.05);
    ButtonLook::setCardRadius(*cancel, CornerRadius);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_closing = true;
        reject();
    });
    column->addWidget(cancel);
    optionButton(fewestBlocks)->setFocus();
}

QPushButton* SplitBlockModal::makeOption(int count)
{
    auto* option = new QPushButton(this);
    option->setObjectName(QStringLiteral("splitInto%1").arg(count));
    option->setAccessibleName(optionName(count));
    option->setAutoDefault(false);
    ButtonLook::setCard(*option);
    ButtonLook::setCardWash(*option, 0.1);
    ButtonLook::setCardRadius(*option, CornerRadius);
    ButtonLook::setCardEdge(*option, ColorNames::colorFromName(QStringLiteral("blue")));
    auto* row = new QHBoxLayout(option);
    row->setContentsMargins(14, 10, 14, 10);
    auto* text = new QLabel(optionName(count), option);
    TextStyle::setSize(*text, TextStyle::Size::Body, QFont::Medium);
    auto* symbol = new QLabel(option);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("square.split.2x1"), QSize(18, 18),
        palette().color(QPalette::ButtonText), devicePixelRatioF()));
    for (QLabel* part : { text, symbol })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
    row->addStretch();
    row->addWidget(symbol);
    option->setMinimumHeight(row->sizeHint().height());
    connect(option, &QPushButton::clicked, this, [this, count] {
        m_closing = true;
        Q_EMIT splitChosen(count);
        done(count);
    });
    return option;
}

QPushButton* SplitBlockModal::optionButton(int count) const
{
    return findChild<QPushButton*>(QStringLiteral("splitInto%1").arg(count));
}

void SplitBlockModal::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SplitBlockModal::closeEvent(QCloseEvent* event)
{
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
