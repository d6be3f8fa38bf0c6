#include "StepsSection.h"

#include "FocusEntryRow.h"
#include "Popover.h"
#include "StepListView.h"

#include "Veyrune/Detail/State/StepListModel.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/StepDueDateEditor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QDateTime startOfDueDay(const QDateTime& due)
{
    return LocalCalendar::startOfDay(due.toLocalTime().date());
}

} // namespace

StepsSection::StepsSection(
    const SectionInfo& info, StepListState& steps, ThemeManager& theme, Prompter& prompter, QWidget* parent)
    : DetailSection(info, parent)
    , m_steps(steps)
    , m_theme(theme)
    , m_prompter(prompter)
    , m_progress(new QProgressBar(this))
    , m_progressText(SectionLook::captionLabel(QString(), this))
    , m_sort(SectionLook::iconButton(
          DetailIcons::Name::sort, QStringLiteral("Order of the steps"), QStringLiteral("stepSort"), this))
    , m_model(new StepListModel(steps, this))
    , m_listDivider(Divider::line(this))
    , m_list(new StepListView(this))
    , m_addDivider(Divider::line(this))
    , m_newStep(new FocusEntryRow(theme, QStringLiteral("New step…"), QStringLiteral("newStepTitle"), this))
    , m_dateChip(new MenuChip(QStringLiteral("newStepDate"), m_newStep))
    , m_add(m_newStep->makeButton(QStringLiteral("Add Step"), QStringLiteral("addStep")))
    , m_restrictRow(new QWidget(this))
    , m_restrict(new ToggleSwitch(m_restrictRow))
    , m_restrictLock(
          Symbols::label(QStringLiteral("lock.fill"), DetailIcons::secondaryInk(), 12, m_restrictRow))
    , m_restrictNote(SectionLook::captionLabel(
          QStringLiteral("Only contributors can see and edit this checklist"), this))
    , m_lockedNotice(SectionLook::captionLabel(
          QStringLiteral("This checklist is restricted to contributors only"), this))
    , m_lockedMark(
          Symbols::label(QStringLiteral("lock.fill"), SectionLook::named(QStringLiteral("orange")), 16, this))
{
    m_sort->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_sort);
    auto* sortMenu = new QMenu(m_sort);
    sortMenu->addAction(
        QStringLiteral("Due date"), this, [this] { m_steps.setSort(StepListState::Sort::dueDate); });
    sortMenu->addAction(
        QStringLiteral("Manual"), this, [this] { m_steps.setSort(StepListState::Sort::manual); });
    m_sort->setMenu(sortMenu);
    // The order's symbol sits on a faint round plate of its own.
    m_sort->setFixedSize(32, 32);
    m_sort->installEventFilter(this);

    // The contributors-only switch and its note stand under the title, before the progress.
    bodyLayout()->addWidget(m_restrictRow);
    bodyLayout()->addWidget(m_restrictNote);
    auto* progressRow = new QHBoxLayout;
    progressRow->setSpacing(12);
    m_progress->setObjectName(QStringLiteral("stepsProgress"));
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Steps done"));
    m_progress->setMaximumWidth(180);
    m_progress->setFixedHeight(6);
    m_progressText->setObjectName(QStringLiteral("stepsProgressText"));
    progressRow->addWidget(m_progress);
    progressRow->addWidget(m_progressText);
    progressRow->addStretch(1);
    progressRow->addWidget(m_sort);
    bodyLayout()->addLayout(progressRow);
    // The rows lie between faint lines, the progress above and the new step below.
    bodyLayout()->addWidget(m_listDivider);
    m_list->setObjectName(QStringLiteral("stepList"));
    m_list->setAccessibleName(QStringLiteral("Steps"));
    m_list->setModel(m_model);
    bodyLayout()->addWidget(m_list);

    // The chip opens the date's popover, not a menu.
    m_dateChip->setMenu(nullptr);
    m_dateChip->setAccessibleName(QStringLiteral("Due date of the new step"));
    m_dateChip->setIcon(Symbols::tinted(QStringLiteral("calendar"), palette().color(QPalette::WindowText)));
    m_dateChip->setIconSize(QSize(14, 14));
    // Its day in the smallest caption, 8 above and below and 10 at the sides, on a faint pill.
    TextStyle::setSize(*m_dateChip, TextStyle::Size::Caption2);
    m_dateChip->setLook({ 8, 0.06, true, 10 });
    // The new step's field on the page's own ground, its words 16 in.
    m_newStep->setLook(FocusEntryRow::Look::clearField(16));
    m_newStep->addTrailing(m_dateChip);
    m_newStep->addTrailing(Divider::upright(m_newStep, 22));
    m_newStep->addTrailing(m_add);
    bodyLayout()->addWidget(m_addDivider);
    bodyLayout()->addWidget(m_newStep);
    bodyLayout()->addWidget(&TextCap::hold(*m_newStep->field(), QLatin1StringView("title")).note());

    auto* restrictLayout = new QHBoxLayout(m_restrictRow);
    restrictLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* restrictLabel
        = SectionLook::secondaryLabel(QStringLiteral("List is for Contributors only"), m_restrictRow);
    SectionLook::makeCaption(*restrictLabel);
    restrictLayout->addWidget(restrictLabel);
    restrictLayout->addWidget(m_restrict);
    restrictLayout->addWidget(m_restrictLock);
    restrictLayout->addStretch(1);
    m_restrict->setObjectName(QStringLiteral("stepsContributorsOnly"));
    m_restrict->setAccessibleName(restrictLabel->text());
    m_restrictRow->hide();
    m_restrictLock->setObjectName(QStringLiteral("stepsRestrictionLocked"));
    m_restrictLock->setAccessibleName(QStringLiteral("Only the owner changes this"));
    m_restrictLock->setToolTip(m_restrictLock->accessibleName());
    m_restrictNote->setObjectName(QStringLiteral("stepsRestrictionNote"));
    m_restrictNote->setFont(TextStyle::slanted(TextStyle::Size::Caption2, m_restrictNote->font()));
    m_restrictNote->hide();
    m_lockedMark->setObjectName(QStringLiteral("stepsLockedMark"));
    m_lockedMark->setAccessibleName(QStringLiteral("Restricted"));
    m_lockedMark->hide();
    headerLayout()->addWidget(m_lockedMark);
    m_lockedNotice->setObjectName(QStringLiteral("stepsLocked"));
    m_lockedNotice->hide();
    bodyLayout()->addWidget(m_lockedNotice);
    connect(m_restrict, &QAbstractButton::toggled, this, [this](bool only) {
        if (m_steps.restrict)
            m_steps.restrict(only);
        Q_EMIT edited();
    });

    connect(m_newStep->field(), &UnstyledTextField::boundTextChanged, &m_steps, &StepListState::setNewTitle);
    connect(m_add, &QAbstractButton::clicked, this, [this] {
        m_steps.addStep();
        Q_EMIT edited();
    });
    connect(m_dateChip, &QToolButton::clicked, this, [this] {
        m_steps.toggleNewStepDate();
        openEditor(m_newDateEditor, m_dateChip, m_dateChip->rect());
    });

    // The step's editor works on its own date; Save and Clear write the step.
    m_dueEditor = { QStringLiteral("Due Date"), QStringLiteral("stepDueDateEditor"),
        StepDueDateEditor::Buttons::clearCancelSave, [this]() -> DateDraft& { return m_steps.editorDate(); },
        [this] { m_steps.saveDueDate(); }, [this] { m_steps.clearDueDate(); },
        [this] {
            if (m_steps.editingStep())
                m_steps.cancelDueDate();
        } };
    // The new step's editor: Apply keeps the date for the next step, Clear removes it.
    m_newDateEditor = { QStringLiteral("New step's due date"), QStringLiteral("newStepDateEditor"),
        StepDueDateEditor::Buttons::clearApply, [this]() -> DateDraft& { return m_steps.newStepDate(); },
        [this] { m_steps.applyNewStepDate(); }, [this] { m_steps.clearNewStepDate(); },
        [this] {
            if (m_steps.isNewStepDateOpen())
                m_steps.toggleNewStepDate();
        } };

    connect(m_list, &StepListView::moveRequested, this, [this](int from, int to) {
        m_steps.move({ from }, to);
        Q_EMIT edited();
    });
    connect(m_list, &StepListView::partActivated, this,
        [this](const QModelIndex& index, int part, const QRect& area) {
            activate(index.row(), StepRowDelegate::Part(part), area);
        });
    connect(m_list, &StepListView::menuRequested, this,
        [this](const QModelIndex& index, const QPoint& at) { showMenu(index.row(), at); });
    connect(&m_steps, &StepListState::changed, this, &StepsSection::load);
    connect(&m_theme, &ThemeManager::themeChanged, this, &StepsSection::load);
}

