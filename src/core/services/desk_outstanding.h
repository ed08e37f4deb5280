#pragma once

#include "core/backend/document_store.h"
#include "core/model/field_reader.h"
#include "core/money.h"
#include "core/services/outstanding.h"

#include <functional>

namespace vantora::desk_reads {

// Who still owes for the term and the term's totals, by the rules of TermFees; the rows'
// families are left empty. `eachPayment`, when set, is also given every payment of the
// term as it is read, so that another figure needs no second read.
Outstanding outstandingOf(DocumentStore &store, const SessionModel &term, const Money &money,
                          const std::function<void(const FieldReader &)> &eachPayment = {});

} // namespace vantora::desk_reads
