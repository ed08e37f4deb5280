/*
 * Holds the field names common to student and pre-registration documents, apart from any record
 * type, so that StudentModel::Key can inherit them and the shared templates can use them. Changing
 * a string changes which stored field is read and written.
 */
#pragma once

#include <QLatin1String>

namespace vantora {

// The field names that students and pre-registrations share.
struct StudentKeys
{
    static constexpr QLatin1String id{"id"};
    static constexpr QLatin1String name{"name"};
    static constexpr QLatin1String familyName{"familyName"};
    static constexpr QLatin1String school{"school"};
    static constexpr QLatin1String schoolLevel{"schoolLevel"};
    static constexpr QLatin1String dateOfBirth{"dateOfBirth"};
    static constexpr QLatin1String group{"group"};
    static constexpr QLatin1String level{"level"};
    static constexpr QLatin1String image{"image"};
    static constexpr QLatin1String joinDate{"joinDate"};
    // Unlike the other keys, this one holds a document reference, not text.
    static constexpr QLatin1String parent{"parent"};
};

} // namespace vantora
