// Every record's fromJson on any document (given as typed JSON): a record or a
// BackendError, and what a record writes it reads back.

#include "core/backend/backend_error.h"
#include "core/backend/value_json.h"
#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "typed_json_input.h"

#include <cstddef>
#include <cstdint>

using namespace vantora;

namespace {

// Calls fromJson twice and toJson twice for one record type, and compares the two outputs. The
// input itself is not compared, so a record may drop or normalize what it reads as long as its own
// output is stable.
template<class Record>
void readAndWriteBack(const DocumentData &document)
{
    Record record;
    try {
        record = Record::fromJson(document, QStringLiteral("fuzz"));
    } catch (const BackendError &) {
        return;
    }
    // Outside the try on purpose: a BackendError from reading back the record's own output is not
    // an accepted refusal, so it leaves the function uncaught and stops the fuzzer.
    const DocumentData written = record.toJson();
    if (!valuesEqual(Record::fromJson(written, QStringLiteral("fuzz")).toJson(), written))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<DocumentData> document = typedJsonDocument(data, size);
    if (!document)
        return 0;
    // One input is tried against every type in turn; a refusal by one returns only from that call,
    // so the others still run.
    readAndWriteBack<EventModel>(*document);
    readAndWriteBack<GradeModel>(*document);
    readAndWriteBack<GroupModel>(*document);
    readAndWriteBack<MessageModel>(*document);
    readAndWriteBack<ParentModel>(*document);
    readAndWriteBack<PaymentModel>(*document);
    readAndWriteBack<PreRegistered>(*document);
    readAndWriteBack<SessionModel>(*document);
    readAndWriteBack<StudentModel>(*document);
    readAndWriteBack<TeacherModel>(*document);
    return 0;
}
