/*
 * Drives a student's parent page through its widgets, then checks the text shown and the Payment
 * documents left in the backend. A test starts with a signed-in administrator and the current
 * session `s1`, seeds a family, opens the page and, for payments, works the dialog that its button
 * brings up. What was recorded is read from the backend, not from the page. Loads and writes
 * finish after the call that starts them, so checks wait with the QTRY macros before comparing.
 */
#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "const/custom_text_form_field.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/clock.h"
#include "core/model/payment_model.h"
#include "harness/student_pages.h"
#include "views/parents_information_view.h"
#include "views/session_payment_dialog.h"

#include <QLabel>
#include <QLocale>
#include <QSemaphore>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

// The parent's page of a student, and the recording of payments from it.
class ParentPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, and `cleanup` after each,
    // even a failed one, so each row gets its own harness.
    void init();
    void cleanup();

    void showsTheSixLines_data();
    void showsTheSixLines();
    void missingParentIsSaidSo_data();
    void missingParentIsSaidSo();
    void unreadableParentShowsError();
    void studentsOfOneFamilyShareTheDetails();

    void paysWithTheUsDateInAnyLocale_data();
    void paysWithTheUsDateInAnyLocale();
    void amountIsStoredAsTyped_data();
    void amountIsStoredAsTyped();
    void emptyAmountRecordsNothing_data();
    void emptyAmountRecordsNothing();
    void withoutCurrentSessionTheDialogSaysWhy();
    void failedPaymentWriteSaysWhyAndPayWorksAgain();
    void failureAfterTheDialogClosedIsStillShown();
    void doubleClickRecordsOnePayment();
    void payingTwiceRecordsTwoPayments();
    void cancelAndOutsideClickRecordNothing();

private:
    void openParentPage(const StudentModel &student = familyStudent(), const ParentModel &parent = familyParent());
    QStringList lineTexts() const;
    SessionPaymentDialog *openDialog();
    // The dialog with an amount typed, while no session is current.
    SessionPaymentDialog *dialogWithoutCurrentSession();
    void typeAmount(const QString &amount);
    QList<PaymentModel> payments();

    std::unique_ptr<UiHarness> m_ui;
};

void ParentPageTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The session is current before sign-in because a payment takes its `sessionId` from it:
    // `paysWithTheUsDateInAnyLocale` expects `s1` there.
    m_ui->backend().set(QStringLiteral("Session/s1"), {{QStringLiteral("id"), QStringLiteral("s1")},
                                                        {QStringLiteral("isCurrent"), true}});
    QVERIFY(m_ui->startSignedIn());
}

void ParentPageTest::cleanup()
{
    // The harness goes first, so the clock and locale do not change under a living page. Both are
    // settings of the whole process: left alone, the fixed 5 March 2024 and the last row's locale
    // would reach the tests that follow.
    m_ui.reset();
    Clock::setFixed(std::nullopt);
    QLocale::setDefault(QLocale::c());
}

void ParentPageTest::openParentPage(const StudentModel &student, const ParentModel &parent)
{
    // Seeding comes first, since the page shows what is stored. A QVERIFY failing in this helper
    // ends only the helper: the test counts as failed, but its caller runs on.
    seedFamily(*m_ui, student, parent);
    QVERIFY(openStudentPages(*m_ui, student));
    QVERIFY(showStudentPage(*m_ui, 1, QStringLiteral("parentsInformationView")));
}

// Gives six entries, label and value joined by one blank. A row that is not found adds a null
// string instead of being skipped, so the lines after it keep their index in a comparison.
QStringList ParentPageTest::lineTexts() const
{
    QStringList texts;
    for (int row = 0; row < 6; ++row) {
        auto *line = m_ui->find<CustomInformationDisplay>(QStringLiteral("parentInformationRow_%1").arg(row));
        texts.append(line ? line->label() + QLatin1Char(' ') + line->value() : QString());
    }
    return texts;
}

// Returns null if the press does not bring the dialog to the top or the top widget is of another
// type, so the result has to be checked before use.
SessionPaymentDialog *ParentPageTest::openDialog()
{
    if (!pressAndWaitForTop(*m_ui, QStringLiteral("paySessionButton"), QStringLiteral("sessionPaymentDialog")))
        return nullptr;
    return qobject_cast<SessionPaymentDialog *>(m_ui->top());
}

