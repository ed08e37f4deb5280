#include "probes.h"

#include "child_probe.h"
#include "monotonic_clock.h"

#include "core/backend/sqlite_document_store.h"

namespace vantora::bench {

// Another program's write: one student's family name changed through a store of its own
// on the same file; announces "written" with the monotonic time the write was committed.
void writeStudentProbe(const ProbeContext &context)
{
    const qsizetype equals = context.argument.indexOf(u'=');
    const QString id = context.argument.left(equals);
    const QString familyName = context.argument.mid(equals + 1);
    SqliteDocumentStore store(context.settings.databasePath());
    store.update(StudentModel::collection() + u'/' + id, {{StudentModel::Key::familyName, familyName}});
    ChildProbe::announce(QStringLiteral("written"), QString::number(monotonicNs()));
}

} // namespace vantora::bench
