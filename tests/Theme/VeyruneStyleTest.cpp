#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/PaintedRowDelegate.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

class VeyruneStyleTest : public UiTest
{ };

TEST_F(VeyruneStyleTest, scrollBarsAreThinWithoutArrows)
{
    ASSERT_TRUE(qobject_cast<VeyruneStyle*>(QApplication::style()));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 900);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    EXPECT_EQ(bar.sizeHint().width(), 10);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = 450;
    QStyle* style = bar.style();
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar).isEmpty());
    const QRect handle
        = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(handle.height(), 40) << "a tenth of the track for a tenth of the range";
    EXPECT_NEAR(handle.center().y(), 200, 1) << "half way down at half the range";
}

// Fusion drew unticked boxes black on near-black, progress tracks in the
// page's own shade and field edges barely off the page in the dark scheme; a
// switch of scheme re-shades what is already on screen.
TEST_F(VeyruneStyleTest, boxEdgesAndTracksStandOutInBothSchemesAfterALiveSwitch)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* box = new QCheckBox(QStringLiteral("Remind me early"), &screen);
    column->addWidget(box);
    auto* field = new QLineEdit(QStringLiteral("Dentist"), &screen);
    field->setAccessibleName(QStringLiteral("Title"));
    column->addWidget(field);
    auto* bar = new QProgressBar(&screen);
    bar->setAccessibleName(QStringLiteral("Steps done"));
    bar->setTextVisible(false);
    bar->setValue(30);
    column->addWidget(bar);
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        EXPECT_EQ(ScreenChecks::lowContrast(screen, picture, 2.0, QPoint()), QStringList());

        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect inPicture((box->mapTo(&screen, indicator.topLeft())) * 2, indicator.size() * 2);
        EXPECT_GE(
            ScreenChecks::strongestContrast(picture, inPicture, screen.palette().color(QPalette::Window)),
            3.0)
            << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

// A filled button is its hue deepened under white words, in both schemes and
// whatever hue it is given; a card button is a quiet patch whose edge stands
// out from the page. The picture, not the code, is what is measured.
TEST_F(VeyruneStyleTest, filledAndCardButtonsReadOnBothSchemes)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* create = new QPushButton(QStringLiteral("Create"), &screen);
    ButtonLook::setFilled(*create, QColor(0xFF, 0xCC, 0x00));
    column->addWidget(create);
    // A light button on a dark toast: its words take the toast's colour.
    auto* onToast = new QPushButton(QStringLiteral("Start Break"), &screen);
    ButtonLook::setFilled(*onToast, Qt::white, ButtonLook::Shape::rounded, QColor(0x1E, 0x3A, 0x8A));
    column->addWidget(onToast);
    auto* option = new QPushButton(&screen);
    option->setAccessibleName(QStringLiteral("2 Blocks"));
    option->setMinimumHeight(40);
    ButtonLook::setCard(*option);
    column->addWidget(option);
    auto* worded = new QPushButton(QStringLiteral("Goal"), &screen);
    worded->setMinimumWidth(240);
    ButtonLook::setCard(*worded);
    column->addWidget(worded);
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        const QColor page = screen.palette().color(QPalette::Window);

        const QRect filled(create->geometry().topLeft() * 2, create->size() * 2);
        const QColor fill = picture.pixelColor(filled.left() + 8, filled.center().y());
        EXPECT_EQ(fill.name(), ReadableColor::against(QColor(0xFF, 0xCC, 0x00), Qt::white).name())
            << "the yellow is deepened";
        EXPECT_GE(ScreenChecks::strongestContrast(picture, filled.adjusted(8, 8, -8, -8), fill), 4.5)
            << "the words read on the fill";

        const QRect light(onToast->geometry().topLeft() * 2, onToast->size() * 2);
        EXPECT_EQ(picture.pixelColor(light.left() + 8, light.center().y()).name(), u"#ffffff")
            << "a fill its words already read on is kept";
        EXPECT_GE(ScreenChecks::strongestContrast(picture, light.adjusted(8, 8, -8, -8), Qt::white), 4.5);

        const QRect card(option->geometry().topLeft() * 2, option->size() * 2);
        const QColor inside = picture.pixelColor(card.center());
        EXPECT_NE(inside, page) << "the card is a patch of its own";
        const QRect edge(card.left(), card.center().y(), 3, 1);
        EXPECT_GE(ScreenChecks::strongestContrast(picture, edge, page), 3.0) << "its edge stands out";

        const QRect words(worded->geometry().topLeft() * 2, worded->size() * 2);
        const QColor patch = picture.pixelColor(words.right() - 8, words.center().y());
        const QRect leading = words.adjusted(8, 8, -words.width() / 2, -8);
        const QRect trailing = words.adjusted(words.width() / 2, 8, -8, -8);
        EXPECT_GE(ScreenChecks::strongestContrast(picture, leading, patch), 4.5)
            << "its words start at its leading edge";
        EXPECT_LT(ScreenChecks::strongestContrast(picture, trailing, patch), 1.2) << "and not in its middle";
    }
}

