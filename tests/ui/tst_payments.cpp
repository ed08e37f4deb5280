/*
 * Runs the payments list in a signed-in shell over a temporary store. Each test seeds documents,
 * opens the view from the side bar and waits on isComplete(), for the pages of payments, and
 * screenShown(), for the rows on screen. Payments are listed in the order of their ids, while
 * students are read for rows near the screen, so a row can be listed before its student is known.
 * Later tests change the store under an open view and check that it follows without losing its
 * place, or says that it could not.
 */
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/model/payment_model.h"
#include "harness/student_pages.h"
#include "screens/custom_screen1.h"
#include "views/manage_payment_model.h"
#include "views/manage_payment_view.h"

#include <QAccessible>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

using State = ManagePaymentModel::StudentState;

// Padded to five digits so that the order of the ids as text is the order of the numbers: pay00009
// comes before pay00010. The tests rely on this to expect payment n at row n.
QString paymentId(int n)
{
    return QStringLiteral("pay%1").arg(n, 5, 10, QLatin1Char('0'));
}

QString studentId(int n)
{
    return QStringLiteral("stu%1").arg(n, 5, 10, QLatin1Char('0'));
}

// An invalid QVariant as student leaves the field out altogether, which makes a payment naming
// nobody. An empty string would still be stored as a student.
DocumentData payment(const QString &id, const QVariant &student, const QString &date, const QString &amount)
{
    DocumentData data{{QStringLiteral("id"), id}, {QStringLiteral("date"), date}, {QStringLiteral("amount"), amount},
                      {QStringLiteral("sessionId"), QStringLiteral("s1")}};
    if (student.isValid())
        data.insert(QStringLiteral("student"), student);
    return data;
}

} // namespace

// The payments view behind the main shell's "Manage Payments".
class PaymentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noPaymentSaysSo();
    void listsEveryPaymentAsStored();
    void namesAreReadForTheRowsOnScreenAndKept();
    void paymentsOfADeletedStudentLeaveOnEveryPage();
    void unreadableFirstPageShowsTheError();
    void unreadableLaterPageKeepsWhatWasRead();
    void unreadableStudentShowsTheErrorInItsRow();
    void keyboardAndAccessibleText();
    void cardsAreNamedBeforeTheirStudentIsRead();
    void followsAnotherProgramKeepingThePlace();
    void patchesTheChangedPaymentsInTheirPlace();
    void manyChangesReadTheListAgain();
    void unreadableChangesSayTheListMayBeOutOfDate();

private:
    // Writes the documents in one batch: tests seed hundreds of them.
    void store(const QList<QPair<QString, DocumentData>> &documents);
    void storeStudents(int count);
    // Null when the view does not appear. It does not wait for the payments, so callers wait for
    // the state they need.
    ManagePayment *openView();
    // 300 payments of 10 students, the payment n of n % 10 with amount n; the view opened
    // on them, read whole.
    ManagePayment *openOnPayments();
    // Name, date and amount of each row, as the model gives them at that moment.
    QList<QStringList> rows(const ManagePayment *view) const;

    std::unique_ptr<UiHarness> m_ui;
};

void PaymentsTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

void PaymentsTest::cleanup()
{
    m_ui.reset();
}

// Commits in a single batch and waits for it to finish, so an open view sees one change however
// many documents there are. A path that is already stored is set anew, which is how tests alter a
// payment.
void PaymentsTest::store(const QList<QPair<QString, DocumentData>> &documents)
{
    await(m_ui->backend().app().run([documents](BackendApp &app) {
        WriteBatch batch;
        for (const auto &[path, data] : documents)
            batch.set(path, data);
        app.store().commit(batch);
    }));
}

// Students stu00000 onwards, named "Kid 0", "Kid 1" and so on, so that a row's expected name
// follows from the number in its payment.
void PaymentsTest::storeStudents(int count)
{
    QList<QPair<QString, DocumentData>> students;
    for (int n = 0; n < count; ++n)
        students.append({QStringLiteral("Student/") + studentId(n),
                         {{QStringLiteral("id"), studentId(n)}, {QStringLiteral("name"), QStringLiteral("Kid %1").arg(n)}}});
    store(students);
}

ManagePayment *PaymentsTest::openView()
{
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_4")));
    ManagePayment *view = nullptr;
    // The lambda stores what it finds in view, so after the wait it holds the view, or null if the
    // time ran out.
    UiHarness::waitFor([&] { return (view = m_ui->find<ManagePayment>(QStringLiteral("managePayment"))) != nullptr; });
    return view;
}

