// Printed documents read back from their PDF (poppler's pdftotext, pdfinfo, pdfimages):
// a report card shows the school, the student, each mark, the averages with what was
// left out, the observations; a student without marks gets a page saying so; a group's
// cards come a page each in order; texts from records are escaped; the work reports its
// progress and stops when cancelled. A receipt shows what was paid for whom, how and
// what is left, and a cancelled one says so.

#include "core/print/paged_document.h"
#include "core/print/printed_document.h"
#include "core/print/receipt_printing.h"
#include "core/print/report_card_printing.h"

#include <QFutureWatcher>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

// Lets a receipt be a column of a QTest data table and be read back with QFETCH. The macro
// specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(vantora::ReceiptModel)

namespace {

// The output of a poppler tool run on the PDF; fails the test when it cannot run.
QString popplerOutput(const QString &tool, const QStringList &options, const QByteArray &pdf)
{
    // The folder and the PDF in it are deleted when this function returns, so the output has to be
    // read before then. The file is closed before a tool starts, so that all of its bytes are on
    // disk.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"document.pdf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    process.start(tool, options + QStringList{path, u"-"_s});
    if (tool != u"pdftotext"_s) {
        process.close();
        process.start(tool, options + QStringList{path});
    }
    // A tool that is not installed, runs over a minute or exits with an error gives an empty
    // string and a warning. The test then fails in the caller: pdfText() is empty, pdfPages()
    // gives -1 and pdfImages() gives -2, none of which a test expects.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s did not run (install poppler-utils through scripts/install-deps.sh): %s", qPrintable(tool),
                 process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text with every run of blanks and line breaks as one space.
QString pdfText(const QByteArray &pdf)
{
    // The output is asked for in UTF-8 because popplerOutput() decodes it as such. With the blanks
    // evened out, an expected text can run across the cells of a table row, as "Reading & Writing
    // 14.75 2 0" does.
    return popplerOutput(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s}, pdf).simplified();
}

int pdfPages(const QByteArray &pdf)
{
    const QString info = popplerOutput(u"pdfinfo"_s, {}, pdf);
    // "Pages:" is six characters long, so mid(6) leaves the padded number, which is trimmed before
    // it is converted. Without such a line the result is -1.
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(u"Pages:"_s))
            return line.mid(6).trimmed().toInt();
    return -1;
}

int pdfImages(const QByteArray &pdf)
{
    // A header of two lines, then one line per image.
    const QStringList lines = popplerOutput(u"pdfimages"_s, {u"-list"_s}, pdf).split(u'\n', Qt::SkipEmptyParts);
    // Four lines of output mean two images.
    return int(lines.size()) - 2;
}

// The skills go in the order reading, writing, listening, speaking. A shorter list is allowed:
// value() gives an empty string past its end, so {"<i>9</i>"} sets a reading mark alone.
GradeModel mark(const QString &date, const QStringList &skills, const QString &observation = QString())
{
    GradeModel grade;
    grade.date = date;
    grade.reading = skills.value(0);
    grade.writing = skills.value(1);
    grade.listening = skills.value(2);
    grade.speaking = skills.value(3);
    grade.observation = observation;
    return grade;
}

// Term, group name, sub-level and teacher are the same on each card, so cards of one level look
// like one group. The student's own level is left unset; the row that takes the group away has to
// set it.
ReportCard card(const QString &name, const QString &level, const QList<GradeModel> &grades)
{
    ReportCard result;
    result.student.id = name.toLower();
    result.student.name = name;
    result.student.familyName = u"Benaïssa"_s;
    result.term.id = u"s2"_s;
    result.term.startDate = u"2026-09-14"_s;
    result.term.endDate = u"2027-01-29"_s;
    GroupModel group;
    group.id = u"g1"_s;
    group.name = u"Group 1"_s;
    group.level = level;
    group.sublevel = u"2"_s;
    result.group = group;
    TeacherModel teacher;
    teacher.name = u"Nadia"_s;
    teacher.familyName = u"Haddad"_s;
    result.teacher = teacher;
    result.grades = grades;
    return result;
}

// The fields are the name, the address and the path of the logo. The line break in the address
// separates two lines, which the tests look for one by one.
const SchoolIdentity kSchool{u"Oak English School"_s, u"12 Palm Street\nOran"_s, QString()};

