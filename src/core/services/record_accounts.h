#pragma once

#include "core/backend/backend_app.h"
#include "core/services/teacher_deletion.h"

namespace vantora::record_accounts {

// The work behind the data service's account operations, run on the backend's worker.

// The deployment's initial account password; throws when it is not set.
QString initialPassword(const BackendApp &app);
// The addresses listed in "admin" (documents without a text "email" are left out).
QStringList adminEmails(DocumentStore &store);

// Creates the sign-in account for the map's "email" with the initial password, ties it
// to the document collection/id and stores the map there. When the account cannot be
// created nothing is stored; when storing fails the account is removed again.
void addWithAccount(BackendApp &app, const QString &collection, const QString &id, const DocumentData &map);

// Deletes the document Teacher/id and the account made for it, found through its tie to
// the document whatever the document's e-mail address says now. An account of an address
// listed in "admin" is kept.
TeacherDeletion deleteTeacher(BackendApp &app, const QString &id);

} // namespace vantora::record_accounts
