/*
 * Closes the current term and opens the next one with its groups and students. preview() reads
 * what the user plans from; the resulting request goes to open(), which checks for an
 * administrator, makes a backup for the embedded backend and commits one batch. prepare() compares
 * the request with the store as it is now and builds that batch together with the rollover record
 * and the counts, without writing anything itself. Whatever stands in the way is thrown as a
 * BackendError before the commit.
 */
#include "core/services/term_rollover.h"

#include "core/backend/document_id.h"
#include "core/clock.h"
#include "core/services/document_path.h"
#include "core/services/record_accounts.h"
#include "core/services/rollover_backup.h"
#include "core/services/rollover_documents.h"
#include "core/services/term_promotion.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace vantora {

using namespace rollover_documents;

namespace {

const QString kStudent = StudentModel::collection();
const QString kGroup = GroupModel::collection();
const QString kSession = SessionModel::collection();

// A missing field, or one that holds something other than text, reads as empty.
QString text(const QVariant &value)
{
    return valueKind(value) == ValueKind::Text ? value.toString() : QString();
}

bool byNames(const StudentModel &a, const StudentModel &b)
{
    const int byName = QString::localeAwareCompare(a.name.value_or(QString()), b.name.value_or(QString()));
    if (byName != 0)
        return byName < 0;
    const int byFamily =
        QString::localeAwareCompare(a.familyName.value_or(QString()), b.familyName.value_or(QString()));
    // The identifier settles equal names, so the order does not depend on how the store returned
    // the documents.
    return byFamily != 0 ? byFamily < 0 : a.id < b.id;
}

bool inCourseOrder(const NextTermGroup &a, const NextTermGroup &b)
{
    const auto rankOf = [](const GroupModel &group) {
        const int rank = TermPromotion::rank(group.level.value_or(QString()), group.sublevel.value_or(QString()));
        // rank() gives -1 for a level or sub-level it does not know, which would sort first; the
        // largest int puts such groups last.
        return rank < 0 ? std::numeric_limits<int>::max() : rank;
    };
    if (rankOf(a.group) != rankOf(b.group))
        return rankOf(a.group) < rankOf(b.group);
    const int byName =
        QString::localeAwareCompare(a.group.name.value_or(QString()), b.group.name.value_or(QString()));
    return byName != 0 ? byName < 0 : a.group.id < b.group.id;
}

// Refuses the rollover with the first lines of what stands in its way.
[[noreturn]] void refuse(const QString &why, const QStringList &lines)
{
    throw BackendError(QStringLiteral("%1 Nothing was written; prepare the next term again.\n%2")
                           .arg(why, shortened(lines, 10).join(u'\n')));
}

// Looks at the request alone, without reading the store. prepare() relies on it for unique
// identifiers, since each one becomes a document path in the batch.
void checkRequest(const NextTermRequest &request)
{
    const QString start = request.session.startDate.value_or(QString());
    const QString end = request.session.endDate.value_or(QString());
    if (request.session.id.value_or(QString()).isEmpty() || start.isEmpty() || end.isEmpty())
        throw BackendError(QStringLiteral("The next term needs a start and an end date."));
    const QDate startDay = QDate::fromString(start, Qt::ISODate);
    const QDate endDay = QDate::fromString(end, Qt::ISODate);
    // The order is compared only when both texts parse as ISO dates. Equal dates pass, so a term
    // may last a single day.
    if (startDay.isValid() && endDay.isValid() && endDay < startDay)
        throw BackendError(QStringLiteral("Please make sure that the end date is after the start date!"));
    QSet<QString> groups;
    for (const GroupModel &group : request.groups) {
        const QString id = group.id.value_or(QString());
        if (id.isEmpty() || groups.contains(id))
            throw BackendError(QStringLiteral("Each new group needs an identifier of its own."));
        groups.insert(id);
    }
    QSet<QString> students;
    for (const NextTermMove &move : request.moves) {
        if (move.studentId.isEmpty() || students.contains(move.studentId))
            throw BackendError(QStringLiteral("Each student may be moved once only."));
        students.insert(move.studentId);
        // An empty target is allowed and means that the student leaves; any other must be one of
        // the new groups collected above.
        if (!move.targetGroup.isEmpty() && !groups.contains(move.targetGroup))
            throw BackendError(QStringLiteral("The student %1 is moved into a group that is not created.")
                                   .arg(move.studentId));
    }
}

} // namespace

