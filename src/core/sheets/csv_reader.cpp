/*
 * Turns the raw bytes of a CSV file into records in three steps that read() chains: the bytes
 * become text, a sample of the text is parsed once for each candidate separator to choose one, and
 * the whole text is parsed with the winner. parse() does both the sampling and the full read, so
 * quoting and limits apply alike to each. A failure in the full read throws and leaves the caller
 * no partial table.
 */
#include "core/sheets/csv_reader.h"

#include "core/backend/backend_error.h"

#include <QLocale>
#include <QStringDecoder>

#include <array>

namespace vantora {

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five it leaves undefined
// keep their C1 code points, as browsers read them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString windows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        // The cast keeps bytes from 0x80 up from being negative where char is signed. Byte 0x80
        // becomes U+20AC through the table, while 0xE9 lies outside it and keeps its own number,
        // U+00E9.
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kWindows1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

std::optional<QString> decodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a wait for
    // more input.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char b : prefix) {
        if (static_cast<unsigned char>(bytes.at(i++)) != b)
            return false;
    }
    return true;
}

// The order matters: on equal scores detectSeparator() keeps the earlier one.
constexpr std::array<char16_t, 3> kSeparators{u',', u';', u'\t'};

// Records sampled to choose the separator.
constexpr qsizetype kSampleRecords = 20;

} // namespace

// The order of attempts is the rule here: byte order marks first, then strict UTF-8, and
// Windows-1252 last because it accepts every byte and so can never fail. `encoding` may be null.
QString CsvReader::decode(const QByteArray &bytes, QString *encoding)
{
    auto say = [encoding](const char *name) {
        if (encoding)
            *encoding = QString::fromLatin1(name);
    };
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        say("UTF-8 with BOM");
        if (std::optional<QString> text = decodeStrictly(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3)))
            return *text;
        throw BackendError(QStringLiteral("The file begins as UTF-8 but holds bytes that are not UTF-8; save it "
                                          "again as \u201cCSV UTF-8\u201d."));
    }
    const bool littleEndian = startsWith(bytes, {0xFF, 0xFE});
    if (littleEndian || startsWith(bytes, {0xFE, 0xFF})) {
        say(littleEndian ? "UTF-16 LE" : "UTF-16 BE");
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        std::optional<QString> text;
        // An odd number of bytes cannot be whole 16-bit units, so `text` stays empty and the error
        // below is thrown.
        if (body.size() % 2 == 0)
            text = decodeStrictly(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body);
        if (text)
            return *text;
        throw BackendError(QStringLiteral("The file begins as UTF-16 but is not valid UTF-16; save it again as "
                                          "\u201cCSV UTF-8\u201d."));
    }
    if (std::optional<QString> text = decodeStrictly(QStringConverter::Utf8, bytes)) {
        say("UTF-8");
        return *text;
    }
    say("Windows-1252");
    return windows1252(bytes);
}

QChar CsvReader::detectSeparator(QStringView text)
{
    QChar best = u',';
    qsizetype bestScore = -1;
    for (const char16_t candidate : kSeparators) {
        CsvTable sample;
        try {
            // A quote opens a field only at its start, so the same text may fail under one
            // candidate and parse under another. A failure just rules that candidate out; if all
            // fail, the comma is returned and the full parse reports the error.
            sample = parse(text, QChar(candidate), {}, kSampleRecords);
        } catch (const BackendError &) {
            continue;
        }
        if (sample.records.isEmpty())
            continue;
        const qsizetype columns = sample.records.first().size();
        // One column means the separator does not occur in the header outside quotes.
        if (columns < 2)
            continue;
        qsizetype same = 0;
        for (const QStringList &record : std::as_const(sample.records))
            same += record.size() == columns ? 1 : 0;
        // Records that agree with the header count most, then the number of columns.
        const qsizetype score = same * (MaxColumns + 1) + columns;
        // Columns stay below the weight of 1001, so they only settle ties in agreement: 20
        // agreeing records of 2 columns score 20022, 19 of 1000 columns 20019.
        if (score > bestScore) {
            bestScore = score;
            best = QChar(candidate);
        }
    }
    return best;
}

