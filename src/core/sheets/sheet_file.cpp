/*
 * Writes a SheetTable as CSV or XLSX without touching the destination until the new content is
 * complete. CSV bytes go through QSaveFile, which does the temporary file and the rename itself.
 * XlsxWriter needs a path to write to, so that branch makes its own temporary file and renames it.
 */
#include "core/sheets/sheet_file.h"

#include "core/backend/backend_error.h"
#include "core/sheets/csv_writer.h"
#include "core/sheets/xlsx_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantora {

namespace {

void writeCsv(const SheetTable &table, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = CsvWriter::write(table);
    // When this throws, the uncommitted QSaveFile discards its temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void writeXlsx(const SheetTable &table, const QString &path)
{
    // Placed in the destination's folder because a rename cannot cross file systems.
    QTemporaryFile partial(QFileInfo(path).absolutePath() + QStringLiteral("/.vantora-export-XXXXXX.xlsx"));
    if (!partial.open())
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, partial.errorString()));
    // Closing keeps the file and its name, which the writer then opens by path.
    partial.close();
    XlsxWriter::write(table, partial.fileName());
    QFile::setPermissions(partial.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename() refuses an existing target, while POSIX rename() replaces it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // Until here, any exception lets the destructor delete the partial file.
    partial.setAutoRemove(false);
}

} // namespace

SheetFormat SheetFile::formatOf(const QString &path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? SheetFormat::Xlsx : SheetFormat::Csv;
}

void SheetFile::write(const SheetTable &table, const QString &path, SheetFormat format)
{
    if (format == SheetFormat::Xlsx)
        writeXlsx(table, path);
    else
        writeCsv(table, path);
}

} // namespace vantora