QString TermRollover::administrator(BackendApp &app, const QString &what)
{
    const std::optional<AuthUser> user = app.accounts().currentUser();
    // The administrators' list is read only when somebody is signed in. The address returned is
    // what open() stores as the author of the rollover.
    if (!user || !record_accounts::adminEmails(app.store()).contains(user->email))
        throw BackendError(QStringLiteral("Only an administrator can %1.").arg(what));
    return user->email;
}

NextTermPreview TermRollover::preview(BackendApp &app)
{
    NextTermPreview preview;
    preview.embedded = app.settings().backend == BackendKind::Embedded;
    if (preview.embedded)
        preview.backupFolder = RolloverBackup::folder(app.settings());
    DocumentStore &store = app.store();
    const QList<StoredDocument> current =
        store.queryStored(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
    // Without a current term the preview carries only the backend flag and the backup folder;
    // groups and teachers stay empty.
    if (current.isEmpty())
        return preview;
    preview.current = SessionModel::fromStored(StoredFields(current.first().bytes), current.first().id);
    preview.current->id = current.first().id;

    QList<StoredDocument> groupDocuments =
        store.queryStored(Query{kGroup, {}}.where(GroupModel::Key::sessionId, current.first().id));
    // Position of each group in preview.groups, taken just before the group is appended. The
    // positions hold only until the groups are sorted, so the students have to be filed first.
    QHash<QString, qsizetype> groupAt;
    QStringList groupIds;
    for (const StoredDocument &document : groupDocuments) {
        GroupModel group = GroupModel::fromStored(StoredFields(document.bytes), document.id);
        group.id = document.id;
        groupAt.insert(document.id, preview.groups.size());
        groupIds.append(document.id);
        preview.groups.append({group, {}});
    }
    // One query takes at most MaxInValues identifiers, so the groups are asked for in slices. If
    // the limit were 10, 23 groups would need three queries, of 10, 10 and 3.
    for (qsizetype from = 0; from < groupIds.size(); from += Query::MaxInValues) {
        QVariantList chunk;
        for (const QString &id : groupIds.mid(from, Query::MaxInValues))
            chunk.append(id);
        for (const StoredDocument &document :
             store.queryStored(Query{kStudent, {}}.whereIn(StudentModel::Key::group, chunk))) {
            StudentModel student = StudentModel::fromStored(StoredFields(document.bytes), document.id);
            student.id = document.id;
            // The query returned only students whose group is in the slice, so the lookup finds a
            // real position. For an unknown group value() would give 0, the first group.
            preview.groups[groupAt.value(student.group.value_or(QString()))].students.append(student);
        }
    }
    for (NextTermGroup &group : preview.groups)
        std::sort(group.students.begin(), group.students.end(), byNames);
    std::sort(preview.groups.begin(), preview.groups.end(), inCourseOrder);

    for (const StoredDocument &document : store.queryStored(Query{TeacherModel::collection(), {}})) {
        TeacherModel teacher = TeacherModel::fromStored(StoredFields(document.bytes), document.id);
        teacher.id = document.id;
        preview.teachers.append(teacher);
    }
    std::sort(preview.teachers.begin(), preview.teachers.end(), [](const TeacherModel &a, const TeacherModel &b) {
        // Teachers are ordered by family name first, unlike the students above, who go by their
        // own name first.
        const QString left = a.familyName.value_or(QString()) + u' ' + a.name.value_or(QString());
        const QString right = b.familyName.value_or(QString()) + u' ' + b.name.value_or(QString());
        const int order = QString::localeAwareCompare(left, right);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return preview;
}

// Reads everything afresh and commits nothing, which is why open() can call it twice. The caller
// has to commit the returned batch soon, because its conditions describe the store as read here.
TermRollover::Prepared TermRollover::prepare(DocumentStore &store, const NextTermRequest &request, const QString &by,
                                             const QDateTime &at, const QString &backupFile)
{
    checkRequest(request);
    const QList<Document> current = store.query(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
    // More than one session may be marked current; it is enough that the ending one is among them.
    const bool stillCurrent = std::any_of(current.cbegin(), current.cend(),
                                          [&](const Document &session) { return session.id == request.endingSessionId; });
    if (!stillCurrent)
        throw BackendError(QStringLiteral("The term that was to end is no longer the current one: another term was "
                                          "opened or this one ended meanwhile. Nothing was written; prepare the next "
                                          "term again."));

    // This term's groups and everyone in them now: a student placed in one since the
    // preview was read would be left behind unseen.
    QHash<QString, GroupModel> endingGroups;
    // Kept by identifier for two uses: finding who is in these groups now, and comparing old and
    // new levels when the moves are counted.
    for (const Document &document :
         store.query(Query{kGroup, {}}.where(GroupModel::Key::sessionId, request.endingSessionId)))
        endingGroups.insert(document.id, GroupModel::fromJson(document.data, document.id));
    QSet<QString> planned;
    for (const NextTermMove &move : request.moves)
        planned.insert(move.studentId);
    QStringList unplanned;
    for (const Document &document : whereIn(store, kStudent, StudentModel::Key::group, endingGroups.keys())) {
        if (!planned.contains(document.id))
            unplanned.append(describe(kStudent, document.id, document.data) + QStringLiteral(" was placed in this term "
                                                                                             "since the preview was read."));
    }
    if (!unplanned.isEmpty())
        refuse(QStringLiteral("Students joined this term's groups meanwhile."), unplanned);

    QStringList studentIds(planned.cbegin(), planned.cend());
    const QHash<QString, DocumentData> students = byIds(store, kStudent, studentIds);
    // Differences are collected instead of thrown at the first one, so that the refusal can name
    // several students at once.
    QStringList changed;
    for (const NextTermMove &move : request.moves) {
        const auto found = students.constFind(move.studentId);
        if (found == students.cend())
            changed.append(QStringLiteral("Student %1 was deleted since the preview was read.").arg(move.studentId));
        else if (text(found->value(StudentModel::Key::group)) != move.expectedGroup)
            changed.append(describe(kStudent, move.studentId, *found)
                           + QStringLiteral(" was moved to another group since the preview was read."));
    }
    if (!changed.isEmpty())
        refuse(QStringLiteral("Students were changed on another computer meanwhile."), changed);

    Prepared prepared;
    RolloverRecord &record = prepared.record;
    record.id = newDocumentId();
    record.at = at;
    record.by = by;
    record.sessionId = request.session.id.value_or(QString());
    record.previousSessionId = request.endingSessionId;
    record.backupFile = backupFile;
    WriteBatch &batch = prepared.batch;
    // All current sessions are recorded and required, not just the ending one, because the update
    // below clears the flag on every one of them.
    for (const Document &session : current) {
        record.previousSessionIds.append(session.id);
        batch.require(session.path, {{SessionModel::Key::isCurrent, true}},
                      describe(kSession, session.id, session.data)
                          + QStringLiteral(" ended meanwhile, so the next term was not opened."));
    }
    // The condition carries every field read for the student, not only the group: a changed name
    // or phone counts as a change too. The new history is built from this same reading.
    for (const NextTermMove &move : request.moves)
        batch.require(documentPath(kStudent, move.studentId), students.value(move.studentId),
                      describe(kStudent, move.studentId, students.value(move.studentId))
                          + QStringLiteral(" was changed meanwhile, so the next term was not opened. Prepare it again."));
    // Queued ahead of the new term, whose document has isCurrent set to true and would match this
    // query as well.
    batch.updateMatching(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true),
                         {{SessionModel::Key::isCurrent, false}});

    SessionModel session = request.session;
    // Set here whatever the request says, so the created term is the current one.
    session.isCurrent = true;
    const QString sessionPath = documentPath(kSession, record.sessionId);
    batch.create(sessionPath, session.toJson());
    record.created.append({sessionPath, session.toJson()});
    QHash<QString, GroupModel> newGroups;
    for (GroupModel group : request.groups) {
        // The loop works on copies: the new term's identifier replaces any the request gave, and
        // an absent teacher becomes an empty text. The batch, the record and newGroups all take
        // this adjusted group.
        group.sessionId = record.sessionId;
        group.teacher = group.teacher.value_or(QString());
        const QString path = documentPath(kGroup, group.id.value_or(QString()));
        batch.create(path, group.toJson());
        record.created.append({path, group.toJson()});
        newGroups.insert(group.id.value_or(QString()), group);
    }

    NextTermOutcome &outcome = prepared.outcome;
    for (const NextTermMove &move : request.moves) {
        const DocumentData stored = students.value(move.studentId);
        RolloverStudentChange change{move.studentId, {}, {}};
        // Only fields the student really had go into `before`, so an absent history stays
        // distinguishable from an empty one.
        for (const QString &field : {QString(StudentModel::Key::group), QString(StudentModel::Key::oldGroups)}) {
            if (stored.contains(field))
                change.before.insert(field, stored.value(field));
        }
        // As placeStudentInGroup keeps it: the group left, appended to the history.
        QVariantList history = stored.value(StudentModel::Key::oldGroups).toList();
        // A student in C with the history A, B who moves to D ends with group D and the history A,
        // B, C. A missing history starts as an empty list.
        history.append(stored.value(StudentModel::Key::group));
        // For a student who leaves, targetGroup is empty and the group is stored as an empty text;
        // the field is not removed.
        change.after = {{StudentModel::Key::group, move.targetGroup}, {StudentModel::Key::oldGroups, history}};
        batch.update(documentPath(kStudent, move.studentId), change.after);
        record.students.append(change);

        // value() gives an empty model for a group outside the ending term, so its level and
        // sub-level then compare as empty texts.
        const GroupModel from = endingGroups.value(move.expectedGroup);
        const GroupModel to = newGroups.value(move.targetGroup);
        // Leaving is tested first, since an empty target has no level to compare. Each move raises
        // one counter: Movers 2 to another Movers 2 group is staying, Movers 2 to Movers 3 is
        // moved.
        if (move.targetGroup.isEmpty())
            ++outcome.studentsLeaving;
        else if (TermPromotion::sameStep(from.level.value_or(QString()), from.sublevel.value_or(QString()),
                                         to.level.value_or(QString()), to.sublevel.value_or(QString())))
            ++outcome.studentsStaying;
        else
            ++outcome.studentsMoved;
    }
    // Added after the loop, when the record holds every created document and student change, and
    // in the same batch as the changes it describes.
    batch.create(documentPath(RolloverRecord::collection(), record.id), record.toDocument());
    outcome.rolloverId = record.id;
    outcome.sessionId = record.sessionId;
    outcome.backupFile = backupFile;
    outcome.groupsCreated = int(request.groups.size());
    return prepared;
}

NextTermOutcome TermRollover::open(BackendApp &app, const NextTermRequest &request)
{
    const QString by = administrator(app, QStringLiteral("open the next term"));
    // Taken once, so that the backup and the rollover record carry the same time.
    const QDateTime at = Clock::now();
    const bool embedded = app.settings().backend == BackendKind::Embedded;
    // Checked once before the backup, which takes a while, and again with the backup's name.
    prepare(app.store(), request, by, at, QString());
    const QString backupFile = embedded ? RolloverBackup::make(app.settings(), at) : QString();
    // The data may have changed during the backup, so the batch committed is built from this
    // second reading. If it is refused now, the backup file remains but the store is untouched.
    const Prepared prepared = prepare(app.store(), request, by, at, backupFile);
    app.store().commit(prepared.batch);
    return prepared.outcome;
}

} // namespace vantora