// A scanner over the text with one record and one field in progress. `line` follows every line
// break, including those inside quotes, while `recordLine` stays at the line where the record
// began, so that messages and `lines` point there.
CsvTable CsvReader::parse(QStringView text, QChar separator, const Progress &progress, qsizetype maxRecords)
{
    CsvTable table;
    table.separator = separator;
    const qsizetype size = text.size();
    qsizetype at = 0;
    int line = 1;
    QStringList record;
    QString field;
    bool recordStarted = false;
    int recordLine = 1;
    qsizetype nextReport = 0;

    auto tooLong = [&] {
        return BackendError(QStringLiteral("The field of line %1, column %2 is longer than %3 characters; nothing "
                                           "was read.")
                                .arg(recordLine)
                                .arg(record.size() + 1)
                                .arg(QLocale(QLocale::English).toString(MaxFieldLength)));
    };
    // The limit is tested before appending, so a record never holds more than MaxColumns fields;
    // the 1001st throws.
    auto endField = [&] {
        if (record.size() >= MaxColumns)
            throw BackendError(QStringLiteral("Line %1 has more than %2 columns; nothing was read.")
                                   .arg(recordLine)
                                   .arg(MaxColumns));
        record.append(field);
        field.clear();
    };
    // The last field has no separator after it, so it is closed here, before the record is stored.
    auto endRecord = [&] {
        endField();
        table.records.append(record);
        table.lines.append(recordLine);
        record.clear();
        recordStarted = false;
        // The extra one is the header, which MaxRows does not count.
        if (table.records.size() > MaxRows + 1)
            throw BackendError(QStringLiteral("The file has more than %1 rows; split it into smaller files.")
                                   .arg(QLocale(QLocale::English).toString(MaxRows)));
    };

    while (at < size) {
        if (maxRecords > 0 && table.records.size() >= maxRecords)
            return table;
        // Reports at the start and then after at least 256 * 1024 more characters, so the callback
        // does not slow the loop.
        if (progress && at >= nextReport) {
            progress(at, size);
            nextReport = at + 256 * 1024;
        }
        const QChar c = text.at(at);
        if (!recordStarted) {
            recordLine = line;
            // A line with nothing on it is no record.
            if (c == u'\n' || c == u'\r') {
                at += (c == u'\r' && at + 1 < size && text.at(at + 1) == u'\n') ? 2 : 1;
                ++line;
                continue;
            }
            recordStarted = true;
        }
        // A quote after other text in the field is plain text, as in 5". The field "a""b"c is read
        // as a"bc.
        if (c == u'"' && field.isEmpty()) {
            // A quoted field: up to the quote that is not doubled.
            const int opened = line;
            ++at;
            bool closed = false;
            while (at < size) {
                const QChar q = text.at(at);
                if (q == u'"') {
                    if (at + 1 < size && text.at(at + 1) == u'"') {
                        field.append(u'"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                // The CR of a CRLF is not counted, since the LF after it will be; both characters
                // stay in the field.
                if (q == u'\n' || (q == u'\r' && !(at + 1 < size && text.at(at + 1) == u'\n')))
                    ++line;
                field.append(q);
                ++at;
                // Checked as characters arrive, so a forgotten closing quote stops here instead of
                // copying the rest of a large file into one field.
                if (field.size() > MaxFieldLength)
                    throw tooLong();
            }
            // Names the line of the opening quote, as `line` may have moved far past it by now.
            if (!closed)
                throw BackendError(QStringLiteral("The quoted field that begins on line %1 is never closed; "
                                                  "nothing was read.")
                                       .arg(opened));
            continue;
        }
        if (c == separator) {
            endField();
            ++at;
            continue;
        }
        if (c == u'\n' || c == u'\r') {
            at += (c == u'\r' && at + 1 < size && text.at(at + 1) == u'\n') ? 2 : 1;
            endRecord();
            ++line;
            continue;
        }
        // Text after a closing quote is kept, as spreadsheets do.
        field.append(c);
        ++at;
        if (field.size() > MaxFieldLength)
            throw tooLong();
    }
    // Closes a last record that has no line break after it. Text ending in a separator, such as
    // "a,", gives a final empty field.
    if (recordStarted && !(maxRecords > 0 && table.records.size() >= maxRecords))
        endRecord();
    if (progress)
        progress(size, size);
    return table;
}

CsvTable CsvReader::read(const QByteArray &bytes, const Progress &progress)
{
    QString encoding;
    const QString text = decode(bytes, &encoding);
    CsvTable table = parse(text, detectSeparator(text), progress);
    // Set afterwards because parse() sees only text and fills in just the separator.
    table.encoding = encoding;
    return table;
}

} // namespace vantora
