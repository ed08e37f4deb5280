/*
 * Adds up the heap bytes behind a list of student records: the list's array first, then the text
 * blocks its records point to. The texts end in addBlock(), where the set of addresses already
 * seen keeps a block shared by several records from being counted twice. The set and the running
 * total last as long as the object, so a further list adds only the text blocks not met before.
 */
#include "record_footprint.h"

#include <malloc.h>

namespace vantora::bench {

void RecordFootprint::add(const QList<StudentModel> &students)
{
    addArray(students);
    for (const StudentModel &student : students)
        add(student);
}

void RecordFootprint::add(const StudentModel &student)
{
    for (const OptionalText *text : {&student.id, &student.name, &student.familyName, &student.school,
                                     &student.schoolLevel, &student.dateOfBirth, &student.group, &student.level,
                                     &student.image, &student.joinDate})
        add(*text);
    if (student.parent)
        add(student.parent->path);
    if (student.oldGroups) {
        addArray(*student.oldGroups);
        for (const OptionalText &group : *student.oldGroups)
            add(group);
    }
}

void RecordFootprint::add(const QString &text)
{
    // The block is identified by its header's address, read in place: a detached copy would have
    // an address of its own and hide the sharing.
    addBlock(const_cast<QString &>(text).data_ptr().d_ptr());
}

void RecordFootprint::add(const OptionalText &text)
{
    if (text)
        add(*text);
}

template<class T>
void RecordFootprint::addArray(const QList<T> &list)
{
    // A list keeps its array to itself: the header and room for its capacity.
    if (list.capacity() > 0)
        m_bytes += qsizetype(sizeof(QArrayData)) + list.capacity() * qsizetype(sizeof(T));
}

void RecordFootprint::addBlock(const void *block)
{
    // Texts written in the program's code are not on the heap.
    if (!block || m_blocks.contains(block))
        return;
    m_blocks.insert(block);
    m_bytes += qsizetype(malloc_usable_size(const_cast<void *>(block)));
}

} // namespace vantora::bench
