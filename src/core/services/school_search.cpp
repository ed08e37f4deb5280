/*
 * Answers a search over students, families, teachers and groups. The text is parsed into terms,
 * one matcher built from them is passed to a method per kind, and each method takes ranked ids
 * from it, reads the records behind them in bulk, adds related records for the detail line, and
 * sorts what is left. Ids whose records cannot be read drop out along the way, so a kind can
 * return fewer results than the matcher found.
 */
#include "core/services/school_search.h"

#include "core/backend/search_index_fields.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/search_matcher.h"

#include <algorithm>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// The records of these documents that can be read, by identifier.
template<class Record>
QHash<QString, Record> readable(DocumentStore &store, const QString &collection, const QStringList &ids)
{
    // Ids that are not stored or cannot be parsed are simply missing from the hash. Callers
    // therefore look records up with constFind and skip or replace what is absent. An empty id
    // list costs no read.
    QHash<QString, Record> byId;
    if (ids.isEmpty())
        return byId;
    for (const StoredDocument &document : store.getAllStored(collection, ids)) {
        try {
            Record record = Record::fromStored(StoredFields(document.bytes), document.id);
            // Set from the document itself, because rank finds a result's total by the id in its
            // record.
            record.id = document.id;
            byId.insert(document.id, record);
        } catch (const BackendError &) {
            // Its own page says what is wrong with it.
        }
    }
    return byId;
}

QStringList idsOf(const QList<SearchRanked> &ranked)
{
    QStringList ids;
    for (const SearchRanked &hit : ranked)
        ids.append(hit.id);
    return ids;
}

