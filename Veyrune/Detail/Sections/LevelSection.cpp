#include "LevelSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/LevelDraft.h"
#include "Veyrune/Theme/State/LevelColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace {

// The level's colour as a dot; white gets an outline so it shows on light cards.
class LevelDot : public QWidget
{
public:
    explicit LevelDot(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(12, 12);
    }
    void setLevel(int level)
    {
        m_level = level;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(LevelColor::of(m_level));
        painter.setPen(m_level == 2 ? QPen(palette().color(QPalette::PlaceholderText), 1) : Qt::NoPen);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    int m_level = 1;
};

} // namespace

LevelSection::LevelSection(const SectionInfo& info, LevelDraft& draft, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_level(new QLabel(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_dot(new LevelDot(this))
{
    m_level->setObjectName(info.key.widgetName(u"LevelText"));
    m_level->setMinimumWidth(90);
    m_slider->setObjectName(info.key.widgetName(u"Slider"));
    m_slider->setAccessibleName(info.title);
    m_slider->setRange(1, 10);
    m_slider->setPageStep(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_level);
    row->addWidget(m_slider, 1);
    row->addWidget(m_dot);
    bodyLayout()->addLayout(row);

    connect(m_slider, &QSlider::sliderMoved, &m_draft, [this](int value) { m_draft.drag(value); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        m_draft.release(m_slider->value());
        Q_EMIT edited();
    });
    // Keys and clicks on the track move by whole levels: each is a release.
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderMove)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_draft.release(m_slider->value());
                Q_EMIT edited();
            },
            Qt::QueuedConnection);
    });
    connect(&m_draft, &LevelDraft::valueChanged, this, &LevelSection::load);
}

void LevelSection::load()
{
    const int level = m_draft.shownLevel();
    m_level->setText(QStringLiteral("Level %1").arg(level));
    if (!m_slider->isSliderDown()) {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(level);
    }
    static_cast<LevelDot*>(m_dot)->setLevel(level);
}