void StepsSection::setReadOnly(const QString& caption)
{
    // The rows lose their date and delete buttons; no step is added here, so
    // no due date is picked for one.
    m_steps.showOnly();
    m_list->setEnabled(false);
    m_newStep->setEnabled(false);
    m_dateChip->hide();
    if (!m_readOnlyNote) {
        m_readOnlyNote = SectionLook::captionLabel(caption, this);
        m_readOnlyNote->setObjectName(QStringLiteral("stepsManagedNote"));
        m_readOnlyNote->setWordWrap(true);
        bodyLayout()->addWidget(m_readOnlyNote);
    }
    m_readOnlyNote->setText(caption);
}

void StepsSection::activate(int row, StepRowDelegate::Part part, const QRect& area)
{
    // A deleted step offers only its restoration, on the remove button.
    if (m_model->step(row).isDeleted()) {
        if (part == StepRowDelegate::Part::remove) {
            m_steps.restore(m_model->step(row));
            Q_EMIT edited();
        }
        return;
    }
    switch (part) {
    case StepRowDelegate::Part::tick: {
        const bool completed = m_model->step(row).completed();
        m_model->setData(m_model->index(row), completed ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        Q_EMIT edited();
        break;
    }
    case StepRowDelegate::Part::dueDate:
        m_steps.openDueDateEditor(m_model->step(row));
        openEditor(m_dueEditor, m_list->viewport(), area);
        break;
    case StepRowDelegate::Part::remove:
        askToDelete(m_model->step(row));
        break;
    case StepRowDelegate::Part::none:
        break;
    }
}

void StepsSection::showMenu(int row, const QPoint& at)
{
    if (!m_steps.canEdit())
        return;
    const StepRef step = m_model->step(row);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (step.isDeleted()) {
        menu->addAction(Symbols::tinted(QStringLiteral("arrow.uturn.backward.circle"),
                            palette().color(QPalette::WindowText)),
            QStringLiteral("Restore Step"), this, [this, step] { m_steps.restore(step); });
        menu->popup(at);
        return;
    }
    menu->addAction(step.completed() ? QStringLiteral("Mark Incomplete") : QStringLiteral("Mark Complete"),
        this, [this, step] { m_steps.toggleCompleted(step); });
    menu->addSeparator();
    // Qt's menus give an entry no destructive ink of its own; the deletion asks first.
    menu->addAction(QStringLiteral("Delete Step"), this, [this, step] { askToDelete(step); });
    menu->popup(at);
}

void StepsSection::askToDelete(const StepRef& step)
{
    m_steps.requestDeletion(step);
    QPointer<StepsSection> self(this);
    [](QPointer<StepsSection> self, QString title) -> QCoro::Task<void> {
        const bool confirmed = co_await self->m_prompter.confirm(self, QStringLiteral("Delete Step"),
            QStringLiteral("Are you sure you want to delete '%1'?").arg(title), QStringLiteral("Delete"),
            Prompter::ButtonRole::Destructive);
        if (!self)
            co_return;
        if (confirmed)
            self->m_steps.confirmDeletion();
        else
            self->m_steps.cancelDeletion();
    }(self, step.title());
}

// A date editor's popover and calendar are made when first opened: a screen
// is opened far more often than a step is dated.
void StepsSection::openEditor(DateEditor& editor, QWidget* anchor, const QRect& area)
{
    if (!editor.popover) {
        editor.popover = new Popover(editor.title, this);
        // The editor's own padding is all the room round it.
        editor.popover->content()->setContentsMargins({});
        editor.editor = new StepDueDateEditor(QLocale().name(), editor.buttons, editor.popover);
        editor.editor->setObjectName(editor.objectName);
        editor.editor->followAccent(m_theme);
        editor.popover->content()->addWidget(editor.editor);
        StepDueDateEditor* made = editor.editor;
        Popover* popover = editor.popover;
        const auto draft = editor.draft;
        connect(made, &StepDueDateEditor::tempDueDateChanged, this,
            [draft](const QDateTime& date) { draft().set(date); });
        connect(made, &StepDueDateEditor::todayClicked, this, [draft, made] {
            StepListState::pickToday(draft());
            made->setTempDueDate(*draft().value());
        });
        connect(made, &StepDueDateEditor::tomorrowClicked, this, [draft, made] {
            StepListState::pickTomorrow(draft());
            made->setTempDueDate(*draft().value());
        });
        connect(made, &StepDueDateEditor::saveClicked, this, [save = editor.save, popover] {
            save();
            popover->hide();
        });
        connect(made, &StepDueDateEditor::clearClicked, this, [clear = editor.clear, popover] {
            clear();
            popover->hide();
        });
        connect(made, &StepDueDateEditor::cancelClicked, popover, &Popover::hide);
        connect(popover, &Popover::closed, this, editor.closed);
    }
    editor.editor->setTempDueDate(*editor.draft().value());
    editor.popover->openBelow(anchor, area);
}

void StepsSection::load()
{
    const StepListState::Progress progress = m_steps.progress();
    m_progress->setRange(0, std::max(progress.total, 1));
    m_progress->setValue(progress.done);
    QPalette bar = m_progress->palette();
    bar.setColor(QPalette::Highlight, SectionLook::tint(m_theme, *this));
    m_progress->setPalette(bar);
    // With no steps the bar shows 0 of 1, disabled and so dimmed by the style.
    m_progress->setEnabled(progress.total > 0);
    m_progressText->setVisible(progress.total > 0);
    m_progressText->setText(QStringLiteral("%1/%2 complete").arg(progress.done).arg(progress.total));

    if (m_newStep->field()->text() != m_steps.newTitle())
        m_newStep->field()->setBoundText(m_steps.newTitle());
    m_add->setEnabled(m_steps.canAdd());
    const auto newDue = m_steps.newStepDueDate();
    m_dateChip->setText(newDue ? dueDateLabel(startOfDueDay(*newDue)) : QString());
    m_dateChip->setOpen(m_steps.isNewStepDateOpen());
    m_dateChip->updateGeometry();
    loadRestriction();
}

void StepsSection::loadRestriction()
{
    if (!m_steps.restriction)
        return;
    const StepListState::Restriction rule = m_steps.restriction();
    m_restrictRow->setVisible(rule.canView);
    {
        const QSignalBlocker quiet(m_restrict);
        m_restrict->setChecked(rule.contributorsOnly);
    }
    m_restrict->setEnabled(rule.canChange);
    m_restrictLock->setVisible(!rule.canChange);
    if (!rule.title.isEmpty())
        titleLabel()->setText(rule.title);
    for (QWidget* part : { static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_progressText),
             static_cast<QWidget*>(m_sort), static_cast<QWidget*>(m_listDivider),
             static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_addDivider),
             static_cast<QWidget*>(m_newStep) }) {
        const bool addsSteps = part == m_newStep || part == m_addDivider;
        part->setVisible(rule.canView && (part != m_progressText || m_steps.progress().total > 0)
            && (!addsSteps || rule.canEdit));
    }
    m_restrictNote->setVisible(rule.canView && rule.contributorsOnly);
    m_lockedNotice->setVisible(rule.locked);
    m_lockedMark->setVisible(rule.locked);
    if (m_locked != rule.locked) {
        m_locked = rule.locked;
        update();
    }
}

bool StepsSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sort && event->type() == QEvent::Paint) {
        QPainter painter(m_sort);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(SectionLook::textTinted(*m_sort, 0.06));
        painter.setPen(QPen(SectionLook::textTinted(*m_sort, 0.12), 1));
        painter.drawEllipse(QRectF(m_sort->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return DetailSection::eventFilter(watched, event);
}

void StepsSection::paintEvent(QPaintEvent* event)
{
    DetailSection::paintEvent(event);
    if (!m_locked)
        return;
    // The locked notice lies on an orange wash over the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = SectionLook::named(QStringLiteral("orange"));
    wash.setAlphaF(0.10f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), SectionLook::CardRadius, SectionLook::CardRadius);
}