void ParentPageTest::typeAmount(const QString &amount)
{
    auto *field = m_ui->find<CustomTextFormField>(QStringLiteral("amountField"));
    QVERIFY(field);
    retype(field, amount);
}

// Decodes the stored documents anew on each call, which lets QTRY_COMPARE poll it until a write
// has landed.
QList<PaymentModel> ParentPageTest::payments()
{
    QList<PaymentModel> records;
    for (const Document &document : m_ui->backend().all(QStringLiteral("Payment")))
        records.append(PaymentModel::fromJson(document.data, document.id));
    return records;
}

void ParentPageTest::showsTheSixLines_data()
{
    // `OptionalText(QString())` holds an empty text, `OptionalText()` holds none. Both must give
    // the same line, whose closing blank is the one `lineTexts` puts between label and value.
    QTest::addColumn<OptionalText>("motherPhone");
    QTest::addColumn<QString>("motherPhoneLine");
    QTest::newRow("both phones") << OptionalText(QStringLiteral("0555 333 444"))
                                 << QStringLiteral("Mother's Phone Number: 0555 333 444");
    QTest::newRow("mother's phone left empty") << OptionalText(QString()) << QStringLiteral("Mother's Phone Number: ");
    QTest::newRow("mother's phone never stored") << OptionalText() << QStringLiteral("Mother's Phone Number: ");
}

void ParentPageTest::showsTheSixLines()
{
    QFETCH(OptionalText, motherPhone);
    QFETCH(QString, motherPhoneLine);
    ParentModel parent = familyParent();
    parent.additionalPhoneNumber = motherPhone;
    openParentPage(familyStudent(), parent);
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentDetails")));
    QCOMPARE(lineTexts(), (QStringList{QStringLiteral("Father's name: Karim Haddad"),
                                       QStringLiteral("Mother's Name: Leila"), QStringLiteral("Profession: Engineer"),
                                       QStringLiteral("Father's Phone Number: 0555 111 222"), motherPhoneLine,
                                       QStringLiteral("E-mail: haddad@family.test")}));
    QVERIFY(m_ui->textShown(QStringLiteral("Parent's Information")));
    QVERIFY(!m_ui->textShown(QStringLiteral("12 Rue des Jardins")));
    auto *pay = m_ui->find<CustomButton>(QStringLiteral("paySessionButton"));
    QCOMPARE(pay->size(), QSize(150, 50));
    QCOMPARE(pay->text(), QStringLiteral("Pay Session"));
    QCOMPARE(m_ui->find<QAbstractButton>(QStringLiteral("editParentButton"))->accessibleName(),
             QStringLiteral("Edit the parents"));
    // Only the row with a phone number takes the picture, so the other two do not write over it
    // under the same name.
    if (motherPhone && !motherPhone->isEmpty())
        m_ui->grabIfAsked(QStringLiteral("parent_page"));
}

void ParentPageTest::missingParentIsSaidSo_data()
{
    QTest::addColumn<QString>("parentPath");
    QTest::newRow("refers to no stored parent") << QStringLiteral("Parent/gone");
    QTest::newRow("refers to nobody") << QString();
}

void ParentPageTest::missingParentIsSaidSo()
{
    QFETCH(QString, parentPath);
    // Another family is stored, and read first: none of it may show.
    openParentPage();
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentDetails")));
    m_ui->navigator()->pop();
    StudentModel orphan = familyStudent();
    orphan.id = QStringLiteral("student00000000000002");
    // The copied reference is dropped before the row's own is put in. An empty path leaves the
    // student with no reference at all, while `Parent/gone` gives one that leads to no document.
    orphan.parent.reset();
    if (!parentPath.isEmpty())
        orphan.parent = DocumentReference{parentPath};
    m_ui->backend().set(QStringLiteral("Student/") + *orphan.id, orphan.toJson());
    QVERIFY(m_ui->navigator()->pushNamed(QStringLiteral("/StudentIformationScreen"), QVariant::fromValue(orphan)));
    QVERIFY(showStudentPage(*m_ui, 1, QStringLiteral("parentsInformationView")));
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No parent is recorded for this student")));
    // These absence checks follow the wait for the message: earlier, the details could be missing
    // merely because the page had not loaded.
    QVERIFY(!m_ui->find(QStringLiteral("parentDetails")));
    QVERIFY(!m_ui->find(QStringLiteral("editParentButton")));
    QVERIFY(!m_ui->textShown(QStringLiteral("Karim Haddad")));

    // A payment does not need the parent.
    QVERIFY(openDialog());
    typeAmount(QStringLiteral("4500"));
    UiHarness::click(m_ui->find(QStringLiteral("payButton")));
    QTRY_COMPARE(payments().size(), 1);
    QCOMPARE(payments().first().student, orphan.id);
}