// The outermost columns of the picture's middle band where words stand out
// from `face`, inside a margin of 3 px; (-1, -1) for none.
std::pair<int, int> wordsColumns(const QImage& shown, const QColor& face)
{
    const int margin = int(3 * shown.devicePixelRatio());
    const int middle = shown.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = margin; x < shown.width() - margin; ++x) {
        if (ScreenChecks::strongestContrast(shown, QRect(x, middle - 3, 1, 7), face) >= 2.0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return { first, last };
}

// A label's words keep room to either side however long it is ("Refresh
// Invitations" touched its edge), in the standard and the filled look.
TEST_F(VeyruneStyleTest, aButtonsWordsKeepRoomToEitherSide)
{
    for (const QString& words : { QStringLiteral("Add"), QStringLiteral("Refresh Invitations") }) {
        for (const bool filled : { false, true }) {
            QPushButton button(words);
            if (filled)
                ButtonLook::setFilled(button);
            button.resize(button.sizeHint());
            const QImage shown = Ui::render(button);
            const qreal scale = shown.devicePixelRatio();
            const QColor face = shown.pixelColor(shown.width() / 2, int(5 * scale));
            const auto [first, last] = wordsColumns(shown, face);
            const std::string what = words.toStdString() + (filled ? " filled" : " standard");
            ASSERT_GE(first, 0) << what;
            EXPECT_GE(first / scale, 10.0) << what;
            EXPECT_GE((shown.width() - 1 - last) / scale, 10.0) << what;
        }
    }
}

// A menu button's words start as far in as a button's, in both directions of writing.
TEST_F(VeyruneStyleTest, aMenuButtonsWordsStartWellInsideItsEdge)
{
    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        QComboBox menu;
        menu.setLayoutDirection(direction);
        menu.addItems({ QStringLiteral("Participant"), QStringLiteral("Coach") });
        menu.resize(menu.sizeHint());
        const QImage shown = Ui::render(menu);
        const qreal scale = shown.devicePixelRatio();
        const QColor face = shown.pixelColor(shown.width() / 2, int(4 * scale));
        const QFontMetrics metrics(menu.font());
        const int wordsWidth = int(metrics.horizontalAdvance(menu.currentText()) * scale);
        // Left to right the words come first and the arrow last; right to left the other way round.
        const auto [first, last] = wordsColumns(shown, face);
        ASSERT_GE(first, 0);
        const int wordsEdge = direction == Qt::LeftToRight ? first : shown.width() - 1 - last;
        EXPECT_GE(wordsEdge / scale, 10.0) << (direction == Qt::LeftToRight ? "ltr" : "rtl");
        EXPECT_GT(last - first, wordsWidth / 2);
    }
}

// A menu button at its own size keeps room between its longest words and its arrow.
TEST_F(VeyruneStyleTest, aMenuButtonsWordsKeepRoomBeforeItsArrow)
{
    QComboBox menu;
    menu.addItems({ QStringLiteral("None"), QStringLiteral("No splitting") });
    menu.resize(menu.sizeHint());
    Ui::show(menu);
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.currentText = QStringLiteral("No splitting");
    const QRect words
        = menu.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &menu);
    EXPECT_GE(words.width() - QFontMetrics(menu.font()).horizontalAdvance(option.currentText), 6);
}