QList<QStringList> PaymentsTest::rows(const ManagePayment *view) const
{
    QList<QStringList> shown;
    const ManagePaymentModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        shown.append({index.data(ManagePaymentModel::StudentNameRole).toString(),
                      index.data(ManagePaymentModel::DateRole).toString(),
                      index.data(ManagePaymentModel::AmountRole).toString()});
    }
    return shown;
}

void PaymentsTest::noPaymentSaysSo()
{
    ManagePayment *view = openView();
    QVERIFY(view);
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("shellTitle"))->text(), QStringLiteral("Payments"));
    // Message is also the state of a failed load, so the text is compared as well to tell an empty
    // list from an error.
    QTRY_COMPARE(view->state()->state(), LoadStateView::State::Message);
    QCOMPARE(view->state()->message()->text(), QStringLiteral("No Payments yet"));
    // An empty list has no row to wait for and must count as shown, or anything waiting on
    // screenShown() would hang.
    QVERIFY(view->screenShown());
}

void PaymentsTest::listsEveryPaymentAsStored()
{
    // Six payments for four rows: p2 names a student that is not stored and p4 names none. p3
    // carries a date and an amount that do not parse and must come through untouched, space
    // included. p6 belongs to a student without a name.
    store({{QStringLiteral("Student/sam"), {{QStringLiteral("id"), QStringLiteral("sam")}, {QStringLiteral("name"), QStringLiteral("Sam")}}},
           {QStringLiteral("Student/nora"), {{QStringLiteral("id"), QStringLiteral("nora")}, {QStringLiteral("name"), QStringLiteral("Nora")}}},
           {QStringLiteral("Student/anon"), {{QStringLiteral("id"), QStringLiteral("anon")}}},
           {QStringLiteral("Payment/p1"), payment(QStringLiteral("p1"), QStringLiteral("sam"), QStringLiteral("Tue, 3/5/2024"), QStringLiteral("4500"))},
           {QStringLiteral("Payment/p2"), payment(QStringLiteral("p2"), QStringLiteral("gone"), QStringLiteral("Wed, 3/6/2024"), QStringLiteral("3000"))},
           {QStringLiteral("Payment/p3"), payment(QStringLiteral("p3"), QStringLiteral("nora"), QStringLiteral("someday"), QStringLiteral(" 12,50 DA"))},
           {QStringLiteral("Payment/p4"), payment(QStringLiteral("p4"), {}, QStringLiteral("Thu, 3/7/2024"), QStringLiteral("100"))},
           {QStringLiteral("Payment/p5"), payment(QStringLiteral("p5"), QStringLiteral("sam"), QStringLiteral("Fri, 9/6/2024"), QStringLiteral("4500"))},
           {QStringLiteral("Payment/p6"), payment(QStringLiteral("p6"), QStringLiteral("anon"), QString(), QString())}});
    ManagePayment *view = openView();
    QVERIFY(view);
    // Both are needed: all pages must be in, and the students on screen read, before the row of
    // the missing student has gone.
    QTRY_VERIFY(view->isComplete() && view->screenShown());
    // In the order read; the payment of a deleted student and the one naming nobody take no row.
    QCOMPARE(rows(view), (QList<QStringList>{{QStringLiteral("Sam"), QStringLiteral("Tue, 3/5/2024"), QStringLiteral("4500")},
                                             {QStringLiteral("Nora"), QStringLiteral("someday"), QStringLiteral(" 12,50 DA")},
                                             {QStringLiteral("Sam"), QStringLiteral("Fri, 9/6/2024"), QStringLiteral("4500")},
                                             {QString(), QString(), QString()}}));
    // Found also holds for the row of "anon": the student exists, and a missing name is shown as
    // empty text rather than as a failure.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(view->model()->studentState(row), State::Found);
    m_ui->grabIfAsked(QStringLiteral("payments"));
}