// Blank parts are dropped together with their separator, so a person with only one name gets no
// stray space. Parts that are kept are not trimmed.
QString joined(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

QString personName(const OptionalText &first, const OptionalText &second)
{
    return joined({first.value_or(QString()), second.value_or(QString())}, QStringLiteral(" "));
}

// Level "Flyers", sub-level "2" and name "A" give "Flyers 2 – A"; without a name the label is just
// "Flyers 2".
QString groupLabel(const GroupModel &group)
{
    const QString level = joined({group.level.value_or(QString()), group.sublevel.value_or(QString())},
                                 QStringLiteral(" "));
    return joined({level, group.name.value_or(QString())}, QStringLiteral(" – "));
}

// Best first; within one match, by title.
void rank(QList<SearchResult> &results, const QList<SearchRanked> &ranked)
{
    // A SearchResult carries its match but not its total, so the totals are taken from the
    // matcher's hits.
    QHash<QString, int> totals;
    for (const SearchRanked &hit : ranked)
        totals.insert(hit.id, hit.total);
    // The id is chosen by kind because a result can hold more than one record: a family result
    // also has its first child in student.
    const auto idOf = [](const SearchResult &result) {
        switch (result.kind) {
        case SearchResult::Kind::Student: return result.student.id.value_or(QString());
        case SearchResult::Kind::Family: return result.parent.id.value_or(QString());
        case SearchResult::Kind::Teacher: return result.teacher.id.value_or(QString());
        case SearchResult::Kind::Group: return result.group.id.value_or(QString());
        }
        return QString();
    };
    // The match is compared first, then the total over all terms, then the title in the user's
    // locale. The sort is stable, so results equal in all three stay in the order the matcher gave
    // them.
    std::stable_sort(results.begin(), results.end(), [&](const SearchResult &a, const SearchResult &b) {
        if (a.match != b.match)
            return a.match > b.match;
        const int totalA = totals.value(idOf(a));
        const int totalB = totals.value(idOf(b));
        if (totalA != totalB)
            return totalA > totalB;
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
}

} // namespace

SearchResults SchoolSearch::find(const QString &text, int perKind)
{
    SearchResults found;
    found.text = text;
    const QList<SearchTerm> terms = SearchTerm::parse(text);
    // Text without any usable term gives an empty answer that still carries the text.
    if (terms.isEmpty() || perKind <= 0)
        return found;
    // Built once for all four kinds, since its constructor already queries the store for similar
    // words.
    SearchMatcher matcher(m_store, terms);
    // The kinds follow one another and are not ranked against each other. With perKind 5 the list
    // holds at most 20 results.
    found.results = students(matcher, perKind) + families(matcher, perKind) + teachers(matcher, perKind)
        + groups(matcher, perKind);
    return found;
}

QList<SearchResult> SchoolSearch::students(SearchMatcher &matcher, int limit)
{
    const QList<SearchRanked> ranked = matcher.find(kStudent, {}, limit);
    const QHash<QString, StudentModel> students = readable<StudentModel>(m_store, kStudent, idsOf(ranked));
    // Collected first so that all groups are read in one call. Students of the same group add its
    // id more than once; the hash still keeps one entry for it.
    QStringList groupIds;
    for (const StudentModel &student : students) {
        if (!student.group.value_or(QString()).isEmpty())
            groupIds.append(*student.group);
    }
    const QHash<QString, GroupModel> groups = readable<GroupModel>(m_store, kGroup, groupIds);
    QList<SearchResult> results;
    // Goes through the hits rather than the hash, whose order is arbitrary, so that rank starts
    // from the matcher's order.
    for (const SearchRanked &hit : ranked) {
        const auto student = students.constFind(hit.id);
        if (student == students.cend())
            continue;
        SearchResult result;
        result.kind = SearchResult::Kind::Student;
        // The weakest of the document's term matches counts: one poorly matched word lowers the
        // whole result.
        result.match = hit.worst;
        result.student = *student;
        result.title = personName(student->name, student->familyName);
        // A student whose group is not stored or cannot be read is shown like one without a group.
        const auto group = groups.constFind(student->group.value_or(QString()));
        result.detail = joined({group != groups.cend() ? groupLabel(*group) : QStringLiteral("No group"),
                                student->level.value_or(QString())},
                               QStringLiteral(" · "));
        results.append(result);
    }
    rank(results, ranked);
    return results;
}

QList<SearchResult> SchoolSearch::families(SearchMatcher &matcher, int limit)
{
    const QList<SearchRanked> ranked = matcher.find(kParent, {}, limit);
    const QHash<QString, ParentModel> parents = readable<ParentModel>(m_store, kParent, idsOf(ranked));
    // Every family's children in a few reads.
    QHash<QString, QList<StudentModel>> children;
    // Children point to their parent by document reference, so the ids are turned into references
    // before they can be compared in the query.
    QVariantList references;
    for (const QString &id : parents.keys())
        references.append(QVariant::fromValue(DocumentReference{pathOf(kParent, id)}));
    // One query accepts at most Query::MaxInValues references, so they go in slices. If the
    // maximum were 10, 25 families would take three queries; mid returns the shorter rest for the
    // last.
    for (qsizetype start = 0; start < references.size(); start += Query::MaxInValues) {
        const Query query =
            Query{kStudent, {}}.whereIn(StudentModel::Key::parent, references.mid(start, Query::MaxInValues));
        for (const StoredDocument &document : m_store.queryStored(query)) {
            // A child that cannot be read is left out, while its family is still listed.
            try {
                StudentModel child = StudentModel::fromStored(StoredFields(document.bytes), document.id);
                child.id = document.id;
                children[child.parentId().value_or(QString())].append(child);
            } catch (const BackendError &) {
            }
        }
    }
    QList<SearchResult> results;
    for (const SearchRanked &hit : ranked) {
        const auto parent = parents.constFind(hit.id);
        if (parent == parents.cend())
            continue;
        SearchResult result;
        result.kind = SearchResult::Kind::Family;
        result.match = hit.worst;
        result.parent = *parent;
        result.children = children.value(hit.id);
        // This order decides both the names in the detail line and which child becomes
        // result.student below.
        std::sort(result.children.begin(), result.children.end(), [](const StudentModel &a, const StudentModel &b) {
            return QString::localeAwareCompare(personName(a.name, a.familyName), personName(b.name, b.familyName)) < 0;
        });
        if (!result.children.isEmpty())
            result.student = result.children.first();
        result.title = joined({parent->familyName.value_or(QString()), parent->name.value_or(QString())},
                              QStringLiteral(" & "));
        QStringList names;
        for (const StudentModel &child : std::as_const(result.children))
            names.append(personName(child.name, child.familyName));
        result.detail = joined({parent->phoneNumber.value_or(QString()), parent->additionalPhoneNumber.value_or(QString()),
                                parent->email.value_or(QString()),
                                names.isEmpty() ? QStringLiteral("No children")
                                                : QStringLiteral("Children: ") + names.join(QStringLiteral(", "))},
                               QStringLiteral(" · "));
        results.append(result);
    }
    rank(results, ranked);
    return results;
}

QList<SearchResult> SchoolSearch::teachers(SearchMatcher &matcher, int limit)
{
    const QList<SearchRanked> ranked = matcher.find(kTeacher, {}, limit);
    const QHash<QString, TeacherModel> teachers = readable<TeacherModel>(m_store, kTeacher, idsOf(ranked));
    QList<SearchResult> results;
    for (const SearchRanked &hit : ranked) {
        const auto teacher = teachers.constFind(hit.id);
        if (teacher == teachers.cend())
            continue;
        SearchResult result;
        result.kind = SearchResult::Kind::Teacher;
        result.match = hit.worst;
        result.teacher = *teacher;
        // Family name first, unlike the title of a student.
        result.title = personName(teacher->familyName, teacher->name);
        result.detail = joined({teacher->phoneNumber.value_or(QString()), teacher->email.value_or(QString())},
                               QStringLiteral(" · "));
        results.append(result);
    }
    rank(results, ranked);
    return results;
}

QList<SearchResult> SchoolSearch::groups(SearchMatcher &matcher, int limit)
{
    const QList<Document> current =
        m_store.query(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
    // Only groups of the current term are searched, so without one there are none to return.
    // Should several terms be marked current, the first one returned is used.
    if (current.isEmpty())
        return {};
    // The term is a required tag in the lookup rather than a filter on its results; otherwise
    // groups of other terms could use up the limit and push out those wanted.
    const SearchTerm term{SearchTerm::Kind::Tag, SearchIndexFields::sessionTag(current.first().id), {}};
    const QList<SearchRanked> ranked = matcher.find(kGroup, {term}, limit);
    const QHash<QString, GroupModel> groups = readable<GroupModel>(m_store, kGroup, idsOf(ranked));
    QStringList teacherIds;
    for (const GroupModel &group : groups) {
        if (!group.teacher.value_or(QString()).isEmpty())
            teacherIds.append(*group.teacher);
    }
    const QHash<QString, TeacherModel> teachers = readable<TeacherModel>(m_store, kTeacher, teacherIds);
    QList<SearchResult> results;
    for (const SearchRanked &hit : ranked) {
        const auto group = groups.constFind(hit.id);
        if (group == groups.cend())
            continue;
        SearchResult result;
        result.kind = SearchResult::Kind::Group;
        result.match = hit.worst;
        result.group = *group;
        result.title = groupLabel(*group);
        // A teacher who is not stored or cannot be read is shown as "No teacher", although the
        // group still names one.
        const auto teacher = teachers.constFind(group->teacher.value_or(QString()));
        result.detail = teacher != teachers.cend()
            ? QStringLiteral("Teacher: ") + personName(teacher->familyName, teacher->name)
            : QStringLiteral("No teacher");
        results.append(result);
    }
    rank(results, ranked);
    return results;
}

} // namespace vantora
