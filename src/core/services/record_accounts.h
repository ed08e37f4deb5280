#pragma once

#include "core/backend/backend_app.h"
#include "core/backend/new_account.h"
#include "core/services/teacher_deletion.h"

namespace vantora::record_accounts {

// The work behind the data service's account operations, run on the backend's worker.

// The deployment's initial account password; throws when it is not set.
QString initialPassword(const BackendApp &app);
// A new account for the address with the initial account password, tied to the record
// at path (if any), ready for accountsAndDocuments(). A staff computer of a school's
// server may leave the password out of its settings: the server then gives the account
// the one it keeps.
NewAccount initialAccount(const BackendApp &app, const QString &email, const QString &path = {});

// The hash every new account of one write starts with: empty when the school's server
// keeps the initial password itself (a staff computer's settings hold none).
QByteArray initialPasswordHash(const BackendApp &app);
// The addresses listed in "admin" (documents without a text "email" are left out).
QStringList adminEmails(DocumentStore &store);

// Creates the sign-in account for the map's "email" with the initial password, tied to
// the document collection/id, and stores the map there as a new document, together with
// the rest of `more`, in one atomic write: all of it or nothing.
void addWithAccount(BackendApp &app, const QString &collection, const QString &id, const DocumentData &map,
                    const WriteBatch &more = {});

// Makes the address an administrator with that password, in one atomic write: a new
// account or a new password for the existing one, and the "admin" entry. Refused when
// the address is listed already or the password is shorter than 8 characters. Returns
// whether an existing account was given the password.
bool addAdministrator(BackendApp &app, const QString &email, const QString &password);

// Deletes the document Teacher/id and the account made for it, found through its tie to
// the document whatever the document's e-mail address says now. An account of an address
// listed in "admin" is kept.
TeacherDeletion deleteTeacher(BackendApp &app, const QString &id);

} // namespace vantora::record_accounts