PrintedDocument printed(const QList<ReportCard> &cards, const SchoolIdentity &school = kSchool)
{
    // Blocks until the work is done and then takes its one result. A cancelled job has no result
    // to take, so the tests for progress and cancelling handle the future themselves.
    QFuture<PrintedDocument> future = printReportCards(cards, school, QFont());
    future.waitForFinished();
    return future.result();
}

} // namespace

class PrintedDocumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportCardText_data();
    void reportCardText();
    void groupCardsArePagesInOrder();
    void longCardRunsOnNumberedPages();
    void logoIsPrintedWhenItCanBeRead();
    void previewPagesArePainted();
    void progressCountsTheCards();
    void cancelledPrintingGivesNothing();
    void receiptText_data();
    void receiptText();
};

void PrintedDocumentsTest::reportCardText_data()
{
    QTest::addColumn<ReportCard>("card");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");

    // The reading average is (14 + 15.5) / 2 = 14.75 and the writing average (12 + 13) / 2 = 12.5.
    // The comma in "15,5" has to be read as a decimal point for this, while the mark itself is
    // printed as typed.
    const QList<GradeModel> two{mark(u"2026-09-20 09:00:00.000"_s, {u"14"_s, u"12"_s, u"16"_s, u"18"_s}, u"Reads well"_s),
                                mark(u"2026-10-02 09:00:00.000"_s, {u"15,5"_s, u"13"_s, u"17"_s, u"11"_s},
                                     u"Speaks up in class"_s)};
    QTest::newRow("marks, averages and observations")
        << card(u"Lea"_s, u"KET"_s, two)
        << QStringList{u"Oak English School"_s, u"12 Palm Street"_s, u"Oran"_s, u"Report card"_s,
                       u"Term 9/14/2026 – 1/29/2027"_s, u"Lea Benaïssa"_s, u"KET 2"_s, u"Group 1"_s, u"Nadia Haddad"_s,
                       u"9/20/2026"_s, u"10/2/2026"_s, u"15,5"_s, u"Reading"_s, u"Writing"_s, u"Speaking"_s,
                       u"Listening"_s, u"14.75"_s, u"12.5"_s, u"Reads well"_s, u"Speaks up in class"_s,
                       u"Signatures"_s, u"Page 1 of 1"_s}
        << QStringList{u"No marks"_s, u"left out"_s, u"Reading & Writing"_s};
    // The same marks at Starters give one line for reading and writing together. Its average is
    // that of the reading marks, 14.75, so the writing average of 12.5 must not appear.
    QTest::newRow("young learners") << card(u"Sami"_s, u"Starters"_s, two)
                                    << QStringList{u"Reading & Writing 14.75 2 0"_s, u"Starters 2"_s}
                                    << QStringList{u"12.5"_s};
    // "A+", "absent" and "x" are the three, one each in reading, writing and speaking. Both
    // listening marks are numbers, so listening is not named in the sentence. The odd marks still
    // appear in the table.
    QTest::newRow("marks that are not numbers are left out and said so")
        << card(u"Lea"_s, u"PET"_s,
                {mark(u"2026-09-20"_s, {u"A+"_s, u"12"_s, u"16"_s, u"18"_s}),
                 mark(u"2026-10-02"_s, {u"15"_s, u"absent"_s, u"17"_s, u"x"_s})})
        << QStringList{u"A+"_s, u"absent"_s,
                       u"3 marks that are not numbers were left out of the averages (1 reading, 1 writing, 1 speaking)"_s}
        << QStringList{u"No marks"_s};
    QTest::newRow("no marks") << card(u"Chloé"_s, u"KET"_s, {})
                              << QStringList{u"Chloé Benaïssa"_s, u"No marks were recorded for Chloé Benaïssa in this term."_s,
                                             u"Signatures"_s}
                              << QStringList{u"Averages"_s, u"Observations"_s};
    // If the name were taken as markup, the page would read "Tom & Jerry", which is why that text
    // is listed as absent. With its tags shown as typed, the name does not contain it.
    ReportCard odd = card(u"<b>Tom</b> & Jerry"_s, u"FCE"_s, {mark(u"not a date"_s, {u"<i>9</i>"_s}, u"a < b & c"_s)});
    odd.group.reset();
    odd.teacher.reset();
    // With no group to take it from, the level comes from the student. In the same way a term
    // without dates is shown by its id, "s2".
    odd.student.level = u"FCE"_s;
    odd.term.startDate.reset();
    odd.term.endDate.reset();
    QTest::newRow("texts are shown as typed, nothing missing guessed")
        << odd
        << QStringList{u"<b>Tom</b> & Jerry Benaïssa"_s, u"<i>9</i>"_s, u"a < b & c"_s, u"not a date"_s, u"Term s2"_s,
                       u"Level FCE"_s, u"Group –"_s, u"Responsible teacher –"_s}
        << QStringList{u"Tom & Jerry"_s};
}