// Checks that students are read on demand and then shared between rows. Payment n names student n
// % 400, so rows 0, 400 and 800 have the same student.
void PaymentsTest::namesAreReadForTheRowsOnScreenAndKept()
{
    const int students = 400;
    const int payments = 1200;
    storeStudents(students);
    QList<QPair<QString, DocumentData>> documents;
    for (int n = 0; n < payments; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n % students), QStringLiteral("Mon, 1/6/2025"), QString::number(n))});
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_VERIFY(view->screenShown());
    QTRY_VERIFY(view->isComplete());
    // Counted before any scrolling: the pages of payments come in by themselves, and only the
    // reading of students depends on the screen.
    QCOMPARE(view->model()->rowCount(), payments);
    // Page after page, in the order read.
    for (int row = 0; row < payments; ++row)
        QCOMPARE(view->model()->index(row).data(ManagePaymentModel::AmountRole).toString(), QString::number(row));
    QCOMPARE(view->model()->index(0).data(ManagePaymentModel::StudentNameRole).toString(), QStringLiteral("Kid 0"));
    // Only the students near the screen were read; row 400 has row 0's student, kept.
    QTRY_COMPARE(view->model()->studentState(students), State::Found);
    // Rows 399 and 1199 both name student 399, and neither is near the top, so that student must
    // still be unread.
    QCOMPARE(view->model()->studentState(students - 1), State::Unread);
    QCOMPARE(view->model()->studentState(payments - 1), State::Unread);
    view->list()->scrollToBottom();
    QTRY_COMPARE(view->model()->studentState(payments - 1), State::Found);
    QCOMPARE(view->model()->index(payments - 1).data(ManagePaymentModel::AmountRole).toString(), QString::number(payments - 1));
    // 1199 % 400 is 399, so the last row is named "Kid 399".
    QCOMPARE(view->model()->index(payments - 1).data(ManagePaymentModel::StudentNameRole).toString(),
             QStringLiteral("Kid %1").arg((payments - 1) % students));
    // Scrolling brings new rows on screen, and the view must settle again once their students are
    // read.
    QTRY_VERIFY(view->screenShown());
}

void PaymentsTest::paymentsOfADeletedStudentLeaveOnEveryPage()
{
    storeStudents(10);
    QList<QPair<QString, DocumentData>> documents;
    // Enough to need a second page whatever FirstPageSize is, with room in it for the bad payment
    // at place 20.
    const int payments = ManagePayment::FirstPageSize + 50;
    for (int n = 0; n < payments; ++n) {
        // The first payment, on screen at once, and one on the second page name a deleted student.
        const QString student = (n == 0 || n == ManagePayment::FirstPageSize + 20) ? QStringLiteral("gone") : studentId(n % 10);
        documents.append({QStringLiteral("Payment/") + paymentId(n), payment(paymentId(n), student, QStringLiteral("d"), QString::number(n))});
    }
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_VERIFY(view->isComplete() && view->screenShown());
    // Both rows leave though the list is never scrolled to the second: the two name the same
    // missing student, which the first row brings to light.
    QTRY_COMPARE(view->model()->rowCount(), payments - 2);
    // Payment 0 is gone, so payment 1 has moved up to the first row.
    QCOMPARE(view->model()->index(0).data(ManagePaymentModel::AmountRole).toString(), QStringLiteral("1"));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QString amount = view->model()->index(row).data(ManagePaymentModel::AmountRole).toString();
        QVERIFY(amount != QStringLiteral("0") && amount != QString::number(ManagePayment::FirstPageSize + 20));
    }
}

void PaymentsTest::unreadableFirstPageShowsTheError()
{
    storeStudents(1);
    // The amount is stored as an integer where text is expected. One such payment makes the whole
    // first page fail, and with nothing read yet the error takes the place of the list.
    store({{QStringLiteral("Payment/p1"), {{QStringLiteral("student"), studentId(0)}, {QStringLiteral("amount"), qint64(4500)}}}});
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_COMPARE(view->state()->state(), LoadStateView::State::Message);
    QVERIFY2(view->state()->message()->text().startsWith(QStringLiteral("Error: ")), qPrintable(view->state()->message()->text()));
    // The message has to name the field at fault, so that the bad document can be traced.
    QVERIFY(view->state()->message()->text().contains(QStringLiteral("amount")));
}

