/*
 * Turns a JSON file into one batch of new documents. The file is read up to a size limit and
 * parsed into a plan, the plan is checked against the store, and the batch is committed only when
 * no conflict was found. Check and commit run in the same runNow job, which hands back the
 * conflict text, empty on success.
 */
#include "pre_registration_intake.h"

#include "core/backend/backend_error.h"
#include "intake_parser.h"

#include <QFile>

namespace vantora::admin {

namespace {

QByteArray readIntakeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError{QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString())};
    // One byte more than allowed is enough to refuse an oversized file (or a pipe).
    const QByteArray bytes = file.read(IntakeParser::MaxFileBytes + 1);
    // A failed read can return the same empty array as an empty file, so only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError)
        throw CommandError{QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString())};
    return bytes;
}

// Names the first entry whose document exists, or whose parent does not.
QString firstConflict(DocumentStore &store, const IntakePlan &plan)
{
    // These parents are only referred to, so the test is the reverse of the one below: here a
    // missing document is the conflict.
    for (const IntakeItem &parent : plan.storedParents)
        if (!store.get(QStringLiteral("Parent/") + parent.id))
            return QStringLiteral("%1: no stored parent has the id \"%2\"").arg(parent.where, parent.id);
    // Returns the message for the first item whose path, such as "Parent/p7", is already taken, or
    // an empty string when all are free.
    const auto stored = [&store](const QString &collection, const QList<IntakeItem> &items) -> QString {
        for (const IntakeItem &item : items)
            if (store.get(collection + QLatin1Char('/') + item.id))
                return QStringLiteral("%1: the id \"%2\" is already stored in %3; an intake only adds new"
                                      " records (refer to a stored parent with \"parentId\")")
                    .arg(item.where, item.id, collection);
        return {};
    };
    const QString parent = stored(QStringLiteral("Parent"), plan.parents);
    // New parents are reported before pre-registrations, so a file with conflicts in both names
    // the parent first.
    return parent.isEmpty() ? stored(QStringLiteral("PreRegistered"), plan.preRegistrations) : parent;
}

} // namespace

void runIntake(CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin intake FILE.json"), 2};
    const QString fileName = context.arguments.first();
    const IntakePlan plan = IntakeParser::parse(readIntakeFile(fileName), fileName);
    const QString conflict = runNow(context.app, [&plan](BackendApp &a) {
        const QString found = firstConflict(a.store(), plan);
        if (found.isEmpty())
            a.store().commit(plan.batch); // creates only: a record stored meanwhile fails it whole
        return found;
    });
    // A conflict means the commit was skipped, which is what makes the added sentence true.
    if (!conflict.isEmpty())
        throw CommandError{conflict + QStringLiteral(". Nothing was stored.")};
    context.out << "Stored " << plan.preRegistrations.size() << " pre-registration(s).\n";
}

} // namespace vantora::admin
