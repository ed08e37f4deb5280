#pragma once

#include "core/backend/document_store.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vantora::admin {

// Where in the intake file something was found, for messages: "preRegistrations[3].parent".
struct IntakeItem
{
    QString id;
    QString where;
};

// The checked content of an intake file: only new documents, and the stored parents it
// refers to. Nothing here reads the store.
struct IntakePlan
{
    WriteBatch batch;               // creates only: an existing document fails it whole
    QList<IntakeItem> parents;      // new Parent documents
    QList<IntakeItem> preRegistrations;
    QList<IntakeItem> storedParents; // "parentId" values that must name a stored parent
};

// Reads the JSON of an intake file (format in pre_registration_intake.h). Throws
// CommandError naming the entry and field at fault: a field that is not text, unknown,
// missing, too long or not valid Unicode, an identifier repeated in the file, too many
// entries.
class IntakeParser
{
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    static constexpr qsizetype MaxEntries = 10000;
    static constexpr qsizetype MaxFieldLength = 1000;

    static IntakePlan parse(const QByteArray &json, const QString &fileName);
};

} // namespace vantora::admin
