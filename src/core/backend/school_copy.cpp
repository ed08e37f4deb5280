/*
 * Moves a school between two backends and checks the result, with every access to a store run on
 * that backend's worker while the caller waits. copy refuses or clears a target that holds
 * something, then takes pictures, accounts and documents in that order. The picture step fills
 * m_targetUrls, which sourcePage uses to rewrite each source document for the target. verify reads
 * the source through the same sourcePage, so it must be called on the object that made the copy,
 * after copy. Documents travel in pages, each continuing after the last path of the one before.
 */
#include "core/backend/school_copy.h"

#include "core/backend/backend_error.h"
#include "core/backend/run_now.h"
#include "core/backend/value_texts.h"

#include <QCryptographicHash>

#include <algorithm>

namespace vantora {

namespace {

// A page shorter than this is taken for the last one, so the loops must test against the same size
// they ask for. 4500 documents come as 2000, 2000 and 500; 4000 need a third, empty page to end.
constexpr int pageSize = 2000;

// Texts that are URLs of the source's pictures become the target's URLs of the same.
QVariant withTargetUrls(const QVariant &value, FileStorage &source, const QHash<QString, QString> &targetUrls)
{
    // Each text is looked up whole. One that the source's storage does not recognise as its URL,
    // or whose picture was not copied, stays as it is.
    return withTextsChanged(value, [&](const QString &text) -> std::optional<QString> {
        const std::optional<QString> objectPath = source.objectPathOfUrl(text);
        if (objectPath && targetUrls.contains(*objectPath))
            return targetUrls.value(*objectPath);
        return std::nullopt;
    });
}

[[noreturn]] void differ(const QString &what)
{
    throw BackendError(QStringLiteral("The copy differs from the original: %1").arg(what));
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

SchoolCopy::SchoolCopy(BackendApp &source, BackendApp &target, Progress progress)
    : m_source(source), m_target(target), m_progress(std::move(progress))
{
}

void SchoolCopy::report(const QString &message) const
{
    if (m_progress)
        m_progress(message);
}

SchoolCopy::Counts SchoolCopy::countsOf(BackendApp &app)
{
    return runNow(app, [](BackendApp &a) {
        Counts counts;
        // The empty path asks for the first page. The whole count is one piece of work on the
        // worker.
        for (QString after;;) {
            const QList<Document> page = a.store().documentsAfter(after, pageSize);
            counts.documents += page.size();
            if (page.size() < pageSize)
                break;
            after = page.last().path;
        }
        counts.accounts = a.accounts().accountRows().size();
        counts.pictures = a.storage().objectPaths().size();
        return counts;
    });
}

SchoolCopy::Counts SchoolCopy::copy(bool replace)
{
    // Settings can name one store two ways (a link to the folder, another host name);
    // replacing a school with itself would remove it, so what the stores are decides.
    const auto identity = [](BackendApp &a) { return a.store().identity(); };
    // This must come before anything is removed: with replace set, clearTarget would otherwise
    // empty the very store that is to be copied.
    if (runNow(m_source, identity) == runNow(m_target, identity))
        throw BackendError(QStringLiteral("The source and the target are the same store, named two ways;"
                                          " nothing was copied or removed."));
    const Counts existing = countsOf(m_target);
    // Any one of the three is enough to count as a school, so a target with accounts but no
    // documents is refused too.
    if (existing.documents + existing.accounts + existing.pictures > 0) {
        if (!replace)
            throw BackendError(QStringLiteral("The target already holds a school (%1 documents, %2 accounts, %3 pictures);"
                                              " nothing was copied. Add --replace to overwrite it.")
                                   .arg(existing.documents)
                                   .arg(existing.accounts)
                                   .arg(existing.pictures));
        clearTarget();
    }
    // Pictures go first because copyDocuments needs the target URL of every picture; documents
    // copied earlier would keep the source's URLs.
    copyPictures();
    const QList<AccountRow> accounts = runNow(m_source, [](BackendApp &a) { return a.accounts().accountRows(); });
    runNow(m_target, [accounts](BackendApp &a) { a.accounts().addAccountRows(accounts); });
    report(QStringLiteral("Copied %1 accounts").arg(accounts.size()));
    copyDocuments();
    // A server plans the first reads on real figures, not on guesses about empty tables.
    runNow(m_target, [](BackendApp &a) { a.store().settleAfterBulkWrite(); });
    // Counted anew from the target rather than added up on the way, so the figures show what it
    // really holds.
    return countsOf(m_target);
}

void SchoolCopy::clearTarget()
{
    report(QStringLiteral("Removing the school the target held"));
    runNow(m_target, [](BackendApp &a) {
        for (const QString &path : a.storage().objectPaths())
            a.storage().remove(path);
        for (const AccountRow &account : a.accounts().accountRows())
            a.accounts().deleteAccount(account.uid);
        // Each round asks for the first page again, since the commit has removed the one before.
        // The loop ends only on an empty page, so it relies on commit having removed the documents
        // by the time it returns.
        for (;;) {
            const QList<Document> page = a.store().documentsAfter(QString(), pageSize);
            if (page.isEmpty())
                return;
            WriteBatch batch;
            for (const Document &document : page)
                batch.remove(document.path);
            a.store().commit(batch);
        }
    });
}

void SchoolCopy::copyPictures()
{
    const QStringList paths = runNow(m_source, [](BackendApp &a) { return a.storage().objectPaths(); });
    // One picture at a time, so that memory holds the bytes of a single picture and not of the
    // whole storage.
    for (const QString &path : paths) {
        const QByteArray bytes = runNow(m_source, [path](BackendApp &a) { return a.storage().read(path); });
        // The URL is asked for once the picture is written, and kept under the object path, which
        // is the same in both storages.
        m_targetUrls.insert(path, runNow(m_target, [path, bytes](BackendApp &a) {
            a.storage().write(path, bytes);
            return a.storage().downloadUrl(path);
        }));
    }
    report(QStringLiteral("Copied %1 pictures").arg(paths.size()));
}

QList<Document> SchoolCopy::sourcePage(const QString &after)
{
    // The lambda runs on the source's worker, so it takes its own copy of the URLs; QHash shares
    // its data, which makes the copy cheap. The rewriting happens there too, because it needs the
    // source's storage to recognise URLs.
    return runNow(m_source, [after, urls = m_targetUrls](BackendApp &a) {
        QList<Document> page = a.store().documentsAfter(after, pageSize);
        for (Document &document : page)
            document.data = withTargetUrls(document.data, a.storage(), urls).toMap();
        return page;
    });
}

void SchoolCopy::copyDocuments()
{
    qsizetype copied = 0;
    for (QString after;;) {
        const QList<Document> page = sourcePage(after);
        if (page.isEmpty())
            break;
        // Each page is committed as a batch of its own, which keeps a batch to at most pageSize
        // documents.
        runNow(m_target, [page](BackendApp &a) {
            WriteBatch batch;
            for (const Document &document : page)
                batch.set(document.path, document.data);
            a.store().commit(batch);
        });
        copied += page.size();
        // Paths are not rewritten, so the last path of the page is also the right place to
        // continue in the source.
        after = page.last().path;
        report(QStringLiteral("Copied %1 documents").arg(copied));
        if (page.size() < pageSize)
            break;
    }
}

SchoolCopy::Counts SchoolCopy::verify()
{
    Counts counts;
    for (QString after;;) {
        const QList<Document> expected = sourcePage(after);
        const QList<Document> found = runNow(m_target, [after](BackendApp &a) {
            return a.store().documentsAfter(after, pageSize);
        });
        // Runs to the longer of the two pages, so a document too many is found as well as one
        // missing. With 3 expected and 4 found, i = 3 stops at the size checks, before expected[3]
        // could be read. Comparing by position relies on both stores giving documents in the same
        // path order.
        for (qsizetype i = 0; i < qMax(expected.size(), found.size()); ++i) {
            if (i >= found.size() || i >= expected.size() || found[i].path != expected[i].path)
                differ(QStringLiteral("the documents after %1 are not the same").arg(after.isEmpty() ? QStringLiteral("the start") : after));
            if (!valuesEqual(found[i].data, expected[i].data))
                differ(QStringLiteral("the document %1").arg(found[i].path));
        }
        counts.documents += found.size();
        // The expected page decides the end: getting here means the found page had the same
        // length.
        if (expected.size() < pageSize)
            break;
        after = expected.last().path;
    }
    const auto accounts = [](BackendApp &a) { return a.accounts().accountRows(); };
    const QList<AccountRow> sourceAccounts = runNow(m_source, accounts);
    // Compares the lists row by row, so the order of the accounts counts as well as their
    // contents.
    if (runNow(m_target, accounts) != sourceAccounts)
        differ(QStringLiteral("the accounts"));
    counts.accounts = sourceAccounts.size();

    const auto pictures = [](BackendApp &a) {
        QStringList paths = a.storage().objectPaths();
        // Sorted on both sides, so that storages listing their pictures in different orders still
        // compare equal.
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const QStringList paths = runNow(m_source, pictures);
    if (runNow(m_target, pictures) != paths)
        differ(QStringLiteral("the list of pictures"));
    for (const QString &path : paths) {
        // Each worker digests its own bytes, so only 32 bytes per picture come back for the
        // comparison.
        const auto digest = [path](BackendApp &a) { return digestOf(a.storage().read(path)); };
        if (runNow(m_source, digest) != runNow(m_target, digest))
            differ(QStringLiteral("the picture %1").arg(path));
    }
    counts.pictures = paths.size();
    return counts;
}

} // namespace vantora