void ParentPageTest::unreadableParentShowsError()
{
    openParentPage();
    m_ui->navigator()->pop();
    // A number where text is expected makes the parent unreadable. It is written after
    // `openParentPage`, which seeds the readable one, and the page is then pushed anew to read the
    // change.
    m_ui->backend().set(QStringLiteral("Parent/parent1"), {{QStringLiteral("id"), QStringLiteral("parent1")},
                                                            {QStringLiteral("name"), qint64(7)}});
    QVERIFY(m_ui->navigator()->pushNamed(QStringLiteral("/StudentIformationScreen"), QVariant::fromValue(familyStudent())));
    QVERIFY(showStudentPage(*m_ui, 1, QStringLiteral("parentsInformationView")));
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("Error")));
    QVERIFY(m_ui->find(QStringLiteral("paySessionButton")));
}

void ParentPageTest::studentsOfOneFamilyShareTheDetails()
{
    // The sister differs in identifier and name alone. She keeps the copied parent reference, so
    // both students lead to one Parent document.
    StudentModel sister = familyStudent();
    sister.id = QStringLiteral("student00000000000002");
    sister.name = QStringLiteral("Nora");
    m_ui->backend().set(QStringLiteral("Student/") + *sister.id, sister.toJson());
    openParentPage();
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentDetails")));
    const QStringList samsParents = lineTexts();
    m_ui->navigator()->pop();
    QVERIFY(m_ui->navigator()->pushNamed(QStringLiteral("/StudentIformationScreen"), QVariant::fromValue(sister)));
    QVERIFY(showStudentPage(*m_ui, 1, QStringLiteral("parentDetails")));
    QCOMPARE(lineTexts(), samsParents);
    QVERIFY(openDialog());
    typeAmount(QStringLiteral("3000"));
    UiHarness::click(m_ui->find(QStringLiteral("payButton")));
    QTRY_COMPARE(payments().size(), 1);
    // The payment must carry the sister's identifier, although the other student of the family was
    // on screen just before.
    QCOMPARE(payments().first().student, sister.id);
}

void ParentPageTest::paysWithTheUsDateInAnyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    // These locales put the day before the month and have their own day names, so a date formatted
    // with the default locale would not match the stored form.
    QTest::newRow("French, France") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("Arabic, Algeria") << QLocale(QLocale::Arabic, QLocale::Algeria);
    QTest::newRow("German, Germany") << QLocale(QLocale::German, QLocale::Germany);
}

void ParentPageTest::paysWithTheUsDateInAnyLocale()
{
    QFETCH(QLocale, locale);
    // Locale and clock are set before the page opens, so whatever reads them sees these values. 5
    // March 2024 is a Tuesday and has to be stored as `Tue, 3/5/2024`, month first and without
    // leading zeros.
    QLocale::setDefault(locale);
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(16, 45)));
    openParentPage();
    SessionPaymentDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("paymentDialogTitle"))->text(), QStringLiteral("Session Payement"));
    QVERIFY(m_ui->textShown(QStringLiteral("Enter Amount")));
    QCOMPARE(dialog->payButton()->size(), QSize(150, 50));
    QCOMPARE(dialog->cancelButton()->size(), QSize(150, 50));
    typeAmount(QStringLiteral("4500"));
    if (locale.language() == QLocale::French)
        m_ui->grabIfAsked(QStringLiteral("parent_page_payment"));
    UiHarness::click(dialog->payButton());
    // A recorded payment closes the dialog, which brings the student's screen back to the top.
    // After this wait the record can be read without polling, and `dialog` is not used again.
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    const QList<PaymentModel> stored = payments();
    QCOMPARE(stored.size(), 1);
    // Stored under its own identifier.
    QCOMPARE(stored.first().id, OptionalText(m_ui->backend().all(QStringLiteral("Payment")).first().id));
    QCOMPARE(stored.first().date, OptionalText(QStringLiteral("Tue, 3/5/2024")));
    QCOMPARE(stored.first().student, familyStudent().id);
    QCOMPARE(stored.first().amount, OptionalText(QStringLiteral("4500")));
    QCOMPARE(stored.first().sessionId, OptionalText(QStringLiteral("s1")));
    // The page itself does not change.
    QVERIFY(m_ui->find(QStringLiteral("parentDetails")));
}

