/*
 * Joins the arguments into one search text, runs SchoolSearch on the store and prints a line of
 * four tab-separated fields per result. The result's kind decides both its label and which of its
 * models supplies the id for the path. Blank text is a usage error with exit code 2, and an empty
 * result is a failure with exit code 1.
 */
#include "find_command.h"

#include "core/services/school_search.h"

namespace vantora::admin {

namespace {

// As many of each kind as a terminal shows at once.
constexpr int PerKind = 20;

QString kindOf(SearchResult::Kind kind)
{
    switch (kind) {
    case SearchResult::Kind::Student: return QStringLiteral("student");
    case SearchResult::Kind::Family: return QStringLiteral("family");
    case SearchResult::Kind::Teacher: return QStringLiteral("teacher");
    case SearchResult::Kind::Group: return QStringLiteral("group");
    }
    return {};
}

QString pathOf(const SearchResult &result)
{
    // Only the model that matches the kind is read. A missing id leaves the path ending in the
    // slash.
    switch (result.kind) {
    case SearchResult::Kind::Student: return StudentModel::collection() + u'/' + result.student.id.value_or(QString());
    case SearchResult::Kind::Family: return ParentModel::collection() + u'/' + result.parent.id.value_or(QString());
    case SearchResult::Kind::Teacher: return TeacherModel::collection() + u'/' + result.teacher.id.value_or(QString());
    case SearchResult::Kind::Group: return GroupModel::collection() + u'/' + result.group.id.value_or(QString());
    }
    return {};
}

// A tab or line break inside a stored name must not split the line.
QString oneField(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

void runFind(CommandContext &context)
{
    // Words typed without quotes form one search: the arguments "blue" and "group" become "blue
    // group".
    const QString text = context.arguments.join(u' ');
    if (text.trimmed().isEmpty())
        throw CommandError{QStringLiteral("Usage: vantora-admin find TEXT"), 2};
    const SearchResults found =
        runNow(context.app, [text](BackendApp &app) { return SchoolSearch(app.store()).find(text, PerKind); });
    if (found.results.isEmpty())
        throw CommandError{QStringLiteral("Nothing found for \u201c%1\u201d.").arg(text.trimmed()), 1};
    for (const SearchResult &result : found.results)
        context.out << kindOf(result.kind) << '\t' << oneField(result.title) << '\t' << oneField(result.detail) << '\t'
                    << pathOf(result) << '\n';
}

} // namespace vantora::admin
