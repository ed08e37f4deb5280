// Second process for the store's multi-process tests: writes to a store file while the
// test process watches or writes the same file.
//   vantora_test_helper set <database> <document path> <typed JSON object>
//   vantora_test_helper fill <database> <collection> <count> <id prefix>
//   vantora_test_helper refuse <database> <collection> <message>
//     from now on every write to a document of that collection fails with the message,
//     as a backend that refuses writes would
// Exit code 0 on success, 1 on a store failure (message on stderr), 2 on bad arguments.

#include "core/backend/backend_error.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/sqlite_document_store.h"
#include "core/backend/value_json.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

using namespace vantora;

namespace {

int usage()
{
    std::fputs("usage: vantora_test_helper set <database> <path> <typed-json>\n"
               "       vantora_test_helper fill <database> <collection> <count> <prefix>\n"
               "       vantora_test_helper refuse <database> <collection> <message>\n",
               stderr);
    return 2;
}

int setDocument(const QStringList &args)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(args[3].toUtf8(), &error);
    if (!json.isObject()) {
        std::fprintf(stderr, "not a JSON object: %s\n", qPrintable(error.errorString()));
        return 2;
    }
    SqliteDocumentStore store(args[1]);
    store.set(args[2], documentFromTypedJson(json.object()));
    return 0;
}

// One write per document, so that the writes of concurrent processes interleave.
int fillCollection(const QStringList &args)
{
    bool ok = false;
    const int count = args[3].toInt(&ok);
    if (!ok || count < 0)
        return usage();
    SqliteDocumentStore store(args[1]);
    for (int i = 0; i < count; ++i) {
        const QString id = args[4] + QLatin1Char('-') + QString::number(i);
        store.set(args[2] + QLatin1Char('/') + id,
                  {{QStringLiteral("writer"), args[4]}, {QStringLiteral("n"), QVariant::fromValue(qint64(i))}});
    }
    return 0;
}

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

int refuseWrites(const QStringList &args)
{
    SqliteDocumentStore(args[1]).newId(); // the store's own tables exist before the triggers
    SqliteConnection connection(args[1]);
    for (const char *event : {"INSERT", "UPDATE", "DELETE"}) {
        const bool deletes = QLatin1String(event) == QLatin1String("DELETE");
        const QString row = deletes ? QStringLiteral("OLD") : QStringLiteral("NEW");
        const QString sql = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON documents WHEN %3.collection = %4"
                                           " BEGIN SELECT RAISE(ABORT, %5); END")
                                .arg(QString(args[2]).remove(QRegularExpression(QStringLiteral("[^A-Za-z]"))),
                                     QLatin1String(event), row, quoted(args[2]), quoted(args[3]));
        connection.exec(sql.toUtf8().constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 4 && args[0] == QLatin1String("set"))
            return setDocument(args);
        if (args.size() == 5 && args[0] == QLatin1String("fill"))
            return fillCollection(args);
        if (args.size() == 4 && args[0] == QLatin1String("refuse"))
            return refuseWrites(args);
    } catch (const BackendError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return usage();
}
