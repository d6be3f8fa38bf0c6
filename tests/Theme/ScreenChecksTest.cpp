#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"
#include "Support/WordChecks.h"

#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/ShownWords.h"
#include "Veyrune/Theme/State/SchemePalette.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The gallery's checks are only as good as what they catch: an unnamed
// control and text that does not stand out must fail them, the shared pages
// and calendars must pass.
class ScreenChecksTest : public UiTest
{ };

// The measured pairs below are stated against a plain white page.
void paintWhite(QWidget& screen)
{
    QPalette white = screen.palette();
    white.setColor(QPalette::Window, Qt::white);
    screen.setPalette(white);
    screen.setAutoFillBackground(true);
}

TEST_F(ScreenChecksTest, anUnnamedControlIsFoundAndTheSharedPagesAndCalendarsAreNamed)
{
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    auto* glyph = new QPushButton(&screen);
    glyph->setObjectName(QStringLiteral("glyph"));
    column->addWidget(glyph);
    auto* bare = new QScrollArea(&screen);
    bare->setObjectName(QStringLiteral("bare"));
    column->addWidget(bare);
    auto* progress = new QProgressBar(&screen);
    progress->setObjectName(QStringLiteral("progress"));
    column->addWidget(progress);
    column->addWidget(ScrollPage::wrap(new QLabel(QStringLiteral("Body")), QStringLiteral("Page"), &screen));
    column->addWidget(new MonthCalendar(QStringLiteral("Due Date"), &screen));
    auto* date = new QDateEdit(&screen);
    date->setAccessibleName(QStringLiteral("End date"));
    MonthCalendar::popUpFrom(*date);
    column->addWidget(date);
    Ui::show(screen);

    const QStringList unnamed = ScreenChecks::unnamedControls(screen);
    ASSERT_EQ(unnamed.size(), 3) << unnamed.join(u'\n').toStdString();
    EXPECT_TRUE(unnamed[0].contains(u"\"glyph\" (QPushButton)")) << unnamed[0].toStdString();
    EXPECT_TRUE(unnamed[1].contains(u"\"bare\" (QScrollArea)")) << unnamed[1].toStdString();
    EXPECT_TRUE(unnamed[2].contains(u"\"progress\" (QProgressBar)")) << unnamed[2].toStdString();

    glyph->setAccessibleName(QStringLiteral("Filter"));
    bare->setAccessibleName(QStringLiteral("List"));
    progress->setAccessibleName(QStringLiteral("Steps done"));
    EXPECT_EQ(ScreenChecks::unnamedControls(screen), QStringList());
    EXPECT_EQ(date->calendarWidget()->accessibleName(), u"End date") << "the popup speaks its editor's name";
}

TEST_F(ScreenChecksTest, aFieldThatTypesTheTabIsATrap)
{
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    column->addWidget(new QLineEdit(&screen));
    auto* notes = new QPlainTextEdit(&screen);
    notes->setObjectName(QStringLiteral("notes"));
    column->addWidget(notes);
    column->addWidget(new QDateEdit(&screen));
    auto* after = new QPushButton(QStringLiteral("Save"), &screen);
    column->addWidget(after);
    Ui::show(screen);

    const QStringList trapped = ScreenChecks::tabTraps(screen);
    ASSERT_EQ(trapped.size(), 3) << trapped.join(u'\n').toStdString();
    EXPECT_TRUE(trapped[0].startsWith(u"Tab stays in QPlainTextEdit \"notes\""));
    EXPECT_TRUE(trapped[2].startsWith(u"never reached by Tab: QPushButton"));

    notes->setTabChangesFocus(true);
    EXPECT_EQ(ScreenChecks::tabTraps(screen), QStringList()) << "a date editor's sections are no trap";
}

TEST_F(ScreenChecksTest, dateEditorsThatShowSecondsAreNamed)
{
    const struct
    {
        const char* format;
        bool showsSeconds;
    } cases[] = {
        { "M/d/yy h:mm AP", false },
        { "HH:mm", false },
        { "HH:mm:ss", true },
        { "yyyy-MM-dd HH:mm:ss.zzz", true },
        { "h 'hours' mm", false },
    };
    for (const auto& testCase : cases) {
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        auto* editor = new QDateTimeEdit(&screen);
        editor->setAccessibleName(QStringLiteral("New start"));
        editor->setDisplayFormat(QString::fromLatin1(testCase.format));
        column->addWidget(editor);
        Ui::show(screen);
        EXPECT_EQ(ScreenChecks::editorsShowingSeconds(screen).size(), testCase.showsSeconds ? 1 : 0)
            << testCase.format;
    }
}

