#pragma once

#include "core/services/firebase_connect.h"
#include "toolkit/card_list_view.h"

#include <QWidget>

#include <functional>

namespace vantora {

class LoadStateView;
class PreRegistration;
class PreRegistrationViewModel;

// The pending pre-registrations, listed live as cards: one written by another program
// appears while the page is open, and one added or rejected anywhere goes away. "Add"
// makes the child a student, "Reject" discards the pre-registration.
class PreRegistrationView : public QWidget
{
    Q_OBJECT

public:
    explicit PreRegistrationView(QWidget *parent = nullptr);

    CardListView *list() const { return m_list; }
    PreRegistrationViewModel *model() const { return m_model; }
    PreRegistration *cards() const { return m_cards; }

    // What the card of that row's buttons do.
    void admit(const QString &documentId);
    void reject(const QString &documentId);

private:
    void showDelivery();
    void showRows();
    void readParents();
    void write(const QString &documentId, const std::function<QFuture<void>()> &start);

    LoadStateView *m_state;
    PreRegistrationViewModel *m_model;
    PreRegistration *m_cards;
    CardListView *m_list;
    RecordStream<PendingPreRegistration> *m_stream;
};

} // namespace vantora
