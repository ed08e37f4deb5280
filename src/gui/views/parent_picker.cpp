#include "views/parent_picker.h"

#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "views/parent_info_continuation.h"
#include "views/parent_picker_delegate.h"
#include "views/parent_picker_model.h"
#include "views/parent_picker_search.h"

#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kEntryGap = 10;
} // namespace

ParentPicker::ParentPicker(QWidget *parent)
    : QWidget(parent)
    , m_search(new CustomTextFormField(QString(), this))
    , m_body(new QStackedLayout)
    , m_progress(new CircularProgressIndicator(this))
    , m_message(new CustomText(QString(), this))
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
    m_search->setText(parent_search::search().value());

    m_progress->setColor(palette::darkBlue());
    m_progress->setFixedSize(40, 40);
    m_message->setObjectName(QStringLiteral("parentPickerMessage"));
    m_message->setFontSize(16);
    m_message->setColor(Qt::black);
    m_message->setTextAlign(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("parentList"));
    m_list->setAccessibleName(QStringLiteral("Stored parents"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);

    auto *progressPage = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_body->addWidget(progressPage);
    m_body->addWidget(m_message);
    m_body->addWidget(m_list);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(12);
    column->addWidget(m_search);
    column->addLayout(m_body, 1);

    connect(m_search, &CustomTextFormField::textChanged, this, [](const QString &text) {
        parent_search::search().setValue(text);
        parent_search::query().setValue(text);
    });
    connect(&parent_search::query(), &TextNotifier::changed, this, &ParentPicker::readParents);
    connect(m_list, &QAbstractItemView::clicked, this, &ParentPicker::openAddStudent);
    connect(m_list, &QAbstractItemView::activated, this, &ParentPicker::openAddStudent);
    readParents();
}

void ParentPicker::readParents()
{
    const int read = ++m_latestRead;
    m_body->setCurrentIndex(0);
    whenFinished(
        FirebaseConnect().getAllParents(), this,
        [read](ParentPicker *self, const QList<ParentModel> &parents) {
            if (read == self->m_latestRead)
                self->showParents(parents);
        },
        [read](ParentPicker *self, const QString &) {
            if (read == self->m_latestRead)
                self->showMessage(QStringLiteral("Error"));
        });
}

void ParentPicker::showParents(const QList<ParentModel> &parents)
{
    // "No Parents" speaks of the store, not of the search: a search that finds
    // nobody shows an empty list.
    if (parents.isEmpty()) {
        showMessage(QStringLiteral("No Parents"));
        return;
    }
    const QString searchText = parent_search::query().value();
    m_delegate->setGapBelow(searchText.isEmpty() ? 0 : kEntryGap);
    m_model->setParents(parents, searchText);
    m_body->setCurrentWidget(m_list);
}

void ParentPicker::showMessage(const QString &text)
{
    m_message->setText(text);
    m_body->setCurrentWidget(m_message);
}

void ParentPicker::openAddStudent(const QModelIndex &index)
{
    Navigator *navigator = Navigator::of(this);
    // A platform that also reports the click as an activation would open it twice.
    if (!navigator || !index.isValid() || !navigator->top() || !navigator->top()->holds(this))
        return;
    const QVariantList argument{QVariant::fromValue(m_model->parentAt(index.row())), true};
    navigator->pushNamed(routes::addStudent(), argument);
}

} // namespace vantora
