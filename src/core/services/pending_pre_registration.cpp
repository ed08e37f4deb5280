/*
 * Turns stored pre-registrations into list entries, noting on each what keeps it from being
 * admitted instead of throwing.
 */
#include "core/services/pending_pre_registration.h"

#include "core/backend/backend_error.h"
#include "core/model/parent_model.h"

namespace vantora {

PendingPreRegistration PendingPreRegistration::fromDocument(const StoredDocument &document)
{
    PendingPreRegistration pending;
    // Set before the read, so that an unreadable document can still be identified.
    pending.documentId = document.id;
    try {
        pending.record = PreRegistered::fromStored(StoredFields(document.bytes), document.id);
    } catch (const BackendError &error) {
        pending.problem = error.message();
        // The record is absent here, and the parent check below dereferences it.
        return pending;
    }
    const std::optional<DocumentReference> &parent = pending.record->parent;
    if (!parent)
        pending.problem = QStringLiteral("This pre-registration names no parent, so it cannot be added.");
    else if (parent->collection() != ParentModel::collection() || parent->id().isEmpty())
        pending.problem = QStringLiteral("This pre-registration refers to %1, which is not a parent, so it "
                                         "cannot be added.").arg(parent->path);
    return pending;
}

QList<PendingPreRegistration> PendingPreRegistration::fromDocuments(const QList<StoredDocument> &documents)
{
    QList<PendingPreRegistration> entries;
    entries.reserve(documents.size());
    for (const StoredDocument &document : documents)
        entries.append(fromDocument(document));
    // One entry per document in the given order, including those with a problem.
    return entries;
}

} // namespace vantora
