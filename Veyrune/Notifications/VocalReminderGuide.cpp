#include "VocalReminderGuide.h"

#include "Veyrune/Platform/Notifications/Speaker.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(const QString& text, QWidget* parent, TextStyle::Size size = TextStyle::Size::Body)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TextStyle::font(size));
    return label;
}

QLabel* secondary(const QString& text, QWidget* parent, TextStyle::Size size = TextStyle::Size::Body)
{
    QLabel* label = textLabel(text, parent, size);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A row of the guide's lists: a bullet that stays at the first line, and the text wrapping beside it.
QWidget* bulletPoint(const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(secondary(QStringLiteral("•"), row), 0, Qt::AlignTop);
    line->addWidget(secondary(text, row), 1);
    return row;
}

// A heading, an optional line under it and its bullet rows.
QWidget* block(const QString& heading, const QString& lead, const QStringList& bullets, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(textLabel(heading, box, TextStyle::Size::Headline));
    if (!lead.isEmpty())
        column->addWidget(secondary(lead, box, TextStyle::Size::Subheadline));
    for (const QString& bullet : bullets)
        column->addWidget(bulletPoint(bullet, box));
    return box;
}

// A caption on a patch of its own hue, in a shade of the hue that reads on it.
QWidget* noteBox(const QString& text, const QString& hue, const QString& name, QWidget* parent)
{
    auto* box = new CardFrame(CardFrame::Surface::tinted, parent);
    box->setObjectName(name);
    box->setHue(SectionLook::named(hue));
    box->setEdge(CardFrame::Edge::none);
    box->setRadius(8);
    box->setWordsInHue(true);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(12, 8, 12, 8);
    inside->addWidget(textLabel(text, box, TextStyle::Size::Caption));
    return box;
}

} // namespace

VocalReminderGuide::VocalReminderGuide(Speaker& speaker, QWidget* parent)
    : QDialog(parent)
    , m_speaker(speaker)
    , m_status(nullptr)
{
    setObjectName(QStringLiteral("vocalReminderGuide"));
    setWindowTitle(QStringLiteral("Install Shortcut"));
    setAccessibleName(QStringLiteral("Install Shortcut"));
    setWindowModality(Qt::WindowModal);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);

    QLabel* title = textLabel(QStringLiteral("Vocal Reminder Shortcut"), content, TextStyle::Size::Title2);
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::Bold);
    column->addWidget(title);
    column->addWidget(secondary(
        QStringLiteral("Veyrune will read your reminders aloud using your computer's voice."), content));
    column->addWidget(block(QStringLiteral("How it works:"), QString(),
        { QStringLiteral("Speaks each reminder as Veyrune delivers it"),
            QStringLiteral("Announces: \"Veyrune reminder, your [item type] starts in [X minutes]\""),
            QStringLiteral("Works for goals, tasks, habits, events, appointments, and reminders"),
            QStringLiteral("Runs in the background without opening apps") },
        content));
    column->addWidget(
        noteBox(QStringLiteral("⚠️ Note: Veyrune speaks through speech-dispatcher, which it cannot "
                               "install by itself. You'll need to install it once."),
            QStringLiteral("orange"), QStringLiteral("guideNote"), content));
    column->addWidget(block(QStringLiteral("Quick Setup (2 minutes):"), QString(),
        { QStringLiteral("1. Open a terminal"),
            QStringLiteral("2. Install speech-dispatcher: sudo apt install speech-dispatcher"),
            QStringLiteral("3. Turn on \"Enable vocal reminders\" in this tab"),
            QStringLiteral("4. Press the button below to hear a sample reminder") },
        content));

    auto* sample = new QPushButton(QStringLiteral("Speak a Sample Reminder"), content);
    sample->setObjectName(QStringLiteral("speakSample"));
    sample->setIcon(Symbols::tinted(QStringLiteral("speaker.wave.2.fill"), ThemeColors::onFill()));
    sample->setMinimumHeight(sample->sizeHint().height() + 12);
    ButtonLook::setFilled(*sample, SectionLook::named(QStringLiteral("blue")));
    column->addWidget(sample);
    m_status = secondary(QString(), content, TextStyle::Size::Footnote);
    m_status->setObjectName(QStringLiteral("speechStatus"));
    m_status->hide();
    column->addWidget(m_status);

    column->addWidget(Divider::line(content));
    column->addWidget(block(QStringLiteral("Alternative: Without speech-dispatcher"),
        QStringLiteral("If you prefer not to install anything, you can:"),
        { QStringLiteral("Turn on audio reminders to hear a sound with each reminder"),
            QStringLiteral("Keep the in-app toast on to see every reminder in Veyrune"),
            QStringLiteral("Or let your desktop's screen reader read notifications aloud") },
        content));
    column->addWidget(noteBox(QStringLiteral("💡 Tip: Once installed, speech-dispatcher speaks every "
                                             "reminder. You only need to set it up once!"),
        QStringLiteral("blue"), QStringLiteral("guideTip"), content));
    column->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* done = buttons->addButton(QStringLiteral("Done"), QDialogButtonBox::RejectRole);
    done->setObjectName(QStringLiteral("guideDone"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(ScrollPage::wrap(content, QStringLiteral("Vocal reminder guide"), this), 1);
    buttons->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(buttons);

    connect(sample, &QPushButton::clicked, this, &VocalReminderGuide::speakSample);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString VocalReminderGuide::sampleText()
{
    return QStringLiteral("Veyrune reminder, your goal Morning run starts in 5 minutes");
}

void VocalReminderGuide::speakSample()
{
    if (!m_speaker.isAvailable())
        m_status->setText(
            QStringLiteral("speech-dispatcher is not installed. Install it as shown above, then try again."));
    else if (m_speaker.speak(sampleText()))
        m_status->setText(QStringLiteral("Speaking a sample reminder…"));
    else
        m_status->setText(
            QStringLiteral("The sample could not be spoken. Check that speech-dispatcher works."));
    m_status->show();
}
