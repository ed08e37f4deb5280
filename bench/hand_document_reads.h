#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include "core/services/firebase_connect.h"
#include "core/model/message_model.h"

namespace vantora::bench {

// The smaller reads that screens wait on, written directly against the store's tables:
// single documents, documents by identifier, pages and the small collections.
class HandDocumentReads
{
public:
    explicit HandDocumentReads(const QString &databasePath);

    // A record with every field absent when the document is missing.
    StudentModel student(const QString &id);
    ParentModel parent(const QString &id);
    GroupModel group(const QString &id);
    TeacherModel teacher(const QString &id);
    QStringList adminEmails();
    QList<TeacherModel> teachers();
    QList<SessionModel> pastSessions();
    QList<GroupModel> groupsBySession(const QString &sessionId, const QString &level, const QString &sublevel);
    QList<EventModel> events();
    // The messages of the account with that e-mail address.
    QList<MessageModel> messagesOf(const QString &email);
    QList<ParentLookup> parentLookups(const QStringList &ids);
    QList<PaymentModel> paymentsPage(const QString &afterId, int limit);
    QList<StudentModel> studentsByIds(const QStringList &ids);
    QHash<QString, ParentModel> parents(const QStringList &ids);
    QList<PendingPreRegistration> preRegistrations();

private:
    template<class Decode>
    auto document(const char *collection, const QString &id, Decode decode);
    template<class Decode>
    auto wholeCollection(QByteArrayView collection, Decode decode);
    // Calls take(id, data) for every document of those identifiers, in identifier order.
    template<class Take>
    void byIds(const char *collection, const QStringList &ids, Take take);

    SqlDatabase m_db;
    SqlQuery m_document;
    SqlQuery m_collection;
    SqlQuery m_byIds;
    SqlQuery m_page;
    SqlQuery m_pastSessions;
    SqlQuery m_groupsOfSession;
    SqlQuery m_accountUid;
    SqlQuery m_preRegistrations;
};

} // namespace vantora::bench
