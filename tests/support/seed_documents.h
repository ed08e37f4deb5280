/*
 * Builds the field maps of documents without storing them: the caller picks the path and writes
 * the map. The id is also kept as a field, so the caller must use the same id in the path for the
 * two to agree. Field names are literals here, so changing a key in the model classes leaves these
 * documents as they are.
 */
#pragma once

#include "core/backend/value.h"

#include <QStringList>

// Documents for seeding a test store, in the stored formats.
namespace vantora::test::seed {

// The field holds a typed DocumentReference, not the path as plain text.
inline QVariant reference(const QString &path)
{
    return QVariant::fromValue(DocumentReference{path});
}

// The end date is fixed, so a start date after it gives a session that ends before it begins.
inline DocumentData session(const QString &id, const QString &startDate, bool current)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("startDate"), startDate},
            {QStringLiteral("endDate"), QStringLiteral("2030-01-01")}, {QStringLiteral("isCurrent"), current}};
}

// The teacher field is present but holds an empty text.
inline DocumentData group(const QString &id, const QString &name, const QString &sessionId, const QString &level,
                          const QString &sublevel)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("sessionId"), sessionId},
            {QStringLiteral("level"), level}, {QStringLiteral("sublevel"), sublevel},
            {QStringLiteral("teacher"), QString()}};
}

// The family name is derived from the name: "Nadia" gives "Nadia Senior".
inline DocumentData parent(const QString &id, const QString &name, const QString &phoneNumber)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
            {QStringLiteral("familyName"), QString(name + QStringLiteral(" Senior"))},
            {QStringLiteral("phoneNumber"), phoneNumber}};
}

// `oldGroups` is left out when empty.
inline DocumentData student(const QString &id, const QString &name, const QString &parentId, const QVariant &group,
                            const QStringList &oldGroups = {})
{
    // Takes the bare id of the parent: "p1" becomes a reference to "Parent/p1". Nothing checks
    // that this parent exists.
    DocumentData data{{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                      {QStringLiteral("familyName"), QStringLiteral("Family")}, {QStringLiteral("group"), group},
                      {QStringLiteral("parent"), reference(QStringLiteral("Parent/") + parentId)}};
    // Without earlier groups the key is absent, which differs from storing an empty list.
    if (!oldGroups.isEmpty())
        data.insert(QStringLiteral("oldGroups"), QVariantList(oldGroups.cbegin(), oldGroups.cend()));
    return data;
}

inline DocumentData preRegistration(const QString &id, const QString &name, const QString &parentId,
                                    const QString &dateOfBirth)
{
    return {{QStringLiteral("id"), id},           {QStringLiteral("name"), name},
            {QStringLiteral("familyName"), QStringLiteral("Lee")},
            {QStringLiteral("school"), QStringLiteral("Oak School")},
            {QStringLiteral("schoolLevel"), QStringLiteral("Year 3")},
            {QStringLiteral("dateOfBirth"), dateOfBirth},
            {QStringLiteral("level"), QStringLiteral("Starters")},
            {QStringLiteral("parent"), reference(QStringLiteral("Parent/") + parentId)}};
}

} // namespace vantora::test::seed
