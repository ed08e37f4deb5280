/*
 * Keeps a list of cards in step with a live stream and turns their buttons into writes. Each
 * delivery goes into the model, then decides between list and message, then starts a read for the
 * parents still unknown. Button presses come back from the list as an action on an index, and
 * admit() and reject() both go through write(), which marks the card busy until the answer comes.
 */
#include "views/pre_registration_view.h"

#include "components/pre_registration.h"
#include "views/pre_registration_view_model.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "toolkit/card_list_view.h"
#include "toolkit/error_alert.h"
#include "toolkit/when_finished.h"

#include <QVBoxLayout>

namespace vantora {

PreRegistrationView::PreRegistrationView(QWidget *parent)
    : QWidget(parent)
    , m_state(new LoadStateView(this))
    , m_model(new PreRegistrationViewModel(this))
    , m_cards(new PreRegistration(this, this))
    , m_list(new CardListView(this))
{
    setObjectName(QStringLiteral("preRegistrationView"));
    m_state->message()->setObjectName(QStringLiteral("preRegistrationMessage"));
    m_state->message()->setFontWeight(QFont::Bold);
    m_list->setObjectName(QStringLiteral("preRegistrationList"));
    m_list->setAccessibleName(QStringLiteral("Pending pre-registrations"));
    // The view may then take one row's size for all, so every card must have the same height.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_cards);
    connect(m_list, &CardListView::actionPressed, this, [this](const QModelIndex &index, int action) {
        // The identifier is passed on, not the row: a delivery can move rows while a write is
        // running.
        const QString documentId = index.data(PreRegistrationViewModel::DocumentIdRole).toString();
        if (action == PreRegistration::Add)
            admit(documentId);
        else
            reject(documentId);
    });
    m_state->setContent(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    // Stays until the stream first delivers or fails; an empty delivery ends it as well, with a
    // message.
    m_state->showLoading();
    m_stream = FirebaseConnect().getPreRegisteredStream(this);
    connect(m_stream, &LiveStream::updated, this, &PreRegistrationView::showDelivery);
    connect(m_stream, &LiveStream::failed, this, [this] { m_state->showError(); });
}

void PreRegistrationView::showDelivery()
{
    // The model comes first: showRows() counts its rows, and readParents() asks it which parents
    // are needed.
    m_model->setEntries(m_stream->latest());
    showRows();
    readParents();
}

void PreRegistrationView::showRows()
{
    if (m_model->rowCount() == 0) {
        m_state->showMessage(QStringLiteral("No Pre-Registered Students"));
        return;
    }
    // Gives the keyboard a card to start from. A valid current card is left alone, so that a
    // delivery does not move the user away from it.
    if (!m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_model->index(0));
    m_state->showContent();
}

void PreRegistrationView::readParents()
{
    // One read for every parent not asked for yet, however many cards came in.
    const QStringList ids = m_model->takeParentsToRead();
    if (ids.isEmpty())
        return;
    // Both outcomes hand back the identifiers asked for, since the answer alone does not name
    // those that were not found.
    whenFinished(
        FirebaseConnect().getParents(ids), this,
        [this, ids](const QHash<QString, ParentModel> &parents) { m_model->setParents(ids, parents); },
        [this, ids](const QString &) { m_model->setParentsFailed(ids); });
}

void PreRegistrationView::admit(const QString &documentId)
{
    write(documentId, [documentId] { return FirebaseConnect().admitPreRegistered(documentId); });
}

void PreRegistrationView::reject(const QString &documentId)
{
    write(documentId, [documentId] { return FirebaseConnect().deletePreRegistered(documentId); });
}

void PreRegistrationView::write(const QString &documentId, const std::function<QFuture<void>()> &start)
{
    // A second press while the first write is on its way would only fail.
    if (m_model->isBusy(documentId))
        return;
    // The write is passed as a function, so it starts only after the check above and with the card
    // already marked.
    m_model->setBusy(documentId, true);
    whenFinished(
        start(), this,
        [this, documentId] {
            // The card goes without waiting for the stream. If a delivery has already taken it
            // out, remove() finds no row and does nothing; showRows() brings up the message after
            // the last card.
            m_model->remove(documentId);
            showRows();
        },
        [this, documentId](const QString &message) {
            // The card stays, with its buttons, and the reason is shown.
            m_model->setBusy(documentId, false);
            showErrorAlert(this, message);
        });
}

} // namespace vantora
