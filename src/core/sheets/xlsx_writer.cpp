/*
 * Writes a SheetTable to one worksheet through libxlsxwriter, headers in row 0 and the table's
 * rows below. The Workbook guard owns the library's handle, so an exception from a failed cell
 * still closes and frees it. On success close() is called explicitly and its result checked.
 * sheetName() and cellText() first make names and texts fit what the format accepts.
 */
#include "core/sheets/xlsx_writer.h"

#include "core/backend/backend_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

namespace vantora {

namespace {

constexpr qsizetype kMaxCellCharacters = 32767;

QString failure(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// Closes the workbook on every path out, which also frees it.
struct Workbook
{
    lxw_workbook *book = nullptr;
    ~Workbook()
    {
        if (book)
            workbook_close(book);
    }
    lxw_error close()
    {
        // The pointer is cleared first because workbook_close() frees the book even when it fails;
        // otherwise the destructor would close it a second time.
        lxw_workbook *closing = book;
        book = nullptr;
        return workbook_close(closing);
    }
};

double asNumber(qint64 minor, int decimals)
{
    double divisor = 1;
    // 450050 with 2 decimals is divided by 100 and gives 4500.5; with 0 decimals the divisor stays
    // 1.
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    return double(minor) / divisor;
}

} // namespace

QString XlsxWriter::sheetName(const QString &name)
{
    QString cleaned;
    for (const QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control)
            continue;
        cleaned.append(c);
    }
    // A name made up of removed characters, such as "[]", ends up empty and becomes "List", since
    // a worksheet needs a name.
    cleaned = cleaned.trimmed().left(31);
    return cleaned.isEmpty() ? QStringLiteral("List") : cleaned;
}

QByteArray XlsxWriter::cellText(const QString &text)
{
    QString cleaned = text.left(kMaxCellCharacters);
    for (QChar &c : cleaned) {
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows. Each replacement is one for one, so the length set by the cut above still holds.
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            c = u' ';
    }
    // A lone surrogate cannot be written as UTF-8.
    QByteArray utf8 = cleaned.toUtf8();
    return utf8;
}

void XlsxWriter::write(const SheetTable &table, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    // Rows go to the file as they are written, so a long list needs no more memory
    // than one row.
    lxw_workbook_options options{};
    // In this mode a row is flushed once a later one begins, so cells must be written in
    // increasing row order, as the loops below do.
    options.constant_memory = LXW_TRUE;
    const QByteArray temporary = QFile::encodeName(QFileInfo(path).absolutePath());
    // The library gets a pointer into this buffer, so temporary is declared before workbook and
    // thus outlives it.
    options.tmpdir = const_cast<char *>(temporary.constData());
    Workbook workbook;
    workbook.book = workbook_new_opt(file.constData(), &options);
    if (!workbook.book)
        throw BackendError(QStringLiteral("Cannot write %1.").arg(path));
    const QByteArray name = sheetName(table.name).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.book, name.constData());
    lxw_format *bold = workbook_add_format(workbook.book);
    format_set_bold(bold);
    // A spreadsheet stores a day as a serial number; without a date format that number would be
    // shown.
    lxw_format *day = workbook_add_format(workbook.book);
    format_set_num_format(day, "yyyy-mm-dd");
    QHash<int, lxw_format *> money;
    auto moneyFormat = [&](int decimals) {
        // One format is kept per number of decimals instead of one per cell: 2 gives "#,##0.00"
        // and 0 gives "#,##0". The workbook owns the formats and frees them when it closes.
        if (lxw_format *known = money.value(decimals))
            return known;
        lxw_format *format = workbook_add_format(workbook.book);
        const QByteArray pattern = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
        format_set_num_format(format, pattern.constData());
        money.insert(decimals, format);
        return format;
    };
    auto check = [&](lxw_error error) {
        if (error != LXW_NO_ERROR)
            throw BackendError(QStringLiteral("Cannot write %1: %2").arg(path, failure(error)));
    };

    for (qsizetype column = 0; column < table.headers.size(); ++column) {
        check(worksheet_write_string(sheet, 0, lxw_col_t(column), cellText(table.headers.at(column)).constData(), bold));
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), 18, nullptr);
    }
    lxw_row_t row = 1;
    for (const QList<SheetCell> &cells : table.rows) {
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const SheetCell &cell = cells.at(column);
            const auto col = lxw_col_t(column);
            switch (cell.kind) {
            // Nothing is written, but the column still advances, so the cells after it stay under
            // their headers.
            case SheetCell::Kind::Empty: break;
            case SheetCell::Kind::Text:
                check(worksheet_write_string(sheet, row, col, cellText(cell.text).constData(), nullptr));
                break;
            case SheetCell::Kind::Number:
                check(worksheet_write_number(sheet, row, col, double(cell.number), nullptr));
                break;
            case SheetCell::Kind::Date: {
                lxw_datetime when{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                check(worksheet_write_datetime(sheet, row, col, &when, day));
                break;
            }
            case SheetCell::Kind::Money:
                check(worksheet_write_number(sheet, row, col, asNumber(cell.number, cell.decimals),
                                             moneyFormat(cell.decimals)));
                break;
            }
        }
        ++row;
    }
    // The file is assembled during the close, so an error such as a full disk can first appear
    // here. Left to the destructor, it would go unnoticed.
    check(workbook.close());
}

} // namespace vantora