TEST_F(ScreenChecksTest, textAndTracksAreMeasuredInThePicture)
{
    struct Case
    {
        const char* ink;
        const char* track;
        int failures;
    };
    // On white: #767676 is the lightest grey at 4.5:1, #959595 the lightest edge at 3:1.
    const Case cases[] = {
        { "#767676", "#949494", 0 },
        { "#8a8a8a", "#949494", 1 },
        { "#767676", "#c0c0c0", 1 },
        { "#b0b0b0", "#e0e0e0", 2 },
    };
    const std::unique_ptr<QStyle> stock(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Case& c : cases) {
        QWidget screen;
        paintWhite(screen);
        auto* column = new QVBoxLayout(&screen);
        auto* label = new QLabel(QStringLiteral("Overdue by 2 days"), &screen);
        QPalette ink = label->palette();
        ink.setColor(QPalette::WindowText, QColor(QString::fromLatin1(c.ink)));
        label->setPalette(ink);
        column->addWidget(label);
        // The program's style shades every track itself; the stock style paints what the palette says.
        auto* bar = new QProgressBar(&screen);
        bar->setStyle(stock.get());
        bar->setTextVisible(false);
        bar->setValue(30);
        QPalette track = bar->palette();
        track.setColor(QPalette::Base, QColor(QString::fromLatin1(c.track)));
        track.setColor(QPalette::Window, Qt::white);
        bar->setPalette(track);
        column->addWidget(bar);
        Ui::show(screen);

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures.size(), c.failures)
            << c.ink << " text, " << c.track << " track: " << failures.join(u'\n').toStdString();
    }
}

// A line cut by a scrolling page's edge shows only the feet of its letters,
// which read lighter than they are: the check measures the lines shown whole,
// so a dark caption half scrolled out passes and a light one in view fails.
TEST_F(ScreenChecksTest, wordsCutByAScrollingEdgeAreMeasuredByTheirWholeLines)
{
    QScrollArea screen;
    paintWhite(screen);
    auto* page = new QWidget;
    paintWhite(*page);
    auto* column = new QVBoxLayout(page);
    const auto caption = [&](const QString& words, const char* ink) {
        auto* label = new QLabel(words, page);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(QString::fromLatin1(ink)));
        label->setPalette(palette);
        column->addWidget(label);
        return label;
    };
    caption(QStringLiteral("Start Date"), "#b0b0b0");
    column->addSpacing(40);
    QLabel* cut = caption(QStringLiteral("Time of Day"), "#000000");
    screen.setWidget(page);
    screen.resize(240, 120);
    Ui::show(screen);
    // A card title set in the middle of its row, the edge letting through
    // only the tops of its tallest letters.
    cut->setMinimumHeight(2 * cut->fontMetrics().height());
    QFont bold = cut->font();
    bold.setBold(true);
    cut->setFont(bold);
    column->activate();
    const int lettersTop = cut->y() + (cut->height() - cut->fontMetrics().height()) / 2;
    screen.viewport()->resize(screen.viewport()->width(), lettersTop + 2);
    ASSERT_LT(cut->visibleRegion().boundingRect().height(), cut->height());

    const QStringList failures = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
    ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures.first().contains(u"Start Date")) << failures.first().toStdString();
}

// A button's words sit in the middle of its box: an edge that cuts only the
// room under them leaves their line whole, and it is measured whole, so dark
// words pass and light ones still fail.
TEST_F(ScreenChecksTest, aButtonsLineShownWholeAboveAScrollingEdgeIsMeasuredWhole)
{
    const struct
    {
        const char* ink;
        qsizetype failures;
    } cases[] = {
        { "#000000", 0 },
        { "#b0b0b0", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ink);
        QScrollArea screen;
        paintWhite(screen);
        auto* page = new QWidget;
        paintWhite(*page);
        auto* column = new QVBoxLayout(page);
        auto* button = new QPushButton(QStringLiteral("Test"), page);
        button->setObjectName(QStringLiteral("test"));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, Qt::white);
        palette.setColor(QPalette::ButtonText, QColor(QString::fromLatin1(c.ink)));
        button->setPalette(palette);
        button->setFixedHeight(3 * button->fontMetrics().height());
        column->addWidget(button);
        column->addStretch();
        screen.setWidget(page);
        screen.resize(240, 200);
        Ui::show(screen);
        const int lineBottom = button->y() + (button->height() + button->fontMetrics().height()) / 2;
        screen.viewport()->resize(screen.viewport()->width(), lineBottom + 2);
        ASSERT_LT(button->visibleRegion().boundingRect().height(), button->height());

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures.size(), c.failures) << failures.join(u'\n').toStdString();
    }
}

