#include "ColorOpacityPopover.h"

#include "OpacitySlider.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/DialogButton.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Width = 280;
constexpr int DiscSide = 32;

QLabel* heading(const QString& text, TextStyle::Size size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(size));
    return label;
}

} // namespace

ColorOpacityPopover::ColorOpacityPopover(const QString& title, const QColor& color, QWidget* anchor)
    : QDialog(anchor)
    , m_color(color)
    , m_disc(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setAccessibleName(title);
    setFixedWidth(Width);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->addWidget(heading(title, TextStyle::Size::Headline, this), 0, Qt::AlignHCenter);
    m_disc->setFixedSize(DiscSide, DiscSide);
    m_disc->setObjectName(QStringLiteral("popoverColor"));
    if (anchor)
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

ColorOpacityPopover::ColorOpacityPopover(
    Prompter& prompter, const QColor& color, double opacity, QWidget* anchor)
    : ColorOpacityPopover(QStringLiteral("Add Background Color"), color, anchor)
{
    setObjectName(QStringLiteral("addBackgroundColorPopover"));
    m_prompter = &prompter;
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* pick = DialogButton::make(QStringLiteral("Select Color"), QStringLiteral("selectColor"), this);
    auto* well = new QHBoxLayout;
    well->setSpacing(12);
    well->addWidget(m_disc);
    well->addWidget(pick, 1);
    column->addLayout(well);
    connect(pick, &QPushButton::clicked, this, &ColorOpacityPopover::pickColor);

    auto* opacityBlock = new QVBoxLayout;
    opacityBlock->setSpacing(8);
    opacityBlock->addWidget(heading(QStringLiteral("Opacity"), TextStyle::Size::Subheadline, this));
    m_opacity
        = new OpacitySlider(QStringLiteral("newColorOpacity"), QStringLiteral("Opacity"), {}, {}, 0.05, this);
    m_opacity->setValue(opacity);
    opacityBlock->addWidget(m_opacity);
    column->addLayout(opacityBlock);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = DialogButton::make(QStringLiteral("Cancel"), QStringLiteral("cancelColor"), this);
    auto* add = DialogButton::make(QStringLiteral("Add"), QStringLiteral("addColor"), this);
    add->setDefault(true);
    ButtonLook::setFilled(*add);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_opacity, &OpacitySlider::valueChanged, this, [this](double value) {
        showColor();
        Q_EMIT opacityChanged(value);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] {
        Q_EMIT addRequested(m_color, this->opacity());
        accept();
    });
    showColor();
}

ColorOpacityPopover::ColorOpacityPopover(
    const QString& name, const QColor& color, double opacity, QWidget* anchor)
    : ColorOpacityPopover(QStringLiteral("Adjust Opacity"), color, anchor)
{
    setObjectName(QStringLiteral("adjustOpacityPopover"));
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_disc);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* label = heading(name, TextStyle::Size::Subheadline, this);
    label->setObjectName(QStringLiteral("popoverColorName"));
    texts->addWidget(label);
    auto* percent = heading(OpacitySlider::truncatedPercent(opacity), TextStyle::Size::Caption, this);
    percent->setObjectName(QStringLiteral("popoverOpacityPercent"));
    TextStyle::setColor(*percent, TextStyle::Color::Secondary);
    texts->addWidget(percent);
    row->addLayout(texts, 1);
    column->addLayout(row);
    m_opacity = new OpacitySlider(
        QStringLiteral("adjustedOpacity"), name + QStringLiteral(" Opacity"), {}, {}, 0.05, this);
    m_opacity->setValue(opacity);
    m_opacity->setPercentShown(false);
    column->addWidget(m_opacity);
    auto* done = DialogButton::make(QStringLiteral("Done"), QStringLiteral("opacityDone"), this);
    done->setDefault(true);
    ButtonLook::setFilled(*done);
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(m_opacity, &OpacitySlider::valueChanged, this, [this, percent](double value) {
        percent->setText(OpacitySlider::truncatedPercent(value));
        showColor();
        Q_EMIT opacityChanged(value);
    });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    showColor();
}

double ColorOpacityPopover::opacity() const
{
    return m_opacity ? m_opacity->value() : 1.0;
}

void ColorOpacityPopover::showColor()
{
    const qreal ratio = devicePixelRatioF();
    QPixmap disc(QSize(DiscSide, DiscSide) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shown = m_color;
    shown.setAlphaF(float(opacity()));
    // A faint colour keeps an edge that stands out from the window.
    painter.setPen(QPen(ReadableColor::markOn(m_color, palette().color(QPalette::Window)), 2));
    painter.setBrush(shown);
    painter.drawEllipse(QRectF(1, 1, DiscSide - 2, DiscSide - 2));
    painter.end();
    m_disc->setPixmap(disc);
    m_disc->setAccessibleName(m_color.name());
}

void ColorOpacityPopover::pickColor()
{
    [](QPointer<ColorOpacityPopover> self, Prompter& prompter, QColor current) -> QCoro::Task<void> {
        const std::optional<QColor> color
            = co_await prompter.pickColor(self, current, QStringLiteral("Select Color"));
        if (!self || !color)
            co_return;
        self->m_color = *color;
        self->showColor();
        Q_EMIT self->colorPicked(*color);
    }(this, *m_prompter, m_color);
}