// A plain slider is a thin track and a round knob, as the level sliders are,
// not Fusion's grooved bar and square handle; the track reads at 3:1 in both schemes.
TEST_F(VeyruneStyleTest, aSliderIsAThinTrackAndARoundKnob)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        QWidget page;
        page.setAutoFillBackground(true);
        auto* slider = new QSlider(Qt::Horizontal, &page);
        slider->setRange(0, 100);
        slider->setValue(30);
        slider->setGeometry(10, 10, 240, slider->sizeHint().height());
        page.resize(260, slider->height() + 20);
        const QImage shown = Ui::render(page);
        const qreal scale = shown.devicePixelRatio();
        const QColor ground = page.palette().color(QPalette::Window);
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Horizontal;
        option.minimum = 0;
        option.maximum = 100;
        option.sliderPosition = option.sliderValue = 30;
        const QRect handle = slider->style()
                                 ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                                 .translated(slider->pos());
        const auto at = [&](QPoint point) { return shown.pixelColor(point * scale); };
        const std::string what = scheme == ColorScheme::Dark ? "dark" : "light";
        EXPECT_EQ(at(handle.topLeft() + QPoint(1, 1)).rgb(), ground.rgb()) << what << ": the knob is round";
        EXPECT_NE(at(handle.center()).rgb(), ground.rgb()) << what;
        const QPoint emptyTrack(handle.right() + 40, handle.center().y());
        EXPECT_EQ(at(emptyTrack - QPoint(0, 5)).rgb(), ground.rgb()) << what << ": the track is thin";
        EXPECT_GE(ScreenChecks::strongestContrast(shown, QRect(emptyTrack * scale, QSize(1, 1)), ground), 3.0)
            << what << ": the empty track";
    }
}

// A group of settings is framed like a card: round corners and an edge that
// stands out at 3:1, in both schemes (Fusion's square frame was faint).
// A framed panel's outline is as thick on every side and stays visible
// around what fills it, at the screen's pixels and at twice them.
TEST_F(VeyruneStyleTest, aPanelsOutlineIsEvenOnEverySideAroundWhatFillsIt)
{
    QFrame panel;
    panel.setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filling = new QWidget(&panel);
    filling->setAutoFillBackground(true);
    QPalette white = filling->palette();
    white.setColor(QPalette::Window, Qt::white);
    filling->setPalette(white);
    layout->addWidget(filling);
    panel.resize(120, 60);
    Ui::show(panel);
    const QColor page = panel.palette().color(QPalette::Window);
    for (const qreal ratio : { 1.0, 2.0 }) {
        SCOPED_TRACE(ratio);
        const QImage shown = Ui::render(panel, ratio);
        const int w = shown.width();
        const int h = shown.height();
        const int y = h / 2;
        const int x = w / 2;
        // How many device pixels of outline from each edge inwards, before the filling.
        const auto outline = [&](QPoint from, QPoint step) {
            int n = 0;
            for (QPoint at = from; shown.pixelColor(at) != Qt::white && n < 8; at += step)
                n += shown.pixelColor(at) != page ? 1 : 0;
            return n;
        };
        const int thickness = int(ratio);
        EXPECT_EQ(outline({ 0, y }, { 1, 0 }), thickness) << "left";
        EXPECT_EQ(outline({ w - 1, y }, { -1, 0 }), thickness) << "right";
        EXPECT_EQ(outline({ x, 0 }, { 0, 1 }), thickness) << "top";
        EXPECT_EQ(outline({ x, h - 1 }, { 0, -1 }), thickness) << "bottom";
    }
}