// A caption in the secondary ink of its page's scheme passes; one whose ink
// was worked out against the other scheme's page, as a switch of scheme
// leaves a caption that missed it, fails in either direction, its see-through
// ink measured as blended on the page.
TEST_F(ScreenChecksTest, aCaptionInkedForTheOtherSchemeFails)
{
    const struct
    {
        ColorScheme page;
        ColorScheme inkedFor;
        bool fails;
    } cases[] = {
        { ColorScheme::Dark, ColorScheme::Dark, false },
        { ColorScheme::Dark, ColorScheme::Light, true },
        { ColorScheme::Light, ColorScheme::Light, false },
        { ColorScheme::Light, ColorScheme::Dark, true },
    };
    const QPalette desktop = QApplication::style()->standardPalette();
    for (const auto& c : cases) {
        const auto named = [](ColorScheme scheme) { return scheme == ColorScheme::Dark ? "dark" : "light"; };
        SCOPED_TRACE(testing::Message() << named(c.page) << " page, inked for " << named(c.inkedFor));
        QWidget screen;
        screen.setPalette(schemePalette(c.page, desktop));
        screen.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&screen);
        auto* caption = new QLabel(QStringLiteral("The glow setting can be turned off any time"), &screen);
        caption->setFont(TextStyle::font(TextStyle::Size::Caption));
        QPalette ink = caption->palette();
        ink.setColor(QPalette::WindowText,
            TextStyle::color(TextStyle::Color::Secondary, schemePalette(c.inkedFor, desktop)));
        caption->setPalette(ink);
        column->addWidget(caption);
        Ui::show(screen);

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        ASSERT_EQ(failures.size(), c.fails ? 1 : 0) << failures.join(u'\n').toStdString();
        if (c.fails) {
            EXPECT_TRUE(failures[0].startsWith(u"text \"The glow setting")) << failures[0].toStdString();
        }
    }
}

// A painted dot, a symbol on a flat button and one on a label are marks: each
// fails below 3:1 against what it sits on, and a shade at the bar passes.
TEST_F(ScreenChecksTest, dotsAndSymbolsAreMeasuredAgainstWhatTheySitOn)
{
    class Dot : public QWidget
    {
    public:
        explicit Dot(QColor colour, QWidget* parent)
            : QWidget(parent)
            , m_colour(colour)
        {
            setFixedSize(10, 10);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_colour);
            painter.drawEllipse(rect());
        }

    private:
        QColor m_colour;
    };
    struct Case
    {
        const char* name;
        const char* ink;
        int failures;
    };
    // On white: #8a8a8a stands out at 3.4:1, yellow at 1.5:1 and a pale grey at 1.8:1.
    const Case cases[] = {
        { "readable grey", "#8a8a8a", 0 },
        { "yellow", "#ffcc00", 3 },
        { "pale grey", "#c0c0c0", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor ink(QString::fromLatin1(c.ink));
        QWidget screen;
        paintWhite(screen);
        auto* column = new QVBoxLayout(&screen);
        column->addWidget(new Dot(ink, &screen));
        auto* flag = new QToolButton(&screen);
        flag->setAutoRaise(true);
        flag->setAccessibleName(QStringLiteral("Flag"));
        flag->setIcon(Symbols::tinted(QStringLiteral("flag.fill"), ink));
        flag->setIconSize(QSize(16, 16));
        column->addWidget(flag);
        auto* symbol = new QLabel(&screen);
        symbol->setPixmap(Symbols::pixmap(QStringLiteral("trophy"), QSize(20, 20), ink, 2.0));
        column->addWidget(symbol);
        Ui::show(screen);

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures.size(), c.failures) << failures.join(u'\n').toStdString();
    }
}