void PaymentsTest::unreadableLaterPageKeepsWhatWasRead()
{
    storeStudents(5);
    QList<QPair<QString, DocumentData>> documents;
    for (int n = 0; n < ManagePayment::FirstPageSize + 30; ++n) {
        DocumentData data = payment(paymentId(n), studentId(n % 5), QStringLiteral("d"), QString::number(n));
        // A number in place of the date text, at place 10 of the second page, so good payments
        // stand before and after it.
        if (n == ManagePayment::FirstPageSize + 10)
            data.insert(QStringLiteral("date"), qint64(20240305));
        documents.append({QStringLiteral("Payment/") + paymentId(n), data});
    }
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    // A failed page ends the reading: the view counts as complete even though later payments are
    // missing from it.
    QTRY_VERIFY(view->isComplete());
    QCOMPARE(view->state()->state(), LoadStateView::State::Content);
    // The second page is dropped whole. Its ten good payments before the bad one are not shown
    // either, so the count is exactly one page.
    QCOMPARE(view->model()->rowCount(), ManagePayment::FirstPageSize);
    // The error goes to a label of its own, which leaves the state at Content and the payments
    // already read on show.
    auto *failure = m_ui->find<CustomText>(QStringLiteral("paymentsPageFailure"));
    QVERIFY(failure);
    QVERIFY2(failure->text().startsWith(QStringLiteral("Error: ")), qPrintable(failure->text()));
}

void PaymentsTest::unreadableStudentShowsTheErrorInItsRow()
{
    // The student's name is a number, so the payment reads well and its student does not. The
    // failure belongs to that one row, not to the list.
    store({{QStringLiteral("Student/odd"), {{QStringLiteral("id"), QStringLiteral("odd")}, {QStringLiteral("name"), qint64(3)}}},
           {QStringLiteral("Payment/p1"), payment(QStringLiteral("p1"), QStringLiteral("odd"), QStringLiteral("d"), QStringLiteral("1"))}});
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_COMPARE(view->model()->studentState(0), State::Failed);
    // No role is given, so this is the display text, where the error stands in for the card's
    // contents.
    const QString shown = view->model()->index(0).data().toString();
    QVERIFY2(shown.startsWith(QStringLiteral("Error: ")) && shown.contains(QStringLiteral("name")), qPrintable(shown));
    // A failed student counts as settled. Otherwise a single bad one would keep the screen waiting
    // for good.
    QVERIFY(view->screenShown());
}

void PaymentsTest::keyboardAndAccessibleText()
{
    storeStudents(3);
    QList<QPair<QString, DocumentData>> documents;
    for (int n = 0; n < 6; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n % 3), QStringLiteral("Tue, 3/5/2024"), QStringLiteral("4500"))});
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_VERIFY(view->isComplete() && view->screenShown());
    QListView *list = view->list();
    QCOMPARE(list->accessibleName(), QStringLiteral("Payments"));
    QCOMPARE(view->model()->index(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Student: Kid 1, Date: Tue, 3/5/2024, Amount: 4500"));
    list->setFocus();
    QVERIFY(list->focusPolicy() & Qt::TabFocus);
    // Gives the keyboard a known starting row, so that End has to move from 0 to 5.
    list->setCurrentIndex(view->model()->index(0));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentIndex().row(), 5);
    QTRY_VERIFY(view->screenShown());
}

void PaymentsTest::cardsAreNamedBeforeTheirStudentIsRead()
{
    // One student to each payment, so no row gets its name through another. Row, amount and the
    // number in the name are all the same.
    storeStudents(300);
    QList<QPair<QString, DocumentData>> documents;
    for (int n = 0; n < 300; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n), QStringLiteral("Tue, 3/5/2024"), QString::number(n))});
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_VERIFY(view->isComplete() && view->screenShown());
    // Far below the screen the student has not been read, yet the card is listed and named.
    const int far = view->model()->rowCount() - 1;
    // Checked before the accessible text is asked for, to show that the name below comes from an
    // unread row.
    QCOMPARE(view->model()->studentState(far), State::Unread);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view->list());
    QCOMPARE(list->childCount(), 300);
    QCOMPARE(list->child(far)->text(QAccessible::Name),
             QStringLiteral("Student: loading, Date: Tue, 3/5/2024, Amount: %1").arg(far));
    // A card is a leaf to a screen reader: its whole content is in its name, with no parts to step
    // into.
    QCOMPARE(list->child(far)->childCount(), 0);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Student: Kid 0, Date: Tue, 3/5/2024, Amount: 0"));
    // Scrolled to, it is read and named by its student.
    view->list()->scrollToBottom();
    // The interface taken before scrolling is used again and must give the new name. Both %1 in
    // the text are replaced by the single arg().
    QTRY_COMPARE(list->child(far)->text(QAccessible::Name),
                 QStringLiteral("Student: Kid %1, Date: Tue, 3/5/2024, Amount: %1").arg(far));
}