TEST_F(VeyruneStyleTest, aGroupFrameIsRoundedAndReadsAt3To1)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        QWidget page;
        page.setAutoFillBackground(true);
        auto* group = new QGroupBox(QStringLiteral("Time & Locale"), &page);
        new QVBoxLayout(group);
        group->layout()->addWidget(new QLineEdit(group));
        group->setGeometry(10, 10, 300, 120);
        page.resize(320, 140);
        const QImage shown = Ui::render(page);
        const qreal scale = shown.devicePixelRatio();
        const QColor ground = page.palette().color(QPalette::Window);
        QStyleOptionGroupBox box;
        box.initFrom(group);
        box.text = group->title();
        box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect drawn = group->style()
                                ->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame, group)
                                .translated(group->pos());
        const std::string what = scheme == ColorScheme::Dark ? "dark" : "light";
        const QRect title = group->style()
                                ->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, group)
                                .translated(group->pos());
        const QRect besideTheTitle(
            (title.right() + 40) * scale, drawn.top() * scale, 1, (title.bottom() + 1 - drawn.top()) * scale);
        EXPECT_LT(ScreenChecks::strongestContrast(shown, besideTheTitle, ground), 1.5)
            << what << ": no line runs through the title's band";
        const QRect acrossTheBottom((drawn.center().x()) * scale, (drawn.bottom() - 3) * scale, 1, 6 * scale);
        EXPECT_GE(ScreenChecks::strongestContrast(shown, acrossTheBottom, ground), 3.0) << what;
        EXPECT_EQ(shown.pixelColor(drawn.bottomRight() * scale).rgb(), ground.rgb())
            << what << ": round corners";
    }
}

// Only the keyboard rings a filled or a card button, outside its patch; a click leaves none.
TEST_F(VeyruneStyleTest, aFilledOrCardButtonIsRingedOnlyFromTheKeyboard)
{
    const struct
    {
        const char* look;
        std::function<void(QPushButton&)> dress;
    } cases[] = {
        { "filled", [](QPushButton& button) { ButtonLook::setFilled(button); } },
        { "card", [](QPushButton& button) { ButtonLook::setCard(button); } },
        { "card capsule",
            [](QPushButton& button) { ButtonLook::setCard(button, ButtonLook::Shape::capsule); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        QWidget screen;
        screen.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&screen);
        auto* before = new QPushButton(QStringLiteral("Clear"), &screen);
        column->addWidget(before);
        auto* create = new QPushButton(QStringLiteral("Create"), &screen);
        c.dress(*create);
        column->addWidget(create);
        Ui::show(screen);
        const auto edge = [&] {
            const QImage picture = Ui::render(screen, 2.0);
            return picture.pixelColor(create->geometry().center().x() * 2, create->geometry().top() * 2 + 2);
        };
        const QColor plain = edge();

        QTest::mouseClick(create, Qt::LeftButton);
        Ui::settle();
        EXPECT_EQ(edge(), plain) << "a click leaves no ring";

        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        Ui::settle();
        ASSERT_TRUE(create->hasFocus());
        EXPECT_NE(edge(), plain) << "Tab rings it";
    }
}

// A card drawn under its controls as the detail pages draw theirs: the controls keep the page's palette.
class Card : public QWidget
{
public:
    using QWidget::QWidget;
    QColor fill;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
};

// A painted row with one button, ringed where the keyboard stands.
class OneButtonRows : public PaintedRowDelegate
{
public:
    static constexpr int Remove = 1;

    QList<Part> parts(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QRect button(option.rect.right() - 90, option.rect.top() + 4, 80, option.rect.height() - 8);
        return { Part::button(Remove, button, QStringLiteral("Remove")) };
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return { 200, 36 }; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        for (const Part& part : parts(option, index))
            paintButtonState(*painter, option, index, part.id, part.rect);
    }
};

struct Ring
{
    int strong = 0; // pixels focus changed that stand out at 3:1
    int aroundIt = 0; // as many as go once round the outline
};

// The pixels of `area`'s outer band (in logical pixels; the pictures at twice that) that changed between
// `before` and `after` and stand out from `ground`.
Ring ringPixels(const QImage& before, const QImage& after, const QRect& area, const QColor& ground)
{
    const QRect outer(area.topLeft() * 2, area.size() * 2);
    const QRect inner = outer.adjusted(8, 8, -8, -8);
    Ring ring { 0, outer.width() + outer.height() };
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y) && after.pixel(x, y) != before.pixel(x, y)
                && ReadableColor::contrast(after.pixelColor(x, y), ground) >= 3.0)
                ++ring.strong;
    return ring;
}