void PrintedDocumentsTest::reportCardText()
{
    QFETCH(ReportCard, card);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);

    const PrintedDocument document = printed({card});
    QVERIFY(document.pdf.startsWith("%PDF"));
    // partPages has one entry per card, holding the number of pages that card takes.
    QCOMPARE(document.partPages, QList<int>{1});
    const QString text = pdfText(document.pdf);
    // Checked first so that a tool that could not run is reported as such, and not as the first
    // expected text being missing.
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString &expected : shown)
        QVERIFY2(text.contains(expected), qPrintable(u"\"%1\" is not in: %2"_s.arg(expected, text)));
    for (const QString &unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(u"\"%1\" is in: %2"_s.arg(unexpected, text)));
    // What screen readers are given is the same text.
    QVERIFY(document.partTexts.first().simplified().contains(shown.first()));
}

void PrintedDocumentsTest::groupCardsArePagesInOrder()
{
    const QList<ReportCard> cards{card(u"Amel"_s, u"KET"_s, {mark(u"2026-09-20"_s, {u"11"_s, u"12"_s, u"13"_s, u"14"_s})}),
                                  card(u"Bilal"_s, u"KET"_s, {}),
                                  card(u"Chloé"_s, u"KET"_s, {mark(u"2026-09-21"_s, {u"18"_s, u"17"_s, u"16"_s, u"15"_s})})};
    const PrintedDocument document = printed(cards);
    QCOMPARE(pdfPages(document.pdf), 3);
    QCOMPARE(document.pageCount(), 3);
    QCOMPARE(document.document.title(), u"Report cards – KET 2, Group 1"_s);
    const QString text = pdfText(document.pdf);
    const qsizetype amel = text.indexOf(u"Amel Benaïssa"_s);
    const qsizetype bilal = text.indexOf(u"Bilal Benaïssa"_s);
    const qsizetype chloe = text.indexOf(u"Chloé Benaïssa"_s);
    // indexOf() gives -1 for a name that is not found. Requiring the first to be at least 0 and
    // each later one to be greater covers all three names.
    QVERIFY(amel >= 0 && amel < bilal && bilal < chloe);
    // Page numbers start again with each card, so three cards of one page never read "Page 2 of
    // 3".
    QCOMPARE(text.count(u"Page 1 of 1"_s), 3);
    QVERIFY(text.contains(u"No marks were recorded for Bilal Benaïssa"_s));
    // locate() turns a page index in the whole document into the card and the page within that
    // card, all counted from 0. Index 2 is the first page of the third card; index 3 is past the
    // end and gives -1 for both.
    QCOMPARE(document.locate(2), std::make_pair(2, 0));
    QCOMPARE(document.locate(3), std::make_pair(-1, -1));
}

void PrintedDocumentsTest::longCardRunsOnNumberedPages()
{
    QList<GradeModel> many;
    // The day runs from 01 to 28 and starts over, so each date is a real day in September; the
    // zero padding keeps it in the stored form. The numbered observations tell the rows apart.
    for (int i = 0; i < 60; ++i)
        many.append(mark(u"2026-09-%1"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0')), {u"12"_s, u"13"_s, u"14"_s, u"15"_s},
                         u"Observation number %1"_s.arg(i)));
    const PrintedDocument document = printed({card(u"Lea"_s, u"KET"_s, many)});
    const int pages = pdfPages(document.pdf);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    // However many pages it takes, one card is one part, and its page numbers run on to the total.
    // The last observation being there shows that the rows were not cut off at the end of a page.
    QCOMPARE(document.partPages, QList<int>{pages});
    const QString text = pdfText(document.pdf);
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(u"Page %1 of %2"_s.arg(page).arg(pages)));
    QVERIFY(text.contains(u"Observation number 59"_s));
}