// A field's outline is what shows where to type: each kind of field fails when
// its edge is faint against the page and passes when the edge, or a fill
// that stands out by itself, reaches 3:1.
TEST_F(ScreenChecksTest, fieldEdgesAreMeasuredAgainstThePageRoundThem)
{
    struct Case
    {
        const char* name;
        const char* border;
        const char* fill;
        int failures;
    };
    // On white: #949494 is an edge at 3:1, #c8c8c8 a faint one at 1.7:1, #595959 a fill at 7:1.
    const Case cases[] = {
        { "readable edge", "1px solid #949494", "white", 0 },
        { "faint edge", "1px solid #c8c8c8", "white", 4 },
        { "no edge on a white fill", "none", "white", 4 },
        { "no edge on a dark fill", "none", "#595959", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget screen;
        paintWhite(screen);
        auto* column = new QVBoxLayout(&screen);
        column->setSpacing(12);
        auto* line = new QLineEdit(QStringLiteral("Dentist"), &screen);
        line->setObjectName(QStringLiteral("line"));
        auto* area = new QPlainTextEdit(QStringLiteral("Bring the card"), &screen);
        area->setObjectName(QStringLiteral("area"));
        area->setFixedHeight(60);
        auto* spin = new QSpinBox(&screen);
        spin->setObjectName(QStringLiteral("spin"));
        auto* combo = new QComboBox(&screen);
        combo->setObjectName(QStringLiteral("combo"));
        combo->setEditable(true);
        // Frameless, it is the screen's own patch that shows it, and it is not measured.
        auto* bare = new QLineEdit(QStringLiteral("Untitled"), &screen);
        bare->setFrame(false);
        for (QWidget* field : std::initializer_list<QWidget*> { line, area, spin, combo, bare }) {
            field->setStyleSheet(QStringLiteral("* { border: %1; background: %2; color: black; }")
                                     .arg(QString::fromLatin1(c.border), QString::fromLatin1(c.fill)));
            column->addWidget(field);
        }
        bare->setStyleSheet({});
        Ui::show(screen);

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures.size(), c.failures) << failures.join(u'\n').toStdString();
        for (const QString& failure : failures)
            EXPECT_TRUE(failure.startsWith(u"field edge (")) << failure.toStdString();
    }
}

// A painted row is no widget: what its delegate says it draws (a status
// dot, a button's words) is measured where the list shows it, and so is
// what a widget paints itself.
TEST_F(ScreenChecksTest, marksAndWordsPaintedInAListAreMeasured)
{
    class Row : public PaintedRowDelegate
    {
    public:
        Row(QColor dot, QColor words)
            : m_dot(dot)
            , m_words(words)
        { }

        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
        {
            return { option.rect.width(), 32 };
        }
        QList<Part> parts(const QStyleOptionViewItem& option, const QModelIndex&) const override
        {
            return { Part::text(titleOf(option), QStringLiteral("Walk")) };
        }
        QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex&) const override
        {
            return { PaintedMark::mark(dotOf(option), QStringLiteral("status dot")),
                PaintedMark::text(wordsOf(option), QStringLiteral("Accept")) };
        }
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
        {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_dot);
            painter->drawEllipse(dotOf(option));
            painter->setPen(Qt::black);
            painter->drawText(titleOf(option), Qt::AlignVCenter, QStringLiteral("Walk"));
            painter->setPen(m_words);
            painter->drawText(wordsOf(option), Qt::AlignCenter, QStringLiteral("Accept"));
            painter->restore();
        }

    private:
        static QRect dotOf(const QStyleOptionViewItem& option)
        {
            return QRect(option.rect.left() + 8, option.rect.center().y() - 5, 10, 10);
        }
        static QRect titleOf(const QStyleOptionViewItem& option)
        {
            return QRect(option.rect.left() + 26, option.rect.top(), 80, option.rect.height());
        }
        static QRect wordsOf(const QStyleOptionViewItem& option)
        {
            return QRect(option.rect.left() + 120, option.rect.top(), 80, option.rect.height());
        }

        QColor m_dot;
        QColor m_words;
    };
    // A widget that paints its own marks (a calendar's now dot) says where, as a list's rows do.
    class Marked : public QWidget, public PaintedMarks
    {
    public:
        Marked(QColor dot, QWidget* parent)
            : QWidget(parent)
            , m_dot(dot)
        {
            // Wider than a mark of its own: only what it says it paints is measured.
            setFixedSize(120, 20);
        }
        QList<PaintedMark> paintedMarks() const override
        {
            return { PaintedMark::mark(QRect(15, 5, 10, 10), QStringLiteral("now")) };
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_dot);
            painter.drawEllipse(QRect(15, 5, 10, 10));
        }

    private:
        QColor m_dot;
    };
    struct Case
    {
        const char* name;
        const char* dot;
        const char* words;
        int failures;
    };
    // On white: #8a8a8a stands out at 3.4:1 (a mark's bar, not a text's), #767676 reads at 4.5:1.
    const Case cases[] = {
        { "readable", "#8a8a8a", "#767676", 0 },
        { "faint dots", "#ffcc00", "#767676", 2 },
        { "faint words", "#8a8a8a", "#8a8a8a", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget screen;
        paintWhite(screen);
        auto* column = new QVBoxLayout(&screen);
        auto* list = new PaintedListView(
            new Row(QColor(QString::fromLatin1(c.dot)), QColor(QString::fromLatin1(c.words))), &screen);
        list->setAccessibleName(QStringLiteral("Rows"));
        list->setFrameShape(QFrame::NoFrame);
        list->viewport()->setAutoFillBackground(false);
        QStandardItemModel rows;
        rows.appendRow(new QStandardItem(QStringLiteral("Walk")));
        list->setModel(&rows);
        column->addWidget(list);
        column->addWidget(new Marked(QColor(QString::fromLatin1(c.dot)), &screen));
        screen.resize(260, 80);
        Ui::show(screen);

        const QStringList failures
            = ScreenChecks::lowContrast(screen, Ui::render(screen, 2.0), 2.0, QPoint());
        EXPECT_EQ(failures.size(), c.failures) << failures.join(u'\n').toStdString();
    }
}

