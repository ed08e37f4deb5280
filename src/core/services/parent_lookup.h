#pragma once

#include "core/model/parent_model.h"

#include <optional>

namespace vantora {

// What a read of several parents found for one identifier.
struct ParentLookup
{
    QString id;
    // Absent when no parent document has this identifier.
    std::optional<ParentModel> parent;
    // Why the stored document could not be read (a field of the wrong type); empty otherwise.
    QString failure;
};

} // namespace vantora