void PrintedDocumentsTest::logoIsPrintedWhenItCanBeRead()
{
    QTemporaryDir folder;
    const QString logo = folder.filePath(u"logo.png"_s);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(logo));
    const ReportCard marked = card(u"Lea"_s, u"KET"_s, {mark(u"2026-09-20"_s, {u"11"_s, u"12"_s, u"13"_s, u"14"_s})});

    // The chart, and the logo when there is one.
    QCOMPARE(pdfImages(printed({marked}, {kSchool.name, kSchool.address, logo}).pdf), 2);
    QCOMPARE(pdfImages(printed({marked}).pdf), 1);
    // A path where no file exists. The card is still printed, with its chart and the school's
    // name, and just the logo is missing.
    const PrintedDocument unreadable = printed({marked}, {kSchool.name, kSchool.address, folder.filePath(u"none.png"_s)});
    QCOMPARE(pdfImages(unreadable.pdf), 1);
    QVERIFY(pdfText(unreadable.pdf).contains(u"Oak English School"_s));
}

void PrintedDocumentsTest::previewPagesArePainted()
{
    const PrintedDocument document = printed({card(u"Lea"_s, u"KET"_s, {})});
    const QImage page = document.document.pageImage(0, 0, 400);
    QCOMPARE(page.width(), 400);
    // A4 is 210 by 297 mm, so a width of 400 gives 400 × 297 / 210 = 565.7, rounded to 566.
    QCOMPARE(page.height(), 566); // A4's proportions
    // Counts pixels in the darker half of the grey scale. 500 of the 226,400 on the page is a low
    // bar: it shows that something was drawn, not that the layout is right.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));

    // Outside the document: a white page.
    const QImage outside = document.document.pageImage(0, 1, 100);
    // The card has one page, index 0, so index 1 asks for a page past the end. One pixel is
    // compared with white, and allGray() rules out colour anywhere else.
    QCOMPARE(outside.pixel(50, 50), qRgb(255, 255, 255));
    QVERIFY(outside.allGray());
}

void PrintedDocumentsTest::progressCountsTheCards()
{
    QList<ReportCard> cards;
    for (int i = 0; i < 5; ++i)
        cards.append(card(u"Student%1"_s.arg(i), u"KET"_s, {}));
    QFutureWatcher<PrintedDocument> watcher;
    // The spies are connected before setFuture(), or the signals sent early in the work could be
    // missed.
    QSignalSpy values(&watcher, &QFutureWatcher<PrintedDocument>::progressValueChanged);
    QSignalSpy range(&watcher, &QFutureWatcher<PrintedDocument>::progressRangeChanged);
    watcher.setFuture(printReportCards(cards, kSchool, QFont()));
    // The watcher learns of progress through events, so the wait has to run the event loop as
    // QTRY_VERIFY does; blocking on the future would not deliver the signals.
    QTRY_VERIFY(watcher.isFinished());
    QTRY_COMPARE(watcher.progressValue(), 5);
    QCOMPARE(watcher.progressMaximum(), 5);
    QVERIFY(!values.isEmpty());
    // Qt may skip progress signals that follow each other quickly, so the last value is checked
    // and not the number of signals.
    QCOMPARE(values.last().first().toInt(), 5);
    QCOMPARE(watcher.future().result().pageCount(), 5);
}

void PrintedDocumentsTest::cancelledPrintingGivesNothing()
{
    QList<ReportCard> cards;
    for (int i = 0; i < 30; ++i)
        cards.append(card(u"Student%1"_s.arg(i), u"KET"_s, {}));
    QFuture<PrintedDocument> future = printReportCards(cards, kSchool, QFont());
    future.cancel();
    // cancel() returns at once while a card may still be in the making. Waiting here lets the work
    // come to its end, so that the counts read below no longer change.
    future.waitForFinished();
    QVERIFY(future.isCanceled());
    QCOMPARE(future.resultCount(), 0);
    // At most the card in hand when it was cancelled was done.
    QVERIFY(future.progressValue() <= 1);
}