// Where a screen shows words: each source the word checks read.
enum class Source {
    label,
    button,
    title,
    spokenName,
    listRow,
    timerDisplay,
    usersOwnButton,
    menuItem,
    toolTip
};

// A screen that shows `text` once, from `source`; a list shows it from `rows`.
void show(QWidget& screen, Source source, const QString& text, QStandardItemModel& rows)
{
    auto* column = new QVBoxLayout(&screen);
    switch (source) {
    case Source::label:
        column->addWidget(new QLabel(text, &screen));
        break;
    case Source::timerDisplay: {
        auto* display = new QLabel(text, &screen);
        ShownWords::markDuration(*display);
        column->addWidget(display);
        break;
    }
    case Source::button:
        column->addWidget(new QPushButton(text, &screen));
        break;
    case Source::menuItem: {
        auto* button = new QToolButton(&screen);
        button->setText(QStringLiteral("Repeat"));
        button->setMenu(new QMenu(button));
        button->menu()->addAction(text);
        column->addWidget(button);
        break;
    }
    case Source::toolTip: {
        auto* button = new QPushButton(QStringLiteral("Share"), &screen);
        button->setToolTip(text);
        column->addWidget(button);
        break;
    }
    case Source::usersOwnButton: {
        auto* tag = new QPushButton(text, &screen);
        ShownWords::markUsersOwn(*tag);
        column->addWidget(tag);
        break;
    }
    case Source::title:
        screen.setWindowTitle(text);
        break;
    case Source::spokenName: {
        auto* field = new QLineEdit(&screen);
        field->setAccessibleName(text);
        column->addWidget(field);
        break;
    }
    case Source::listRow: {
        auto* list = new QListView(&screen);
        list->setAccessibleName(QStringLiteral("Rows"));
        rows.appendRow(new QStandardItem(text));
        list->setModel(&rows);
        column->addWidget(list);
        break;
    }
    }
    Ui::show(screen);
}

struct WordCase
{
    Source source;
    const char* text;
    bool faulty;
};

void expectFound(const std::function<QStringList(QWidget&)>& check, std::initializer_list<WordCase> cases)
{
    for (const WordCase& c : cases) {
        // The rows outlive the list that shows them.
        QStandardItemModel rows;
        QWidget screen;
        show(screen, c.source, QString::fromUtf8(c.text), rows);
        const QStringList failures = check(screen);
        EXPECT_EQ(!failures.isEmpty(), c.faulty) << '"' << c.text << "\" from source " << int(c.source)
                                                 << ": " << failures.join(u'\n').toStdString();
    }
}

