#pragma once

#include "core/model/student_model.h"

#include <QSet>

namespace vantora::bench {

// The heap that a list of records occupies: the list's array and every text block the
// records refer to, each shared block counted once, as the allocator sized them.
class RecordFootprint
{
public:
    void add(const QList<StudentModel> &students);
    double megabytes() const { return double(m_bytes) / (1024.0 * 1024.0); }

private:
    void add(const StudentModel &student);
    void add(const QString &text);
    void add(const OptionalText &text);
    template<class T>
    void addArray(const QList<T> &list);
    void addBlock(const void *block);

    QSet<const void *> m_blocks;
    qsizetype m_bytes = 0;
};

} // namespace vantora::bench