namespace {

// Amounts are whole numbers of the smallest unit: with two decimals 600000 prints as 6,000.00. The
// total is written by hand as 600000 + 250050 = 850050, so it has to be changed along with the
// lines. A positive balance is still owed, a negative one is credit.
ReceiptModel receiptOf(const QString &family, qint64 balanceAfter)
{
    ReceiptModel receipt;
    receipt.id = receipt.number = u"2026-0007"_s;
    receipt.family = family;
    receipt.lines = {{u"s1"_s, u"Lea Benali"_s, u"t1"_s, u"2026-09-14 – 2027-01-29"_s, 600000, u"p1"_s},
                     {u"s2"_s, u"Sami Benali"_s, u"t1"_s, u"2026-09-14 – 2027-01-29"_s, 250050, u"p2"_s}};
    receipt.total = 850050;
    receipt.method = u"cheque"_s;
    receipt.reference = u"CHQ-42"_s;
    receipt.receivedBy = u"desk@school.test"_s;
    receipt.receivedByName = u"Haddad Nadia"_s;
    // Built from local time and stored as UTC, because the receipt shows local time. The expected
    // "2026-12-15 09:30" then holds in whatever time zone the test runs.
    receipt.recordedAt = QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::LocalTime).toUTC();
    receipt.balanceAfter = balanceAfter;
    receipt.cancelled = false;
    return receipt;
}

} // namespace

void PrintedDocumentsTest::receiptText_data()
{
    QTest::addColumn<ReceiptModel>("receipt");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    // What a receipt has in common with the others is checked in full in the first row; the rows
    // after it look at what changes with the balance or a cancellation.
    const QStringList every{u"Oak School"_s, u"Receipt 2026-0007"_s, u"2026-12-15 09:30"_s,
                            u"Lea Benali 2026-09-14 – 2027-01-29 6,000.00 DZD"_s, u"Sami Benali"_s, u"2,500.50 DZD"_s,
                            u"Total"_s, u"8,500.50 DZD"_s, u"Paid by: Cheque, reference CHQ-42"_s,
                            u"Received by: Haddad Nadia (desk@school.test)"_s};
    QTest::newRow("still owed") << receiptOf(u"Karim Benali & Salma"_s, 150000)
                                << every + QStringList{u"Karim Benali & Salma"_s, u"Still owed for the term after this payment: 1,500.00 DZD"_s}
                                << QStringList{u"CANCELLED"_s};
    // The balance of -5000 is printed as a credit of 50.00, without a minus sign.
    QTest::newRow("credit") << receiptOf(u"Benali"_s, -5000) << QStringList{u"Credit for the term after this payment: 50.00 DZD"_s}
                            << QStringList{u"Still owed"_s};
    QTest::newRow("paid up") << receiptOf(u"Benali"_s, 0) << QStringList{u"The term is fully paid after this payment."_s}
                             << QStringList{};
    // The tags in the family name have to appear on the page as typed; taken as markup, they would
    // vanish from the text.
    ReceiptModel cancelled = receiptOf(u"<b>Benali</b>"_s, 0);
    cancelled.cancelled = true;
    cancelled.cancelReason = u"Wrong family"_s;
    cancelled.cancelledBy = u"head@school.test"_s;
    cancelled.cancelledAt = QDateTime(QDate(2026, 12, 16), QTime(11, 5), Qt::LocalTime).toUTC();
    QTest::newRow("cancelled, its names escaped")
        << cancelled
        << QStringList{u"CANCELLED on 2026-12-16 11:05 by head@school.test: Wrong family"_s, u"<b>Benali</b>"_s}
        << QStringList{};
}

void PrintedDocumentsTest::receiptText()
{
    QFETCH(ReceiptModel, receipt);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    const SchoolIdentity school{u"Oak School"_s, u"1 Oak Street"_s, QString()};
    QFuture<PrintedDocument> future = printReceipt(receipt, school, Money(u"DZD"_s, 2), QFont());
    future.waitForFinished();
    const QString text = pdfText(future.result().pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    for (const QString &expected : shown)
        QVERIFY2(text.contains(expected), qPrintable(expected + u" not in: "_s + text));
    for (const QString &unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    QCOMPARE(pdfPages(future.result().pdf), 1);
    // Printed again later, it reads the same.
    QFuture<PrintedDocument> again = printReceipt(receipt, school, Money(u"DZD"_s, 2), QFont());
    again.waitForFinished();
    // The texts are compared and not the files, since a PDF can carry the time it was made and so
    // differ from one printing to the next.
    QCOMPARE(pdfText(again.result().pdf), text);
}

// Creates a full application object, which fonts and painting need, unlike the guiless and appless
// variants of this macro.
QTEST_MAIN(PrintedDocumentsTest)
#include "tst_printed_documents.moc"
