#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "support/helper_process.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

constexpr int kPerBatch = 20;
constexpr qint64 kBatchesPerRound = 1000000;

// VANTORA_KILL_ITERATIONS sets the number of kills; VANTORA_RELIABILITY=long asks for
// 1,000; a few dozen otherwise.
int iterations()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VANTORA_KILL_ITERATIONS", &ok);
    if (ok && asked > 0)
        return asked;
    return qEnvironmentVariable("VANTORA_RELIABILITY") == QLatin1String("long") ? 1000 : 30;
}

// Batches the writer reported done: only whole lines count.
QSet<qint64> acknowledged(const QByteArray &output)
{
    QSet<qint64> done;
    static const QRegularExpression line(s("^done (\\d+)$"));
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the last piece has no newline yet
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(lines.at(i)));
        if (match.hasMatch())
            done.insert(match.captured(1).toLongLong());
    }
    return done;
}

} // namespace

// A writer killed at a random moment, again and again: the store stays whole, every
// batch the writer reported done is there, and no batch is there in part.
class StoreKillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writerKilledAtRandomLosesNothingAcknowledged();
};

void StoreKillTest::writerKilledAtRandomLosesNothingAcknowledged()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(s("store/vantora.sqlite3"));
    qint64 acknowledgedTotal = 0;
    const int rounds = iterations();
    for (int round = 0; round < rounds; ++round) {
        const qint64 first = qint64(round) * kBatchesPerRound;
        HelperProcess writer(s(VANTORA_TEST_HELPER_BINARY),
                             {s("batches"), database, QString::number(first), QString::number(kPerBatch)});
        QVERIFY(writer.process().waitForStarted());
        QTest::qWait(QRandomGenerator::global()->bounded(20, 400));
        writer.kill();
        const QSet<qint64> done = acknowledged(writer.process().readAllStandardOutput());
        acknowledgedTotal += done.size();

        SqliteDocumentStore store(database); // recovers the log the writer left
        {
            SqliteConnection raw(database);
            SqliteStatement &check = raw.prepare("PRAGMA integrity_check");
            QVERIFY(check.step());
            QCOMPARE(check.text(0), s("ok"));
            check.reset();
        }
        QHash<qint64, int> perBatch;
        for (const Document &document : store.query(Query{s("Kill"), {}}))
            ++perBatch[document.data.value(s("batch")).toLongLong()];
        for (qint64 batch : done)
            QVERIFY2(perBatch.value(batch) == kPerBatch, qPrintable(s("acknowledged batch %1 lost").arg(batch)));
        for (auto it = perBatch.cbegin(); it != perBatch.cend(); ++it) {
            QVERIFY2(it.value() == kPerBatch, qPrintable(s("batch %1 is half written").arg(it.key())));
            if (it.key() >= first) // the index was written with the documents
                QCOMPARE(store.query(Query{s("Kill"), {}}.where(s("batch"), it.key())).size(), kPerBatch);
        }
    }
    qInfo("%d kills, %lld acknowledged batches of %d documents, none lost", rounds, acknowledgedTotal, kPerBatch);
}

QTEST_GUILESS_MAIN(StoreKillTest)
#include "tst_store_kill.moc"
