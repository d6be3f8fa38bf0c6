#include "Support/Gallery.h"
#include "Support/SilentServer.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Holidays/HolidayDetailView.h"
#include "Veyrune/Holidays/MotivationalQuotesView.h"
#include "Veyrune/Holidays/State/HolidayGenerator.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Holidays/State/HolidayTexts.h"
#include "Veyrune/Holidays/VeyruneDaysModal.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

EnrichedHoliday holidayNamed(const QString& country, const QString& name)
{
    for (const Holiday& holiday : HolidayGenerator::generateHolidays(country, 2026)) {
        if (holiday.name == name)
            return { holiday, HolidayTexts::description(name), HolidayTexts::history(name), false };
    }
    return {};
}

// A sheet shown inside the gallery's stage, with what it is given kept beside it.
class DetailStage : public QWidget
{
public:
    DetailStage(UiEnvironment& ui, const EnrichedHoliday& holiday)
        : preferences(ui.defaults())
    {
        auto* view = new HolidayDetailView(holiday, preferences, this);
        view->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
    }

    HolidayPreferencesManager preferences;
};

struct NoBrowser : UrlOpener
{
    bool open(const QUrl&) override { return false; }
};

std::unique_ptr<QWidget> modal(SpecialDays::Day day)
{
    static NoBrowser browser;
    auto stage = std::make_unique<QWidget>();
    auto* view = new VeyruneDaysModal(day, browser, stage.get());
    view->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(stage.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return stage;
}

// The quote panel over a server that answers every request with `body` and `status`.
class QuoteStage : public QWidget
{
public:
    // With no body the server never answers, and the panel keeps loading.
    QuoteStage(UiEnvironment& ui, const QByteArray& body, int status)
    {
        auto* panel = new MotivationalQuotesView(ui.env(),
            std::make_unique<QuoteService>(QUrl(server.url() + QStringLiteral("/api/random"))), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        auto* answering = new QTimer(this);
        connect(answering, &QTimer::timeout, this, [this, body, status] {
            if (!body.isEmpty() && server.waitingRequests() > 0)
                server.answerOne(body, status);
        });
        answering->start(20);
    }

    SilentServer server;
};

bool quoteSettled(const QWidget& shown)
{
    const auto* panel = shown.findChild<MotivationalQuotesView*>();
    return panel && !panel->service().isLoading()
        && (panel->service().currentQuote() || panel->service().error());
}

const GalleryRegistration holidayUs { { QStringLiteral("holiday-detail-us"), QSize(460, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<DetailStage>(
            ui, holidayNamed(QStringLiteral("US"), QStringLiteral("Thanksgiving")));
    } } };

const GalleryRegistration holidaySpecial { { QStringLiteral("holiday-detail-special-day"), QSize(460, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<DetailStage>(
            ui, holidayNamed(QStringLiteral("VEYRUNE"), QStringLiteral("Veyrune Days: Day of Reflection")));
    } } };

const GalleryRegistration reflection { { QStringLiteral("veyrune-days-reflection"), QSize(500, 600),
    [](UiEnvironment&) { return modal(SpecialDays::Day::Reflection); } } };

const GalleryRegistration gratitude { { QStringLiteral("veyrune-days-gratitude"), QSize(500, 600),
    [](UiEnvironment&) { return modal(SpecialDays::Day::Gratitude); } } };

const GalleryRegistration quote { { QStringLiteral("quote-panel"), QSize(760, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<QuoteStage>(ui,
            R"([{"q":"We are what we repeatedly do. Excellence, then, is not an act, but a habit.","a":"Will Durant"}])",
            200);
    },
    quoteSettled } };

const GalleryRegistration quoteLoading { { QStringLiteral("quote-panel-loading"), QSize(760, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<QuoteStage>(ui, QByteArray(), 0);
    },
    [](const QWidget& shown) {
        const QWidget* busy = shown.findChild<QWidget*>(QStringLiteral("loadingQuote"));
        return busy && busy->isVisible();
    } } };

const GalleryRegistration quoteError { { QStringLiteral("quote-panel-error"), QSize(760, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<QuoteStage>(ui, "[]", 500); },
    quoteSettled } };

} // namespace
