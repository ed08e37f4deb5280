#pragma once

#include "core/backend/document_store.h"
#include "core/model/pre_registration_model.h"

namespace vantora {

// One document of the collection "PreRegistered" as the pre-registration page lists it.
// Such documents come from another program, so each is judged on its own: one that
// cannot be read, or that names no parent, carries what is wrong with it instead of
// failing the whole list. Every action on it goes by its document identifier, whatever
// its "id" field holds.
struct PendingPreRegistration
{
    QString documentId;
    // Absent when the document cannot be read.
    std::optional<PreRegistered> record;
    // What keeps it from being admitted; empty when nothing does.
    QString problem;

    bool canAdmit() const { return record && problem.isEmpty(); }
    // The identifier of the parent it refers to, when it refers to one.
    OptionalText parentId() const { return record ? record->parentId() : std::nullopt; }

    static PendingPreRegistration fromDocument(const StoredDocument &document);
    static QList<PendingPreRegistration> fromDocuments(const QList<StoredDocument> &documents);
};

} // namespace vantora
