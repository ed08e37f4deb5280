#pragma once

#include "command_context.h"

namespace vantora::admin {

// "intake FILE": a JSON file of pre-registrations, each with its parent, becomes
// PreRegistered and Parent documents in one batch, or nothing at all.
//
// {"preRegistrations": [{"name": "...", "familyName": "...", "school": "...",
//   "schoolLevel": "...", "dateOfBirth": "...", "level": "KET", "image": "...",
//   "joinDate": "...", "parent": {"name": "...", "familyName": "...", "phoneNumber": "...",
//   "additionalPhoneNumber": "...", "email": "...", "proffession": "...", "address": "...",
//   "image": "..."}}]}
// Instead of "parent", "parentId" names a parent already stored or given earlier in the
// same file. Optional "id" fields keep the sender's identifiers. An intake only adds: an
// identifier already stored, or given twice, refuses the whole file.
void runIntake(CommandContext &context);

} // namespace vantora::admin
