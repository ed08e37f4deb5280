// Second process for the store's multi-process tests: writes to a store file while the
// test process watches or writes the same file, or acts as another staff machine on the
// school of a deployment settings file.
//   vantora_test_helper set <database> <document path> <typed JSON object>
//   vantora_test_helper set-school <settings> <document path> <typed JSON object>
//       the same on the school of a deployment settings file, either backend
//   vantora_test_helper desk-payments <settings> <parent> <student> <count>
//       takes <count> front-desk payments of 1.00 in cash for that child as the account
//       signed in on the profile, printing each receipt's number
//   vantora_test_helper fill <database> <collection> <count> <id prefix>
//   vantora_test_helper open-sessions <settings> <id prefix> <rounds>
//       opens one session per line read on stdin, answering "opened <n>" each time
//   vantora_test_helper watch <settings> <collection> <count>
//       prints "watching" at the first delivery, exits 0 once the collection holds
//       <count> documents, 1 after 60 s
//   vantora_test_helper refuse <database> <collection> <message>
//       from now on every write to a document of that collection fails with the message,
//       as a backend that refuses writes would
//   vantora_test_helper batches <database> <first batch> <documents per batch>
//       writes batch after batch, each a create-only batch of Kill/<batch>-<n>, and prints
//       "done <batch>" once a batch is committed; runs until killed
//   vantora_test_helper hold <database> <milliseconds>
//       takes the write lock of an existing store, prints "holding", and commits after
//       the given time
//   vantora_test_helper restore <backup> <database> <storage> <step>
//       restores the backup, but after the restore's <step>th change on the disk prints
//       "stopped after <what>" and ends at once (exit code 86), as if killed there;
//       prints "restored" when the restore finished first
// Exit code 0 on success, 1 on a store failure (message on stderr), 2 on bad arguments.

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/backend/sqlite/sqlite_restore.h"
#include "core/backend/value_json.h"
#include "core/services/firebase_connect.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <iostream>
#include <string>

#include <cstdio>

#include <unistd.h>

using namespace vantora;

namespace {

int usage()
{
    std::fputs("usage: vantora_test_helper set <database> <path> <typed-json>\n"
               "       vantora_test_helper set-school <settings> <path> <typed-json>\n"
               "       vantora_test_helper desk-payments <settings> <parent> <student> <count>\n"
               "       vantora_test_helper fill <database> <collection> <count> <prefix>\n"
               "       vantora_test_helper refuse <database> <collection> <message>\n"
               "       vantora_test_helper batches <database> <first batch> <per batch>\n"
               "       vantora_test_helper hold <database> <milliseconds>\n"
               "       vantora_test_helper restore <backup> <database> <storage> <step>\n",
               stderr);
    return 2;
}

std::optional<DocumentData> typedDocument(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!json.isObject()) {
        std::fprintf(stderr, "not a JSON object: %s\n", qPrintable(error.errorString()));
        return std::nullopt;
    }
    return documentFromTypedJson(json.object());
}

int setDocument(const QStringList &args)
{
    const std::optional<DocumentData> data = typedDocument(args[3]);
    if (!data)
        return 2;
    SqliteDocumentStore store(args[1]);
    store.set(args[2], *data);
    return 0;
}

int takeDeskPayments(const QStringList &args)
{
    bool ok = false;
    const int count = args[4].toInt(&ok);
    if (!ok || count < 1)
        return 2;
    BackendApp app(DeploymentSettings::load(args[1]));
    FirebaseConnect service(app);
    for (int i = 0; i < count; ++i) {
        DeskPayment payment{args[2], {{args[3], 100}}, QStringLiteral("cash"), QString()};
        QFuture<ReceiptModel> taken = service.takeDeskPayment(payment);
        taken.waitForFinished();
        std::printf("%s\n", qPrintable(taken.result().number.value_or(QString())));
        std::fflush(stdout);
    }
    return 0;
}

