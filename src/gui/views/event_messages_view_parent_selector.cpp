#include "views/event_messages_view_parent_selector.h"

#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "views/parent_picker_model.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kHeight = 48;
constexpr int kVisibleEntries = 10;

const ParentModel &placeholder()
{
    // Stands for "no parent chosen yet"; never sent to.
    static const ParentModel record{QStringLiteral("1"), QStringLiteral("Select"), QStringLiteral("Parent"), {}, {},
                                    QString(), {}, {}, {}};
    return record;
}

void useUniformRows(QAbstractItemView *view)
{
    // Thousands of entries of one height: no row is measured but the first.
    if (auto *list = qobject_cast<QListView *>(view))
        list->setUniformItemSizes(true);
}
} // namespace

EventMessagesViewParentSelector::EventMessagesViewParentSelector(const std::optional<ParentModel> &chosen,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_state(new LoadStateView(this))
    , m_combo(new DropDown(this))
    , m_chosen(chosen)
{
    setObjectName(QStringLiteral("parentSelector"));
    m_state->message()->setObjectName(QStringLiteral("parentSelectorMessage"));
    m_state->message()->setFontSize(14);
    m_state->indicator()->setFixedSize(32, 32);
    m_state->setFixedHeight(kHeight);

    m_combo->setObjectName(QStringLiteral("parentComboBox"));
    m_combo->setAccessibleName(QStringLiteral("Parent"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Measuring 30,000 entries to size the box would take longer than reading them.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(20);
    m_combo->setMaxVisibleItems(kVisibleEntries);
    m_combo->setFont(textFont(12));
    m_combo->setFixedHeight(kHeight);
    useUniformRows(m_combo->view());
    m_combo->lineEdit()->setPlaceholderText(placeholder().name.value() + QLatin1Char(' ') + *placeholder().familyName);
    m_combo->lineEdit()->setAccessibleName(QStringLiteral("Parent"));
    m_state->setContent(m_combo);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);

    // A completion or a drop-down entry, chosen by mouse or keyboard, or a typed name
    // that matches an entry exactly.
    connect(m_combo, &QComboBox::activated, this, &EventMessagesViewParentSelector::choose);
    // Text typed and left without choosing goes back to the choice.
    connect(m_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QCompleter *completer = m_combo->completer();
        if (!completer || !completer->popup() || !completer->popup()->isVisible())
            showChoice();
    });
    m_state->showLoading();
}

QString EventMessagesViewParentSelector::hint() const
{
    return ParentPickerModel::entryText(m_chosen.value_or(placeholder()));
}

void EventMessagesViewParentSelector::setSelectorWidth(int width)
{
    m_state->setFixedWidth(width);
}

void EventMessagesViewParentSelector::showFailure(const QString &failure)
{
    m_state->showError(failure);
}

void EventMessagesViewParentSelector::showParents(ParentPickerModel *parents)
{
    if (parents->rowCount() == 0) {
        m_state->showMessage(QStringLiteral("No Parents Found"));
        return;
    }
    m_model = parents;
    m_combo->setModel(m_model);
    auto *completer = new QCompleter(m_model, m_combo);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(kVisibleEntries);
    m_combo->setCompleter(completer);
    useUniformRows(completer->popup());
    showChoice();
    m_state->showContent();
}

void EventMessagesViewParentSelector::choose(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_chosen = m_model->parentAt(row);
    showChoice();
    Q_EMIT parentChosen(*m_chosen);
}

void EventMessagesViewParentSelector::showChoice()
{
    // The list selects its first entry when filled; that is no choice of the user's.
    int row = -1;
    if (m_chosen && m_model) {
        for (int i = 0; i < m_model->rowCount() && row < 0; ++i) {
            if (m_model->parentAt(i).id == m_chosen->id)
                row = i;
        }
    }
    m_combo->setCurrentIndex(row);
    // A chosen parent no longer listed stays chosen and named.
    m_combo->setEditText(m_chosen ? ParentPickerModel::entryText(*m_chosen) : QString());
}

} // namespace vantora
