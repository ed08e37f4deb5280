#pragma once

#include "core/backend/document_store.h"

#include <QHash>
#include <QStringList>

// What the rollover and its undo share on the worker thread: reads by many
// identifiers or values at once, and the names documents are given in messages.
namespace vantora::rollover_documents {

// The documents of the collection whose `field` equals one of the values, in
// Query::MaxInValues at a time.
QList<Document> whereIn(DocumentStore &store, const QString &collection, const QString &field,
                        const QStringList &values);
// The same as stored, for reads that decode only a few of them.
QList<StoredDocument> storedWhereIn(DocumentStore &store, const QString &collection, const QString &field,
                                    const QStringList &values);
// The documents of these identifiers, by identifier; missing ones are left out.
QHash<QString, DocumentData> byIds(DocumentStore &store, const QString &collection, const QStringList &ids);

// "Student Lea Benali (st1)", "Group Group 1, Starters 2 (g1)", "Session 2026-09-14 – 2027-06-30 (s2)".
QString describe(const QString &collection, const QString &id, const DocumentData &data);
// The same from a path.
QString describePath(const QString &path, const DocumentData &data);

// The same fields with the same values (type and value, as queries compare them).
bool sameFields(const DocumentData &a, const DocumentData &b);
// The field's value, or the absence of it, is the same in both.
bool sameField(const DocumentData &a, const DocumentData &b, QLatin1StringView field);

// At most `shown` of the lines, and a last one saying how many more there are.
QStringList shortened(const QStringList &lines, int shown);

} // namespace vantora::rollover_documents