// A payment recorded and a student renamed on another computer show in the open list,
// which stays where it was scrolled to, with its current card.
void PaymentsTest::followsAnotherProgramKeepingThePlace()
{
    storeStudents(10);
    QList<QPair<QString, DocumentData>> documents;
    const int payments = 300;
    for (int n = 0; n < payments; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n % 10), QStringLiteral("d"), QString::number(n))});
    store(documents);
    ManagePayment *view = openView();
    QVERIFY(view);
    QTRY_VERIFY(view->isComplete() && view->screenShown());
    // The current card and the scroll position are set separately, since each of them has to
    // survive the changes below.
    view->list()->setCurrentIndex(view->model()->index(150));
    view->list()->scrollTo(view->model()->index(150), QAbstractItemView::PositionAtTop);
    QTRY_VERIFY(view->screenShown());
    const int scroll = view->list()->verticalScrollBar()->value();
    // At 0 the comparison at the end would prove nothing, because a list thrown back to the top
    // would pass it.
    QVERIFY(scroll > 0);
    QCOMPARE(view->model()->index(150).data(ManagePaymentModel::StudentNameRole).toString(), QStringLiteral("Kid 0"));

    // pay99999 sorts after the others and joins at row 300, below the place being watched, so
    // neither row 150 nor the scroll value has a reason to move.
    QVERIFY(m_ui->setInAnotherProcess(QStringLiteral("Payment/pay99999"),
                                      {{QStringLiteral("student"), studentId(3)}, {QStringLiteral("date"), QStringLiteral("d")},
                                       {QStringLiteral("amount"), QStringLiteral("new")}}));
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), payments + 1, 2000);
    QCOMPARE(view->model()->index(payments).data(ManagePaymentModel::AmountRole).toString(), QStringLiteral("new"));
    // 150 % 10 is 0, so the renamed student is the one on the row at the top of the screen.
    QVERIFY(m_ui->setInAnotherProcess(QStringLiteral("Student/") + studentId(0),
                                      {{QStringLiteral("id"), studentId(0)}, {QStringLiteral("name"), QStringLiteral("Kim")}}));
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(150).data(ManagePaymentModel::StudentNameRole).toString(),
                              QStringLiteral("Kim"), 2000);
    QCOMPARE(view->list()->currentIndex().row(), 150);
    QCOMPARE(view->list()->verticalScrollBar()->value(), scroll);
}

// The wait can run out and the view is returned all the same, so callers check isComplete() as
// well as null before they count on 300 rows.
ManagePayment *PaymentsTest::openOnPayments()
{
    storeStudents(10);
    QList<QPair<QString, DocumentData>> documents;
    for (int n = 0; n < 300; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n % 10), QStringLiteral("d"), QString::number(n))});
    store(documents);
    ManagePayment *view = openView();
    if (view)
        UiHarness::waitFor([&] { return view->isComplete() && view->screenShown(); });
    return view;
}