int setSchoolDocument(const QStringList &args)
{
    const std::optional<DocumentData> data = typedDocument(args[3]);
    if (!data)
        return 2;
    BackendApp app(DeploymentSettings::load(args[1]));
    app.run([path = args[2], data = *data](BackendApp &backend) { backend.store().set(path, data); }).waitForFinished();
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

// Like a staff member opening a term, once per line the test process sends.
int openSessions(const QStringList &args)
{
    bool ok = false;
    const int rounds = args[3].toInt(&ok);
    if (!ok || rounds < 1)
        return usage();
    BackendApp app(DeploymentSettings::load(args[1]));
    std::string line;
    for (int round = 0; round < rounds && std::getline(std::cin, line); ++round) {
        const QString id = args[2] + QString::number(round);
        auto opened = FirebaseConnect(app).openSession(id, {{QStringLiteral("id"), id}, {QStringLiteral("isCurrent"), true}});
        opened.waitForFinished();
        std::cout << "opened " << round << std::endl;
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

// A live list on another machine: the way the all-students picker watches.
int watchCollection(const QStringList &args, QCoreApplication &application)
{
    bool ok = false;
    const int count = args[3].toInt(&ok);
    if (!ok || count < 0)
        return usage();
    BackendApp app(DeploymentSettings::load(args[1]));
    bool announced = false;
    const auto handle = app.watch(
        args[2],
        [&](const QList<Document> &documents) {
            QMetaObject::invokeMethod(&application, [&, size = documents.size()] {
                if (!announced)
                    std::cout << "watching" << std::endl;
                announced = true;
                if (size == count)
                    application.exit(0);
            });
        },
        [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    QTimer::singleShot(60000, &application, [&application] { application.exit(1); });
    return application.exec();
}

// A writer that acknowledges each batch only after its commit returned.
int writeBatches(const QStringList &args)
{
    bool firstOk = false, sizeOk = false;
    const qint64 first = args[2].toLongLong(&firstOk);
    const int size = args[3].toInt(&sizeOk);
    if (!firstOk || !sizeOk || size < 1)
        return usage();
    SqliteDocumentStore store(args[1]);
    for (qint64 batch = first;; ++batch) {
        WriteBatch writes;
        for (int n = 0; n < size; ++n)
            writes.create(QStringLiteral("Kill/%1-%2").arg(batch).arg(n),
                          {{QStringLiteral("batch"), batch}, {QStringLiteral("n"), qint64(n)},
                           {QStringLiteral("text"), QString(100, QLatin1Char('x'))}});
        store.commit(writes);
        std::printf("done %lld\n", static_cast<long long>(batch));
        std::fflush(stdout);
    }
}

// A long write of another program, as a large intake would be.
int holdWriteLock(const QStringList &args)
{
    bool ok = false;
    const int milliseconds = args[2].toInt(&ok);
    if (!ok || milliseconds < 0)
        return usage();
    SqliteConnection connection(args[1]); // a store that exists, whatever its schema

    SqliteTransaction transaction(connection);
    connection.exec("INSERT INTO collection_changes (collection, counter) VALUES ('Lock', 1)"
                    " ON CONFLICT (collection) DO UPDATE SET counter = counter + 1");
    std::puts("holding");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    transaction.commit();
    return 0;
}

// A restore cut short after a given step, as a kill or a power cut would.
int restoreUntil(const QStringList &args)
{
    bool ok = false;
    const int last = args[4].toInt(&ok);
    if (!ok || last < 1)
        return usage();
    int steps = 0;
    SqliteRestore::setStepHook([&steps, last](const QString &step) {
        if (++steps == last) {
            std::printf("stopped after %s\n", qPrintable(step));
            std::fflush(stdout);
            ::_exit(86);
        }
    });
    SqliteRestore::run(args[1], args[2], args[3]);
    std::puts("restored");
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
        if (args.size() == 5 && args[0] == QLatin1String("desk-payments"))
            return takeDeskPayments(args);
        if (args.size() == 4 && args[0] == QLatin1String("set-school"))
            return setSchoolDocument(args);
        if (args.size() == 5 && args[0] == QLatin1String("fill"))
            return fillCollection(args);
        if (args.size() == 4 && args[0] == QLatin1String("open-sessions"))
            return openSessions(args);
        if (args.size() == 4 && args[0] == QLatin1String("watch"))
            return watchCollection(args, app);
        if (args.size() == 4 && args[0] == QLatin1String("refuse"))
            return refuseWrites(args);
        if (args.size() == 4 && args[0] == QLatin1String("batches"))
            return writeBatches(args);
        if (args.size() == 3 && args[0] == QLatin1String("hold"))
            return holdWriteLock(args);
        if (args.size() == 5 && args[0] == QLatin1String("restore"))
            return restoreUntil(args);
    } catch (const BackendError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return usage();
}
