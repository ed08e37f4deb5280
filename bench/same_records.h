#pragma once

#include "core/services/firebase_connect.h"

#include <algorithm>

namespace vantora::bench {

// Whether two reads returned the same records, field by field and in the same order;
// this is what makes the hand-written SQL a fair comparison.
template<class Record>
bool sameRecords(const QList<Record> &a, const QList<Record> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].toJson() != b[i].toJson())
            return false;
    }
    return true;
}

// Both lists have to match: equal students with differing parents count as a difference.
inline bool sameRecords(const StudentsWithParents &a, const StudentsWithParents &b)
{
    return sameRecords(a.students, b.students) && sameRecords(a.parents, b.parents);
}

// An archive entry is compared as its two records, student and parent. As a non-template it is
// preferred to the list template above, which would call toJson() on the entry itself.
inline bool sameRecords(const QList<ArchiveStudent> &a, const QList<ArchiveStudent> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].student.toJson() != b[i].student.toJson() || a[i].parent.toJson() != b[i].parent.toJson())
            return false;
    }
    return true;
}

inline bool sameRecords(const QSet<QString> &a, const QSet<QString> &b) { return a == b; }
inline bool sameRecords(const QString &a, const QString &b) { return a == b; }
// Needed beside the list template, which would otherwise ask each text for a toJson().
inline bool sameRecords(const QStringList &a, const QStringList &b) { return a == b; }

// One record, for the reads of a single document.
template<class Record>
    requires requires(const Record &record) { record.toJson(); }
bool sameRecords(const Record &a, const Record &b)
{
    return a.toJson() == b.toJson();
}

inline bool sameRecords(const QHash<QString, ParentModel> &a, const QHash<QString, ParentModel> &b)
{
    // With equal sizes and unique keys, finding each key of one hash in the other proves that
    // neither has an extra entry.
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || it->toJson() != other->toJson())
            return false;
    }
    return true;
}

// The failure texts are the program's own: only whether there is one is compared.
inline bool sameRecords(const QList<ParentLookup> &a, const QList<ParentLookup> &b)
{
    // The four-iterator form of std::equal also returns false for lists of different length, so no
    // size check is needed.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const ParentLookup &x, const ParentLookup &y) {
        // The presence of both parents is compared before their contents, so y.parent is
        // dereferenced only when it is set.
        return x.id == y.id && x.failure.isEmpty() == y.failure.isEmpty() && bool(x.parent) == bool(y.parent)
               && (!x.parent || x.parent->toJson() == y.parent->toJson());
    });
}

// The problem texts are the program's own: only whether there is one is compared.
inline bool sameRecords(const QList<PendingPreRegistration> &a, const QList<PendingPreRegistration> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const PendingPreRegistration &x, const PendingPreRegistration &y) {
                          // As above, the records are opened only once both sides are known to
                          // have one or both to lack one.
                          return x.documentId == y.documentId && x.problem.isEmpty() == y.problem.isEmpty()
                                 && bool(x.record) == bool(y.record)
                                 && (!x.record || x.record->toJson() == y.record->toJson());
                      });
}

// The next term's preview: the term, each group with its students in order, the teachers.
inline bool sameRecords(const NextTermPreview &a, const NextTermPreview &b)
{
    if (bool(a.current) != bool(b.current) || (a.current && a.current->toJson() != b.current->toJson())
        || a.groups.size() != b.groups.size() || !sameRecords(a.teachers, b.teachers))
        return false;
    for (qsizetype i = 0; i < a.groups.size(); ++i) {
        if (a.groups[i].group.toJson() != b.groups[i].group.toJson()
            || !sameRecords(a.groups[i].students, b.groups[i].students))
            return false;
    }
    return true;
}

template<class Record>
qsizetype rowCount(const QList<Record> &records) { return records.size(); }
// The students listed.
inline qsizetype rowCount(const NextTermPreview &preview)
{
    qsizetype students = 0;
    for (const NextTermGroup &group : preview.groups)
        students += group.students.size();
    return students;
}
inline qsizetype rowCount(const StudentsWithParents &result) { return result.students.size(); }
inline qsizetype rowCount(const QSet<QString> &ids) { return ids.size(); }
inline qsizetype rowCount(const QHash<QString, ParentModel> &parents) { return parents.size(); }
inline qsizetype rowCount(const QString &) { return 1; }
template<class Record>
    requires requires(const Record &record) { record.toJson(); }
qsizetype rowCount(const Record &) { return 1; }

} // namespace vantora::bench
