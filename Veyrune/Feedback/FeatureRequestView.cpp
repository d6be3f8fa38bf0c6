#include "FeatureRequestView.h"

#include "FeatureRequestListView.h"
#include "FeedbackFormKit.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Feedback/State/FeatureRequestBoard.h"
#include "Veyrune/Feedback/State/FeatureRequestListModel.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int PageSpacing = 24; // between the introduction, the form and the list
constexpr int FormRoom = 16;
constexpr int FormSpacing = 16;
constexpr qreal FormRadius = 12;
constexpr int ListTopRoom = 8;
constexpr int ListSpacing = 16; // between the heading and the requests

} // namespace

FeatureRequestView::FeatureRequestView(AppEnvironment& env, AdminModeManager& admin, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_board(std::make_unique<FeatureRequestBoard>(env, admin))
{
    setObjectName(QStringLiteral("featureRequests"));
    setAccessibleName(QStringLiteral("Request a Feature"));
    QVBoxLayout* column = FeedbackFormKit::scrollingPage(this,
        QStringLiteral(
            "Have an idea for a new feature? We'd love to hear from you! Describe your feature request "
            "below."));
    QWidget* content = column->parentWidget();
    column->setSpacing(PageSpacing);

    // The form stands on a card of its own, apart from the introduction and the list.
    auto* card = new CardFrame(CardFrame::Surface::raised, content);
    card->setObjectName(QStringLiteral("requestForm"));
    card->setRadius(FormRadius);
    card->setEdge(CardFrame::Edge::none);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(FormRoom, FormRoom, FormRoom, FormRoom);
    form->setSpacing(FormSpacing);
    column->addWidget(card);

    form->addWidget(FeedbackFormKit::captioned(QStringLiteral("Feature Title"),
        FeedbackFormKit::lineInput(env.theme, QStringLiteral("Brief title for your feature idea"),
            QStringLiteral("title"), m_title, card),
        card));
    form->addWidget(&TextCap::hold(*m_title, QLatin1StringView("title")).note());
    QWidget* describe = FeedbackFormKit::captioned(QStringLiteral("Description"),
        FeedbackFormKit::textInput(env.theme, QStringLiteral("description"), 150, m_description, card), card);
    m_description->setAccessibleName(QStringLiteral("Description"));
    auto* hint = new QLabel(
        QStringLiteral("Describe the feature, how it would work, and why it would be useful"), describe);
    TextStyle::setSize(*hint, TextStyle::Size::Caption2);
    // Secondary, not a fainter tertiary: a caption that faint would fall below the contrast rule.
    TextStyle::setColor(*hint, TextStyle::Color::Secondary);
    describe->layout()->addWidget(&TextCap::hold(*m_description, QLatin1StringView("description")).note());
    describe->layout()->addWidget(hint);
    form->addWidget(describe);
    m_outcome = std::make_unique<FeedbackFormKit::Outcome>(QStringLiteral("Submit Feature Request"),
        QStringLiteral("Submitting..."), FeatureRequestBoard::SuccessText,
        ColorNames::colorFromName(QStringLiteral("purple")), form);

    m_listSection = new QWidget(content);
    m_listSection->setObjectName(QStringLiteral("requestedFeatures"));
    auto* listColumn = new QVBoxLayout(m_listSection);
    listColumn->setContentsMargins(0, ListTopRoom, 0, 0);
    listColumn->setSpacing(ListSpacing);
    m_listHeading = new QLabel(QStringLiteral("Requested Features"), m_listSection);
    m_listHeading->setObjectName(QStringLiteral("listHeading"));
    TextStyle::setSize(*m_listHeading, TextStyle::Size::Title2, QFont::Bold);
    listColumn->addWidget(m_listHeading);
    m_cards = new FeatureRequestListModel(*m_board, this);
    m_list = new FeatureRequestListView(*m_cards, env.prompter, m_listSection);
    listColumn->addWidget(m_list);
    column->addWidget(m_listSection);
    column->addStretch();

    FeatureRequestBoard& board = *m_board;
    connect(m_title, &UnstyledTextField::boundTextChanged, &board, &FeatureRequestBoard::setTitle);
    connect(m_description, &UnstyledTextView::boundTextChanged, &board, &FeatureRequestBoard::setDescription);
    connect(m_outcome->button(), &QAbstractButton::clicked, &board, [&board] { board.submit(); });
    connect(&board, &FeatureRequestBoard::formChanged, this, &FeatureRequestView::refreshForm);
    connect(&board, &FeatureRequestBoard::requestsChanged, this, &FeatureRequestView::refreshHeading);
    refreshForm();
    refreshHeading();
}

FeatureRequestView::~FeatureRequestView() = default;

void FeatureRequestView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_board->load();
}

void FeatureRequestView::refreshForm()
{
    const FeatureRequestBoard& board = *m_board;
    m_title->setBoundText(board.title());
    m_description->setBoundText(board.description());
    m_outcome->show(board.canSubmit(), board.isSubmitting(), board.submitError(), board.showSuccess());
}

void FeatureRequestView::refreshHeading()
{
    m_listSection->setVisible(m_cards->rowCount() > 0);
}
