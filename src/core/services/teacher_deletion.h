#pragma once

namespace vantora {

// What deleting a teacher did with the teacher's sign-in account. The teacher's
// document is gone in every case.
struct TeacherDeletion
{
    enum class Account {
        // The account made for the teacher was deleted; nobody can sign in with it.
        Deleted,
        // The account belongs to an address listed in "admin" and was kept, so that
        // the administrator is not locked out.
        KeptForAdministrator,
        // No account was found for the teacher.
        NotFound,
    };

    Account account = Account::NotFound;
    // The deleted account was the signed-in one, which is signed out now.
    bool signedOut = false;
};

} // namespace vantora
