// The CSV reader: any bytes are read or refused with a BackendError, and what is read
// holds to the limits, and to the mapping and rows built from it.

#include "core/backend/backend_error.h"
#include "core/sheets/csv_reader.h"
#include "core/sheets/import_mapping.h"
#include "core/sheets/import_row_reader.h"

#include <cstddef>
#include <cstdint>

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CsvTable table;
    try {
        table = CsvReader::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const BackendError &) {
        return 0;
    }
    if (table.records.size() != table.lines.size() || table.records.size() > CsvReader::MaxRows + 1)
        __builtin_trap();
    if (table.encoding.isEmpty())
        __builtin_trap();
    int previousLine = 0;
    for (qsizetype i = 0; i < table.records.size(); ++i) {
        const QStringList &record = table.records.at(i);
        if (record.isEmpty() || record.size() > CsvReader::MaxColumns || table.lines.at(i) <= previousLine)
            __builtin_trap();
        previousLine = table.lines.at(i);
        for (const QString &field : record) {
            if (field.size() > CsvReader::MaxFieldLength)
                __builtin_trap();
        }
    }
    if (table.records.isEmpty())
        return 0;
    const ImportMapping mapping = ImportMapping::guessed(table.records.first());
    for (const ImportRow &row : ImportRowReader::read(table, mapping)) {
        if (row.row < 2 || row.row > table.records.size())
            __builtin_trap();
        // A row without errors has what registration needs.
        if (row.errors.isEmpty() && (row.student.name.value_or(QString()).isEmpty()
                                     || row.student.dateOfBirth.value_or(QString()).isEmpty()
                                     || row.parent.email.value_or(QString()).isEmpty()))
            __builtin_trap();
    }
    return 0;
}