// Where the keyboard stands is shown by a ring that stands out at 3:1 from what
// is round it, on the page and on a card, in both schemes, whatever accent the
// desktop has: a pale one (a light blue on a light page) is deepened. The
// ring is found as what focus changed in the control's outline.
TEST_F(VeyruneStyleTest, theKeyboardFocusRingStandsOutOnThePageAndOnCardsInBothSchemes)
{
    struct Case
    {
        const char* name;
        ColorScheme scheme;
        bool onCard;
        const char* accent; // empty: the desktop's own
    };
    const Case cases[] = {
        { "light page", ColorScheme::Light, false, "" },
        { "light card", ColorScheme::Light, true, "" },
        { "light page, pale accent", ColorScheme::Light, false, "#3daee9" },
        { "light card, pale accent", ColorScheme::Light, true, "#3daee9" },
        { "dark page", ColorScheme::Dark, false, "" },
        { "dark card, deep accent", ColorScheme::Dark, true, "#1d4f91" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiEnvironment::useColorScheme(c.scheme);
        if (*c.accent) {
            QPalette accented = QApplication::palette();
            accented.setColor(QPalette::Highlight, QColor(QString::fromLatin1(c.accent)));
            QApplication::setPalette(accented);
        }
        const QPalette palette = QApplication::palette();
        const QColor ground = c.onCard
            ? ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::Base), 0.82)
            : palette.color(QPalette::Window);
        Card screen;
        screen.fill = ground;
        auto* column = new QVBoxLayout(&screen);
        column->setSpacing(10);
        auto* start = new QPushButton(QStringLiteral("Start"), &screen);
        auto* save = new QPushButton(QStringLiteral("Save"), &screen);
        save->setAutoDefault(false);
        auto* chip = new ToggleChip(QStringLiteral("Mon"), ToggleChip::Shape::pill, &screen);
        auto* name = new QLineEdit(&screen);
        name->setAccessibleName(QStringLiteral("Name"));
        auto* note = new QPlainTextEdit(&screen);
        note->setAccessibleName(QStringLiteral("Note"));
        note->setFixedHeight(60);
        note->setTabChangesFocus(true);
        auto* amount = new QSpinBox(&screen);
        amount->setAccessibleName(QStringLiteral("Amount"));
        auto* choice = new QComboBox(&screen);
        choice->addItem(QStringLiteral("Weekly"));
        choice->setAccessibleName(QStringLiteral("Repeats"));
        auto* tick = new QCheckBox(QStringLiteral("Remind me"), &screen);
        // A capsule a frameless field sits on, drawn by hand, with the theme's dark focus fill off.
        ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
        auto* capsule = new FocusPill(ui.theme(), std::nullopt, &screen);
        auto* invitee = new UnstyledTextField(QStringLiteral("Invitee"), capsule);
        capsule->setContent(invitee);
        QStandardItemModel rows;
        rows.appendRow(new QStandardItem(QStringLiteral("Anja")));
        auto* list = new PaintedListView(new OneButtonRows, &screen);
        list->setModel(&rows);
        list->setAccessibleName(QStringLiteral("Attendees"));
        for (QWidget* control : std::initializer_list<QWidget*> {
                 start, save, chip, name, note, amount, choice, tick, capsule, list })
            column->addWidget(control);
        screen.resize(320, screen.sizeHint().height());
        Ui::show(screen);
        start->setFocus(Qt::TabFocusReason);
        Ui::settle();

        // Tab onto each control in turn; what it changed round the outline (the control's own, or the
        // capsule's it sits in) is its ring.
        const auto tabOnto = [&](QWidget* control, QWidget* outline) {
            const QImage before = Ui::render(screen, 2.0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Ui::settle();
            EXPECT_TRUE(control->hasFocus()) << control->metaObject()->className();
            return ringPixels(before, Ui::render(screen, 2.0),
                QRect(outline->mapTo(&screen, QPoint()), outline->size()), ground);
        };
        for (QWidget* control :
            std::initializer_list<QWidget*> { save, chip, name, note, amount, choice, tick, invitee }) {
            const Ring ring = tabOnto(control, control == invitee ? capsule : control);
            EXPECT_GE(ring.strong, ring.aroundIt) << control->metaObject()->className();
        }
        // The list takes the focus on its row; the arrow key steps onto the row's button.
        tabOnto(list, list);
        const QImage before = Ui::render(screen, 2.0);
        QTest::keyClick(list, Qt::Key_Right);
        Ui::settle();
        const QRect button = list->partRect(rows.index(0, 0), OneButtonRows::Remove)
                                 .translated(list->viewport()->mapTo(&screen, QPoint()));
        const Ring ring = ringPixels(before, Ui::render(screen, 2.0), button, ground);
        EXPECT_GE(ring.strong, ring.aroundIt) << "a painted row's button";
    }
}