void ParentPageTest::amountIsStoredAsTyped_data()
{
    QTest::addColumn<QString>("amount");
    // The amount is free text: letters, a decimal comma, a closing blank and a line break must
    // come back unchanged. Trimming `12,50 DA ` would fail the second row.
    QTest::newRow("letters") << QStringLiteral("four thousand");
    QTest::newRow("currency and comma") << QStringLiteral("12,50 DA ");
    QTest::newRow("two lines") << QStringLiteral("4500\ncash");
}

void ParentPageTest::amountIsStoredAsTyped()
{
    QFETCH(QString, amount);
    openParentPage();
    QVERIFY(openDialog());
    typeAmount(amount);
    UiHarness::click(m_ui->find(QStringLiteral("payButton")));
    QTRY_COMPARE(payments().size(), 1);
    QCOMPARE(payments().first().amount, OptionalText(amount));
}

void ParentPageTest::emptyAmountRecordsNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("nothing typed") << QString();
    // Blanks would mark the student as paid with no amount at all.
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("blanks over two lines") << QStringLiteral("  \n ");
}

void ParentPageTest::emptyAmountRecordsNothing()
{
    QFETCH(QString, amount);
    openParentPage();
    SessionPaymentDialog *dialog = openDialog();
    QVERIFY(dialog);
    if (!amount.isEmpty())
        typeAmount(amount);
    // The dialog must hold the blanks as typed, which shows that the refusal below comes from
    // judging the text and not from a field that dropped it.
    QCOMPARE(dialog->amount(), amount);
    UiHarness::click(dialog->payButton());
    QTRY_COMPARE(dialog->failure(), QStringLiteral("Please fill all the fields"));
    QVERIFY(m_ui->textShown(QStringLiteral("Please fill all the fields")));
    // A write started in spite of the message would need time to land. With the backend idle, the
    // count of zero is final.
    m_ui->backend().app().waitForIdle();
    QCOMPARE(payments().size(), 0);
    QCOMPARE(m_ui->top(), dialog);
    m_ui->grabIfAsked(QStringLiteral("parent_page_payment_empty"));
}

SessionPaymentDialog *ParentPageTest::dialogWithoutCurrentSession()
{
    // Writes over the session that `init` stored, before the page opens, so that none is current
    // when pay is clicked.
    m_ui->backend().set(QStringLiteral("Session/s1"), {{QStringLiteral("id"), QStringLiteral("s1")},
                                                        {QStringLiteral("isCurrent"), false}});
    openParentPage();
    SessionPaymentDialog *dialog = openDialog();
    if (dialog)
        typeAmount(QStringLiteral("4500"));
    return dialog;
}

void ParentPageTest::withoutCurrentSessionTheDialogSaysWhy()
{
    SessionPaymentDialog *dialog = dialogWithoutCurrentSession();
    QVERIFY(dialog);
    UiHarness::click(dialog->payButton());
    QTRY_VERIFY(!dialog->failure().isEmpty());
    QVERIFY2(dialog->failure().contains(QStringLiteral("session")), qPrintable(dialog->failure()));
    QVERIFY(dialog->payButton()->isEnabled());
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(payments().size(), 0);
}

