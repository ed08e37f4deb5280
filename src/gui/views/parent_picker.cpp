/*
 * Shows the stored parents as a searchable list and opens the add-student step with the one
 * pressed. The search text lives in the shared notifiers of parent_search: typing writes to them,
 * and a change of the query starts readParents(). Reading goes in two steps, a first batch for a
 * quick display and then the full list, both under one ticket from m_reads. Either result goes
 * through showParents(), which hands the parents and the search text to the model.
 */
#include "views/parent_picker.h"

#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "toolkit/circular_progress_indicator.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/parent_picker_delegate.h"
#include "views/parent_picker_model.h"
#include "views/parent_picker_search.h"

#include <QListView>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kEntryGap = 10;
// More than a screenful of entries, however tall the window.
constexpr int kFirstScreenful = 100;
} // namespace

ParentPicker::ParentPicker(QWidget *parent)
    : QWidget(parent)
    , m_search(new CustomTextFormField(QString(), this))
    , m_state(new LoadStateView(this))
    , m_list(new QListView(this))
    , m_model(new ParentPickerModel(this))
    , m_delegate(new ParentPickerDelegate(this))
{
    setObjectName(QStringLiteral("parentPicker"));
    m_search->setObjectName(QStringLiteral("parentSearchField"));
    m_search->setAccessibleLabel(QStringLiteral("Search parents"));
    m_search->setPrefixIcon(QStringLiteral("search"));
    m_search->setMaxLines(1);
    m_search->setFontSize(16);
    m_search->setRadius(28);
    m_search->setFieldHeight(56);
    m_search->setBorderColor(palette::darkBlue());
    // The field starts with the text the shared notifier holds. This happens before textChanged is
    // connected, so filling it in does not write to the notifiers or start a read.
    m_search->setText(parent_search::search().value());

    m_state->indicator()->setFixedSize(40, 40);
    m_state->message()->setObjectName(QStringLiteral("parentPickerMessage"));
    m_state->message()->setFontSize(16);
    m_state->setMessageColor(Qt::black);
    m_state->setErrorColor(Qt::black);
    m_list->setObjectName(QStringLiteral("parentList"));
    m_list->setAccessibleName(QStringLiteral("Stored parents"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Every row is as high as the first: 30,000 parents are not measured one by one.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);

    m_state->setContent(m_list);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(12);
    column->addWidget(m_search);
    column->addWidget(m_state, 1);

    connect(m_search, &CustomTextFormField::textChanged, this, [](const QString &text) {
        parent_search::search().setValue(text);
        parent_search::query().setValue(text);
    });
    // The query is shared, so a change made elsewhere also reads the list again. With the picker
    // as receiver, Qt ends the connection when the picker is destroyed.
    connect(&parent_search::query(), &TextNotifier::changed, this, &ParentPicker::readParents);
    connect(new ListRowPresser(m_list), &ListRowPresser::pressed, this, &ParentPicker::openAddStudent);
    // The first read has to be started by hand, since opening the picker does not change the
    // query.
    readParents();
}

void ParentPicker::readParents()
{
    m_state->showLoading();
    // Typing two letters starts two reads. Each has its own ticket, by which a late answer to the
    // first can be told from the current one.
    const LatestAnswer::Ticket ticket = m_reads.next();
    whenFinished(
        FirebaseConnect().getFirstParents(kFirstScreenful), this, ticket,
        [this, ticket](const QList<ParentModel> &first) {
            showParents(first);
            // A full batch means there may be more. With 40 parents one request is enough; with
            // 250 the first 100 appear and the full list follows. Exactly 100 also leads to the
            // second request, as the count alone cannot show that the store ends there.
            if (first.size() == kFirstScreenful)
                readAllParents(ticket);
        },
        [this](const QString &) { m_state->showError(); });
}

// The whole list replaces the first screenful, which it begins with.
void ParentPicker::readAllParents(LatestAnswer::Ticket ticket)
{
    // Uses the ticket of the first batch instead of drawing a new one, so both requests count as
    // the same read.
    whenFinished(
        FirebaseConnect().getAllParents(), this, ticket,
        [this](const QList<ParentModel> &parents) { showParents(parents); },
        [this](const QString &) { m_state->showError(); });
}

void ParentPicker::showParents(const QList<ParentModel> &parents)
{
    // "No Parents" speaks of the store, not of the search: a search that finds
    // nobody shows an empty list.
    if (parents.isEmpty()) {
        m_state->showMessage(QStringLiteral("No Parents"));
        return;
    }
    // The text is taken when the answer arrives, not when the read began.
    const QString searchText = parent_search::query().value();
    // The gap is part of the row height, and with uniform sizes one row's height stands for the
    // whole list. It is therefore set before the model gets its new rows: 0 without a search, 10
    // with one.
    m_delegate->setGapBelow(searchText.isEmpty() ? 0 : kEntryGap);
    m_model->setParents(parents, searchText);
    m_state->showContent();
}

void ParentPicker::openAddStudent(const QModelIndex &index)
{
    Navigator *navigator = Navigator::of(this);
    // A double click presses the row twice: only the first opens the step.
    if (!navigator || !index.isValid() || !navigator->isTop(this))
        return;
    // The row counts within the model, which was given the search text, so the parent has to come
    // from the model and not from a position in the list read. The true says that this parent is
    // stored already; the typed form sends false.
    const QVariantList argument{QVariant::fromValue(m_model->parentAt(index.row())), true};
    navigator->pushNamed(routes::addStudent(), argument);
}

} // namespace vantora