// A link is its words alone, from its leading edge and as large as they are,
// so a title lines up with the texts under it; only the keyboard underlines it.
TEST_F(VeyruneStyleTest, aLinkIsItsWordsAloneUnderlinedOnlyFromTheKeyboard)
{
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    auto* before = new QPushButton(QStringLiteral("Sort"), &screen);
    column->addWidget(before);
    auto* title = new QPushButton(QStringLiteral("Write the quarterly report"), &screen);
    ButtonLook::setLink(*title);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(title);
    Ui::show(screen);

    const QSize words = title->fontMetrics().size(Qt::TextShowMnemonic, title->text());
    EXPECT_EQ(title->sizeHint().height(), words.height()) << "no room round its words";
    const QColor page = screen.palette().color(QPalette::Window);
    const auto shown = [&] {
        const QImage picture = Ui::render(screen, 2.0);
        return picture.copy(QRect(title->geometry().topLeft() * 2, title->size() * 2));
    };
    const QImage plain = shown();
    const int ink = words.width() * 2;
    EXPECT_GE(ScreenChecks::strongestContrast(plain, QRect(0, 0, ink, plain.height()), page), 4.5)
        << "its words start at its leading edge";
    EXPECT_EQ(ScreenChecks::strongestContrast(
                  plain, QRect(ink + 8, 0, plain.width() - ink - 8, plain.height()), page),
        1.0)
        << "no patch and no edge beyond them";

    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));
    QTest::mouseMove(&screen, QPoint(2, 2));
    Ui::settle();
    EXPECT_EQ(shown(), plain) << "a click leaves no underline";

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    Ui::settle();
    ASSERT_TRUE(title->hasFocus());
    EXPECT_NE(shown(), plain) << "Tab underlines it";
}

// A bar that stands for nothing yet (a list with no steps) is disabled and
// drawn at 40 % over what lies behind it; painted by the style, it shows in
// every picture of the screen.
TEST_F(VeyruneStyleTest, aDisabledBarIsDrawnAtFortyPercent)
{
    QProgressBar bar;
    bar.setTextVisible(false);
    bar.setRange(0, 1);
    bar.setValue(0);
    bar.resize(180, 6);
    const QColor ground(Qt::white);
    const auto middle = [&] {
        QImage shown(bar.size(), QImage::Format_ARGB32);
        shown.fill(ground);
        bar.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        return shown.pixelColor(90, 3);
    };
    QPalette palette = bar.palette();
    palette.setCurrentColorGroup(QPalette::Active);
    EXPECT_EQ(middle().rgba(), VeyruneStyle::edge(palette, QPalette::Window).rgba())
        << "enabled, the track is whole";
    bar.setEnabled(false);
    palette.setCurrentColorGroup(QPalette::Disabled);
    const QColor track = VeyruneStyle::edge(palette, QPalette::Window);
    const QColor dimmed = middle();
    const auto blend = [&](int part, int behind) { return 0.4 * part + 0.6 * behind; };
    EXPECT_NEAR(dimmed.red(), blend(track.red(), ground.red()), 2);
    EXPECT_NEAR(dimmed.green(), blend(track.green(), ground.green()), 2);
    EXPECT_NEAR(dimmed.blue(), blend(track.blue(), ground.blue()), 2);
}

} // namespace
