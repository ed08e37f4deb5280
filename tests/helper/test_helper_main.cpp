// Second process for the store's multi-process tests: writes to a store file while the
// test process watches or writes the same file, or acts as another staff machine on the
// school of a deployment settings file.
//   vantora_test_helper set <database> <document path> <typed JSON object>
//   vantora_test_helper fill <database> <collection> <count> <id prefix>
//   vantora_test_helper open-sessions <settings> <id prefix> <rounds>
//       opens one session per line read on stdin, answering "opened <n>" each time
//   vantora_test_helper watch <settings> <collection> <count>
//       prints "watching" at the first delivery, exits 0 once the collection holds
//       <count> documents, 1 after 60 s
// Exit code 0 on success, 1 on a store failure (message on stderr), 2 on bad arguments.

#include "core/backend/backend_error.h"
#include "core/backend/sqlite_document_store.h"
#include "core/backend/value_json.h"
#include "core/services/firebase_connect.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QStringList>
#include <QTimer>

#include <iostream>
#include <string>

#include <cstdio>

using namespace vantora;

namespace {

int usage()
{
    std::fputs("usage: vantora_test_helper set <database> <path> <typed-json>\n"
               "       vantora_test_helper fill <database> <collection> <count> <prefix>\n",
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
        if (args.size() == 4 && args[0] == QLatin1String("open-sessions"))
            return openSessions(args);
        if (args.size() == 4 && args[0] == QLatin1String("watch"))
            return watchCollection(args, app);
    } catch (const BackendError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return usage();
}
