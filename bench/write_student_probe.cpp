#include "probes.h"

#include "child_probe.h"
#include "monotonic_clock.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"

namespace vantora::bench {

// Another program's write: one text field of a student set through a store of its own
// on the same file; announces "written" with the monotonic time the write was committed.
void writeStudentProbe(const ProbeContext &context)
{
    const QStringList parts = context.argument.split(u'=');
    if (parts.size() != 3)
        throw BackendError(QStringLiteral("write-student takes ID=FIELD=VALUE"));
    SqliteDocumentStore store(context.settings.databasePath());
    store.update(StudentModel::collection() + u'/' + parts.at(0), {{parts.at(1), parts.at(2)}});
    ChildProbe::announce(QStringLiteral("written"), QString::number(monotonicNs()));
}

// Another program's payment: stored under the identifier given, a copy of the first
// payment or, with "ID@SOURCE", of that one; removed with "-ID"; announces "written" as
// above.
void writePaymentProbe(const ProbeContext &context)
{
    SqliteDocumentStore store(context.settings.databasePath());
    if (context.argument.startsWith(u'-')) {
        store.remove(PaymentModel::collection() + u'/' + context.argument.mid(1));
    } else {
        // "new@source" copies that payment; a bare identifier copies the first one.
        const QString id = context.argument.section(u'@', 0, 0);
        const QString source = context.argument.section(u'@', 1);
        std::optional<Document> copied;
        if (!source.isEmpty())
            copied = store.get(PaymentModel::collection() + u'/' + source);
        else if (const QList<Document> first = store.page(PaymentModel::collection(), QString(), 1); !first.isEmpty())
            copied = first.first();
        if (!copied)
            throw BackendError(QStringLiteral("The store holds no payment to copy"));
        DocumentData payment = copied->data;
        payment.insert(PaymentModel::Key::id, id);
        store.commit(WriteBatch().create(PaymentModel::collection() + u'/' + id, payment));
    }
    ChildProbe::announce(QStringLiteral("written"), QString::number(monotonicNs()));
}

} // namespace vantora::bench