// A change to some payments reads again only those: each row is updated, added or taken
// away in its place, the list is not read anew, and the current card stays current.
void PaymentsTest::patchesTheChangedPaymentsInTheirPlace()
{
    ManagePayment *view = openOnPayments();
    QVERIFY(view && view->isComplete());
    view->list()->setCurrentIndex(view->model()->index(150));
    // Set up after the list has loaded, so that it counts resets caused by the changes below and
    // not those of opening.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);

    // One payment of each kind in one commit: pay00100a is new and sorts between pay00100 and
    // pay00101, pay00010 has a new amount, and pay00030 loses its student. The removal follows as
    // a commit of its own.
    store({{QStringLiteral("Payment/pay00100a"),
            payment(QStringLiteral("pay00100a"), studentId(1), QStringLiteral("d"), QStringLiteral("inserted"))},
           {QStringLiteral("Payment/") + paymentId(10),
            payment(paymentId(10), studentId(0), QStringLiteral("d"), QStringLiteral("changed"))},
           // No longer naming a student, it takes no row.
           {QStringLiteral("Payment/") + paymentId(30), payment(paymentId(30), QVariant(), QStringLiteral("d"), QStringLiteral("30"))}});
    await(m_ui->backend().app().run([](BackendApp &app) { app.store().remove(QStringLiteral("Payment/pay00020")); }));

    // One row is added, and two go: the removed payment 20 and payment 30, which no longer names
    // anyone.
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 300 + 1 - 2, 2000);
    const auto amountAt = [view](int row) { return view->model()->index(row).data(ManagePaymentModel::AmountRole).toString(); };
    // Waited for separately, because a changed amount moves no row and the count above says
    // nothing about it.
    QTRY_COMPARE(amountAt(10), QStringLiteral("changed"));
    // From row 20 on, rows are one lower than their payment, so 28 holds 29. From 29 on they are
    // two lower, so 98 holds 100. After the inserted row at 99 they are one lower again, and 100
    // holds 101.
    QCOMPARE(amountAt(20), QStringLiteral("21"));
    QCOMPARE(amountAt(28), QStringLiteral("29"));
    QCOMPARE(amountAt(29), QStringLiteral("31"));
    QCOMPARE(amountAt(98), QStringLiteral("100"));
    QCOMPARE(amountAt(99), QStringLiteral("inserted"));
    QCOMPARE(amountAt(100), QStringLiteral("101"));
    // The current card follows its payment, not its row number: two rows left above it and one
    // came in, so payment 150 is now at row 149.
    QCOMPARE(view->list()->currentIndex().row(), 149);
    QCOMPARE(amountAt(149), QStringLiteral("150"));
    // The added row gets its student's name as well, which may come after the row itself.
    QTRY_COMPARE(view->model()->index(99).data(ManagePaymentModel::StudentNameRole).toString(), QStringLiteral("Kid 1"));
    QCOMPARE(resets.count(), 0);
}

// More changes at once than the store names one by one: the list is read again whole.
void PaymentsTest::manyChangesReadTheListAgain()
{
    ManagePayment *view = openOnPayments();
    QVERIFY(view && view->isComplete());
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    QList<QPair<QString, DocumentData>> documents;
    // 2300 new payments in one commit, numbered on from the 300 already there, so that row and
    // amount still match at the end.
    for (int n = 300; n < 2600; ++n)
        documents.append({QStringLiteral("Payment/") + paymentId(n),
                          payment(paymentId(n), studentId(n % 10), QStringLiteral("d"), QString::number(n))});
    store(documents);
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 2600, 5000);
    // Exactly one reset: the pages that follow it are appended to the list and do not start it
    // again.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(view->model()->index(2599).data(ManagePaymentModel::AmountRole).toString(), QStringLiteral("2599"));
}

// The store cannot tell what changed: the list stays and says so, until a change read
// after the store mends brings it up to date.
void PaymentsTest::unreadableChangesSayTheListMayBeOutOfDate()
{
    ManagePayment *view = openOnPayments();
    QVERIFY(view && view->isComplete());
    // Found through the view as a child, hidden or not, since the label has nothing to show until
    // the store fails.
    auto *failure = view->findChild<CustomText *>(QStringLiteral("paymentsPageFailure"));
    QVERIFY(failure);
    const QString file = m_ui->backend().settings().databasePath();
    // A second connection takes away the table in which changes are looked up, and closes at the
    // end of the statement. Payments can still be written, as the count of 302 at the end shows.
    SqliteConnection(file).exec("ALTER TABLE document_changes RENAME TO document_changes_away");
    store({{QStringLiteral("Payment/pay00500"),
            payment(QStringLiteral("pay00500"), studentId(1), QStringLiteral("d"), QStringLiteral("500"))}});
    QTRY_VERIFY(failure->isVisible());
    QVERIFY2(failure->text().startsWith(QStringLiteral("Error: ")), qPrintable(failure->text()));
    // pay00500 is stored but must not appear yet, and the 300 rows already read must not be
    // dropped.
    QCOMPARE(view->model()->rowCount(), 300);

    SqliteConnection(file).exec("ALTER TABLE document_changes_away RENAME TO document_changes");
    store({{QStringLiteral("Payment/pay00501"),
            payment(QStringLiteral("pay00501"), studentId(1), QStringLiteral("d"), QStringLiteral("501"))}});
    // Both payments arrive, 300 + 2, though the second commit held only pay00501: the view has to
    // catch up on the change it could not read before.
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 302, 3000);
    // The warning must go once the list is current again, without the view being reopened.
    QTRY_VERIFY(!failure->isVisible());
}

// The test class is declared in this source file, so the moc output is included below it.
QTEST_MAIN(PaymentsTest)
#include "tst_payments.moc"
