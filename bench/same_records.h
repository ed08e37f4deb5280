#pragma once

#include "core/services/firebase_connect.h"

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

inline bool sameRecords(const StudentsWithParents &a, const StudentsWithParents &b)
{
    return sameRecords(a.students, b.students) && sameRecords(a.parents, b.parents);
}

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

template<class Record>
qsizetype rowCount(const QList<Record> &records) { return records.size(); }
inline qsizetype rowCount(const StudentsWithParents &result) { return result.students.size(); }
inline qsizetype rowCount(const QSet<QString> &ids) { return ids.size(); }

} // namespace vantora::bench
