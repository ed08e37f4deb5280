/*
 * Moves file reading and writing onto the thread pool: each call returns a future at once and the
 * work runs in a lambda. The lambdas hold copies of their arguments, so the caller's own may go
 * away meanwhile. An exception thrown in a lambda is kept by the future and surfaces when its
 * outcome is fetched.
 */
#include "core/services/sheet_files.h"

#include "core/backend/backend_error.h"
#include "core/sheets/csv_reader.h"
#include "core/sheets/sheet_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace vantora {

namespace {

// Larger files hold more than CsvReader::MaxRows rows of any use.
constexpr qint64 kMaxCsvBytes = 256LL * 1024 * 1024;
constexpr qint64 kMaxSmallFileBytes = 1024 * 1024;

QByteArray readWhole(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // Checked before readAll(), so that an oversized file is not loaded; a file of just the limit
    // passes. The shift turns bytes into MB: 1048576 >> 20 is 1.
    if (file.size() > limit)
        throw BackendError(QStringLiteral("%1 is too large to import (more than %2 MB).").arg(path).arg(limit >> 20));
    QByteArray bytes = file.readAll();
    // readAll() has no failure value of its own, so only the error state tells a broken read from
    // a complete one.
    if (file.error() != QFileDevice::NoError)
        throw BackendError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

} // namespace

QFuture<CsvTable> SheetFiles::readCsv(const QString &path, std::shared_ptr<WorkProgress> progress)
{
    return QtConcurrent::run([path, progress] {
        const QByteArray bytes = readWhole(path, kMaxCsvBytes);
        return CsvReader::read(bytes, [progress](qint64 done, qint64 total) {
            if (progress)
                progress->set(done, total);
        });
    });
}

QFuture<void> SheetFiles::write(const SheetTable &table, const QString &path, SheetFormat format)
{
    return QtConcurrent::run([table, path, format] { SheetFile::write(table, path, format); });
}

QFuture<QByteArray> SheetFiles::readSmallFile(const QString &path)
{
    return QtConcurrent::run([path] { return readWhole(path, kMaxSmallFileBytes); });
}

QFuture<void> SheetFiles::writeSmallFile(const QString &path, const QByteArray &bytes)
{
    return QtConcurrent::run([path, bytes] {
        QSaveFile file(path);
        // The order matters: commit() replaces the target only after every byte was written, and
        // until then an existing file stays as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    });
}

} // namespace vantora
