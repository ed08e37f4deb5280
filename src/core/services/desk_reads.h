#pragma once

#include "core/backend/document_store.h"
#include "core/model/fee_model.h"
#include "core/model/group_model.h"
#include "core/model/payment_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"

#include <QHash>

// The front desk's reads on the worker thread, shared by its operations
// (firebase_connect_desk*.cpp).
namespace vantora::desk_reads {

QList<FeeModel> feesOf(DocumentStore &store, const QString &sessionId);
// The students whose parent is that family, by name.
QList<StudentModel> childrenOf(DocumentStore &store, const QString &parentId);
// Every group the students have been in, by identifier.
QHash<QString, GroupModel> groupsOf(DocumentStore &store, const QList<StudentModel> &students);
// Every payment of these students, of every term, a few reads for the whole list.
QList<PaymentModel> paymentsOf(DocumentStore &store, const QStringList &studentIds);
// The session of that identifier, or the current one when it is empty; throws when
// neither exists.
SessionModel termOf(DocumentStore &store, const QString &sessionId);
// Every session, newest first.
QList<SessionModel> sessionsNewestFirst(DocumentStore &store);

} // namespace vantora::desk_reads