TEST_F(ScreenChecksTest, doubledAndSurroundingSpacesAreFound)
{
    expectFound(ScreenChecks::badSpacing,
        {
            { Source::label, "Shared with Sam", false },
            { Source::label, "Shared with  Sam", true },
            { Source::button, "  Add", true },
            { Source::title, "Preferences ", true },
            { Source::spokenName, "Due date", false },
            { Source::spokenName, " Due date", true },
            { Source::listRow, "Walk  the dog", true },
            { Source::toolTip, "Share with  a partner", true },
            { Source::label, "First line\nSecond line", false },
            // Rich text collapses its spaces as it is shown.
            { Source::label, "<b>Due</b>  today", false },
        });
}

TEST_F(ScreenChecksTest, timesOfDayWithSecondsAreFoundButTimerDisplaysAreNot)
{
    expectFound(ScreenChecks::clockTimesWithSeconds,
        {
            { Source::label, "07:25:59", true },
            { Source::label, "Starts 18:00:00", true },
            { Source::listRow, "Meeting, 9:30:00 AM", true },
            { Source::label, "Starts 18:00", false },
            { Source::label, "7:25 AM", false },
            { Source::label, "1:02:03", true },
            { Source::timerDisplay, "1:02:03", false },
            { Source::timerDisplay, "24:59", false },
            { Source::label, "Version 1.2.3", false },
        });
}

TEST_F(ScreenChecksTest, spokenNamesReadAsWords)
{
    expectFound(ScreenChecks::namesThatAreNotWords,
        {
            { Source::spokenName, "Notes", false },
            { Source::spokenName, "notes", true },
            { Source::spokenName, "Title:", true },
            { Source::button, "files", true },
            { Source::button, "3 more", false },
            // A tag as the user typed it.
            { Source::usersOwnButton, "urgent", false },
            // A caption is no control: its colon is only seen, never spoken for a field.
            { Source::label, "Due:", false },
        });
}

TEST_F(ScreenChecksTest, neighbouringButtonsThatSpeakOneNameAreFound)
{
    const auto screenWith = [](QWidget& screen, const QStringList& first, const QStringList& second) {
        auto* column = new QVBoxLayout(&screen);
        for (const QStringList& row : { first, second }) {
            auto* box = new QWidget(&screen);
            auto* line = new QHBoxLayout(box);
            for (const QString& name : row)
                line->addWidget(new QPushButton(name, box));
            column->addWidget(box);
        }
        Ui::show(screen);
    };
    const struct
    {
        QStringList first;
        QStringList second;
        bool faulty;
    } cases[] = {
        { { QStringLiteral("Add"), QStringLiteral("Add") }, {}, true },
        { { QStringLiteral("Add Step"), QStringLiteral("Add Tag") }, {}, false },
        // Each row's own Remove is told apart by its row.
        { { QStringLiteral("Sam"), QStringLiteral("Remove") },
            { QStringLiteral("Ana"), QStringLiteral("Remove") }, false },
    };
    for (const auto& c : cases) {
        QWidget screen;
        screenWith(screen, c.first, c.second);
        const QStringList failures = ScreenChecks::sameNamedNeighbours(screen);
        EXPECT_EQ(!failures.isEmpty(), c.faulty)
            << c.first.join(u',').toStdString() << ": " << failures.join(u'\n').toStdString();
    }

    // Day chips that only toggle: Tuesday and Thursday both shown as "T" must be named apart.
    QWidget days;
    auto* line = new QHBoxLayout(&days);
    line->addWidget(new QCheckBox(QStringLiteral("T"), &days));
    line->addWidget(new QCheckBox(QStringLiteral("T"), &days));
    Ui::show(days);
    EXPECT_EQ(ScreenChecks::sameNamedNeighbours(days).size(), 1);
}

TEST_F(ScreenChecksTest, wordsThatReadWrongAreFound)
{
    expectFound(ScreenChecks::wrongWords,
        {
            { Source::button, "Sign in with Apple (OAuth)", true },
            { Source::button, "Sign in with Apple", false },
            { Source::listRow, "0 day streak", true },
            { Source::listRow, "10 day streak", false },
            { Source::listRow, "No streak", false },
            { Source::label, "To do", true },
            { Source::button, "To Do", false },
            { Source::spokenName, "Not started", true },
            { Source::listRow, "in_progress", true },
            { Source::label, "In Progress", false },
            { Source::label, "3 goals in progress", false },
        });
}

} // namespace