void ParentPageTest::failedPaymentWriteSaysWhyAndPayWorksAgain()
{
    openParentPage();
    // The store refuses payments, as a full disk would.
    SqliteConnection direct(m_ui->backend().settings().databasePath());
    // The trigger is kept in the database, so it acts on the backend's own connection too. Its
    // WHEN clause lets other collections through, and ABORT undoes the insert and hands its text
    // on as the error that the dialog has to show.
    direct.exec("CREATE TRIGGER refuse_payments BEFORE INSERT ON documents WHEN NEW.collection = 'Payment'"
                " BEGIN SELECT RAISE(ABORT, 'no room for payments'); END");
    SessionPaymentDialog *dialog = openDialog();
    QVERIFY(dialog);
    typeAmount(QStringLiteral("4500"));
    UiHarness::click(dialog->payButton());
    QTRY_VERIFY(!dialog->failure().isEmpty());
    QVERIFY2(dialog->failure().contains(QStringLiteral("no room for payments")), qPrintable(dialog->failure()));
    QVERIFY(m_ui->textShown(dialog->failure()));
    QCOMPARE(m_ui->top(), dialog);
    QVERIFY(dialog->payButton()->isEnabled());
    QCOMPARE(payments().size(), 0);

    // Once the store takes payments again, the same dialog records exactly one.
    direct.exec("DROP TRIGGER refuse_payments");
    // The amount is not typed again: the dialog must have kept `4500` through the failure, as the
    // record checked below shows.
    UiHarness::click(dialog->payButton());
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    m_ui->backend().app().waitForIdle();
    QCOMPARE(payments().size(), 1);
    QCOMPARE(payments().first().amount, OptionalText(QStringLiteral("4500")));
}

void ParentPageTest::failureAfterTheDialogClosedIsStillShown()
{
    SessionPaymentDialog *dialog = dialogWithoutCurrentSession();
    QVERIFY(dialog);
    // The backend is kept busy so that the answer comes only after the dialog closed.
    QSemaphore release;
    // The job waits on a semaphore that lives on this function's stack. No QVERIFY may stand
    // between here and `release.release()`, as an early return would leave the job waiting on a
    // destroyed semaphore.
    const QFuture<void> busy = m_ui->backend().app().run([&release](BackendApp &) { release.acquire(); });
    dialog->payButton()->click();
    // Pay is asked for, the dialog closes, and only then can the backend answer. The dialog can no
    // longer show the reason by then, so an alert has to.
    m_ui->navigator()->pop();
    release.release();
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QVERIFY(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().contains(QStringLiteral("session")));
    QCOMPARE(payments().size(), 0);
}

void ParentPageTest::doubleClickRecordsOnePayment()
{
    openParentPage();
    SessionPaymentDialog *dialog = openDialog();
    QVERIFY(dialog);
    typeAmount(QStringLiteral("4500"));
    QTest::mouseDClick(dialog->payButton(), Qt::LeftButton);
    dialog->payButton()->click();
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    m_ui->backend().app().waitForIdle();
    // Answers may still be queued for this thread when the backend is idle. Handling them first
    // lets a further payment come to light before the count.
    QCoreApplication::processEvents();
    QCOMPARE(payments().size(), 1);
}

void ParentPageTest::payingTwiceRecordsTwoPayments()
{
    openParentPage();
    for (const char *amount : {"4500", "1500"}) {
        QVERIFY(openDialog());
        // The amount starts empty each time.
        QCOMPARE(m_ui->find<CustomTextFormField>(QStringLiteral("amountField"))->text(), QString());
        typeAmount(QLatin1String(amount));
        UiHarness::click(m_ui->find(QStringLiteral("payButton")));
        QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    }
    const QList<PaymentModel> stored = payments();
    QCOMPARE(stored.size(), 2);
    // An identifier made from student and date, say, would be the same for both payments, and the
    // second would replace the first.
    QVERIFY(stored[0].id != stored[1].id);
    for (const PaymentModel &payment : stored)
        QCOMPARE(payment.student, familyStudent().id);
}

void ParentPageTest::cancelAndOutsideClickRecordNothing()
{
    openParentPage();
    QVERIFY(openDialog());
    typeAmount(QStringLiteral("4500"));
    UiHarness::click(m_ui->find(QStringLiteral("cancelPaymentButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    QVERIFY(openDialog());
    // The click goes to the widget around the dialog, five pixels in from its corner, and so lands
    // outside the dialog.
    QTest::mouseClick(m_ui->top()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    m_ui->backend().app().waitForIdle();
    QCOMPARE(payments().size(), 0);
}

QTEST_MAIN(ParentPageTest)
#include "tst_parent_page.moc"
