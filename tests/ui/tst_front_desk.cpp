// The front desk in the window: fees set on the Fees page, a payment for two siblings
// taken from the family's account, and what the roster, the account and the receipts
// show of it; then the receipt cancelled.

#include "components/side_bar_shell.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "harness/ui_harness.h"
#include "screens/custom_screen1.h"
#include "support/small_school.h"
#include "toolkit/document_preview_page.h"
#include "toolkit/drop_down.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "views/cancel_receipt_dialog.h"
#include "views/family_account_model.h"
#include "views/family_account_panel.h"
#include "views/fees_view.h"
#include "views/outstanding_model.h"
#include "views/outstanding_view.h"
#include "views/recent_payments_model.h"
#include "views/recent_payments_view.h"
#include "views/students_list.h"
#include "views/students_list_card.h"
#include "views/take_payment_dialog.h"

#include <QCheckBox>
#include <QListView>
#include <QTableView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Each test function gets its own window and backend: QtTest calls init() before it and cleanup()
// after it, so no fee, payment or receipt carries over. The seeded family has one child in a KET
// group and one in a PET group, so the siblings owe different fees and every sum shows whose
// amount went into it.
class FrontDeskUiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void feesPageSavesTheLevelsAndAGroup();
    void paymentForTwoSiblingsShowsEverywhere();
    void outstandingListsSortsFiltersAndOpensTheFamily();
    void recentPaymentsComeNewestFirstAndOpenTheirReceipt();

private:
    // Opens Lea's page and its account tab, waits for the content and returns the panel, or null
    // when none was found. The window owns the panel, so the pointer must not outlive the page it
    // stands on.
    FamilyAccountPanel *openFamilyAccount();
    QStringList accountRows(FamilyAccountPanel *panel) const;

    std::unique_ptr<UiHarness> m_ui;
};

void FrontDeskUiTest::init()
{
    // A fresh harness also restarts the receipt numbers, which is why two tests can both expect
    // 2026-0001.
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The school is stored before the sign-in below, so the first pages load it complete. Both
    // groups are named "Group 1" on purpose; only their ids and levels tell them apart.
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true, {{u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-01-29"_s}})
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s)
        .group(u"g2"_s, u"Group 1"_s, u"s1"_s, u"PET"_s, u"1"_s)
        .parent(u"p1"_s, u"Salma"_s, u"Karim Benali"_s, u"0555 526 589"_s)
        .student(u"sL"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g1"_s}})
        .student(u"sA"_s, u"p1"_s, {{u"name"_s, u"Adam"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g2"_s}});
    // When this fails, QtTest skips the test function, so the tests may rely on a signed-in
    // window.
    QVERIFY(m_ui->startSignedIn());
}

FamilyAccountPanel *FrontDeskUiTest::openFamilyAccount()
{
    // Only the fields the page needs are filled in. The reference to Parent/p1 leads from Lea to
    // the whole family, so the account lists Adam too.
    StudentModel lea;
    lea.id = u"sL"_s;
    lea.name = u"Lea"_s;
    lea.familyName = u"Benali"_s;
    lea.parent = DocumentReference{u"Parent/p1"_s};
    m_ui->navigator()->pushNamed(u"/StudentIformationScreen"_s, QVariant::fromValue(lea));
    m_ui->click(u"sideBarItem_1"_s);
    FamilyAccountPanel *panel = nullptr;
    // The lookup is repeated on every poll, because the panel may not exist yet at the first one.
    // Finding it is not enough: its rows can be read only once its state is Content.
    UiHarness::waitFor([&] {
        panel = m_ui->find<FamilyAccountPanel>(u"familyAccountPanel"_s);
        return panel && panel->state()->state() == LoadStateView::State::Content;
    });
    return panel;
}

QStringList FrontDeskUiTest::accountRows(FamilyAccountPanel *panel) const
{
    QStringList rows;
    const QAbstractItemModel *model = panel->children()->model();
    // Flattens the table to one string per child, cells joined by " | ", so a single comparison
    // checks the order of the rows and every column.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(u" | "_s));
    }
    return rows;
}

void FrontDeskUiTest::feesPageSavesTheLevelsAndAGroup()
{
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    // The position of a title in itemTitles() is also the position of its cell in the side bar. A
    // title that is not there gives -1, which the check below stops before it reaches at().
    const int feesIndex = int(CustomScreen1::itemTitles().indexOf(u"Fees"_s));
    QVERIFY(feesIndex > 0);
    shell->shell()->sideBar()->cells().at(feesIndex)->click();
    FeesView *fees = nullptr;
    // The assignment sits inside the condition so that each retry looks the view up again; once
    // the macro passes, `fees` is set and its content loaded.
    QTRY_VERIFY((fees = m_ui->find<FeesView>(u"feesView"_s)) && fees->state()->state() == LoadStateView::State::Content);
    QVERIFY(m_ui->textShown(u"Fees of the term 2026-09-14 – 2027-01-29 (DZD)"_s));
    // The space is a thousands separator: "6 000" is read as 6,000.00 and stored in hundredths as
    // 600000, as compared further down.
    UiHarness::type(fees->levelField(u"KET"_s), u"6 000"_s);
    UiHarness::type(fees->levelField(u"PET"_s), u"abc"_s);
    m_ui->click(u"saveLevelFeesButton"_s);
    QTRY_VERIFY(m_ui->find(u"alertTitle"_s)); // "abc" is refused before anything is written
    // KET's amount was valid, yet it is not stored either: one unreadable amount stops the whole
    // save.
    QVERIFY(m_ui->backend().all(u"Fee"_s).isEmpty());
    m_ui->click(u"alertButton_Ok"_s);
    // Only PET is corrected. KET keeps the text typed before the refusal, so this second save
    // writes both levels.
    fees->levelField(u"PET"_s)->setText(u"7000.50"_s);
    m_ui->click(u"saveLevelFeesButton"_s);
    QTRY_COMPARE(m_ui->backend().all(u"Fee"_s).size(), 2);
    // The document id is made of session, kind and level, here s1, level and KET, so a fee can be
    // fetched directly.
    QCOMPARE(FeeModel::fromJson(m_ui->backend().get(u"Fee/s1-level-KET"_s)->data).amount, std::optional<qint64>(600000));
    QCOMPARE(FeeModel::fromJson(m_ui->backend().get(u"Fee/s1-level-PET"_s)->data).amount, std::optional<qint64>(700050));
    QTRY_COMPARE(m_ui->topName(), u"customScreen1"_s); // the progress dialog has closed
    // A group's own fee, chosen by a screen reader's choice of the entry.
    DropDown *group = fees->groupChoice();
    // The entry is found by the group's id, since the name "Group 1" would fit both groups.
    group->choose(group->findData(u"g2"_s));
    fees->groupField()->setText(u"5000"_s);
    m_ui->click(u"saveGroupFeeButton"_s);
    QTRY_VERIFY(m_ui->backend().get(u"Fee/s1-group-g2"_s));
    // The entry's own label gains the new fee. Its index is looked up again on each retry, so the
    // check holds even if the entries are rebuilt meanwhile.
    QTRY_VERIFY(group->itemText(group->findData(u"g2"_s)).endsWith(u"5,000.00 DZD"_s));
}

void FrontDeskUiTest::paymentForTwoSiblingsShowsEverywhere()
{
    // Amounts are in hundredths of a dinar: 600000 is 6,000.00 DZD. They are awaited before the
    // account opens, so its first rows already show them.
    await(FirebaseConnect().setFees({{u"KET"_s, {}, 600000}, {u"PET"_s, {}, 800000}}));
    FamilyAccountPanel *panel = openFamilyAccount();
    QVERIFY(panel);
    // Adam comes first although Lea was stored first. The payment dialog uses the same order:
    // index 0 is Adam, index 1 is Lea.
    QCOMPARE(accountRows(panel), (QStringList{u"Adam Benali | PET 1 – Group 1 | 8,000.00 DZD | 0.00 DZD | 8,000.00 DZD"_s,
                                              u"Lea Benali | KET 1 – Group 1 | 6,000.00 DZD | 0.00 DZD | 6,000.00 DZD"_s}));
    QCOMPARE(panel->total()->text(), u"Fees 14,000.00 DZD · paid 0.00 DZD · owed 14,000.00 DZD"_s);

    m_ui->click(u"openTakePaymentButton"_s);
    // A QPointer turns null when the dialog is destroyed, and the check that it has closed depends
    // on that; a plain pointer would dangle.
    QPointer<TakePaymentDialog> dialog;
    QTRY_VERIFY((dialog = qobject_cast<TakePaymentDialog *>(m_ui->top())));
    // Both prefilled with what they owe; Adam pays half, by transfer with its reference.
    QVERIFY(dialog->childChoice(0)->isChecked() && dialog->childChoice(1)->isChecked());
    QCOMPARE(dialog->amountField(1)->text(), u"6000"_s);
    // Half of Adam's 8,000. With Lea's untouched 6,000 the total follows the edit to 10,000.
    dialog->amountField(0)->setText(u"4000"_s);
    QCOMPARE(dialog->total()->text(), u"Total: 10,000.00 DZD"_s);
    // The reference is left empty for the first click, to show that a transfer without one is
    // refused and the dialog stays open.
    dialog->method()->choose(dialog->method()->findData(u"transfer"_s));
    m_ui->click(u"takePaymentButton"_s);
    QTRY_VERIFY(dialog->failure().contains(u"reference"_s)); // nothing is taken without it
    QVERIFY(m_ui->backend().all(u"Payment"_s).isEmpty());
    UiHarness::type(dialog->reference(), u"TRF-88"_s);
    m_ui->click(u"takePaymentButton"_s);
    QTRY_VERIFY(!dialog);
    // The receipt opens in the preview, to print or save.
    QTRY_COMPARE(m_ui->topName(), u"documentPreviewPage"_s);
    auto *preview = qobject_cast<DocumentPreviewPage *>(m_ui->top());
    QVERIFY(preview->document().partTexts.value(0).contains(u"Receipt 2026-0001"_s));
    QVERIFY(preview->document().partTexts.value(0).contains(u"Adam Benali"_s));
    QTest::qWait(1500); // the pages drawn, as a user would look at them
    m_ui->click(u"backButton"_s);
    QTRY_COMPARE(m_ui->topName(), u"studentInformationScreen"_s);
    // The panel stayed alive under the preview, so the same pointer is used on. Its account is
    // refreshed some time after the payment, hence the retry.
    QTRY_COMPARE(panel->account().receipts.size(), 1);

    // One receipt, but one payment for each child it covers.
    QCOMPARE(m_ui->backend().all(u"Payment"_s).size(), 2);
    // value(0) yields an empty string when the rows are gone during a refresh, where at(0) would
    // assert; the retry then simply goes on.
    QTRY_COMPARE(accountRows(panel).value(0), u"Adam Benali | PET 1 – Group 1 | 8,000.00 DZD | 4,000.00 DZD | 4,000.00 DZD"_s);
    // Paid is 4,000 for Adam and 6,000 for Lea. The 4,000 still owed is all Adam's.
    QCOMPARE(panel->total()->text(), u"Fees 14,000.00 DZD · paid 10,000.00 DZD · owed 4,000.00 DZD"_s);
    // Only the start of the row and its amount, method and reference are compared; what stands
    // between them is left open.
    const QString receiptRow = panel->receipts()->model()->index(0, 0).data().toString();
    QVERIFY2(receiptRow.startsWith(u"2026-0001 · "_s) && receiptRow.contains(u"10,000.00 DZD · transfer TRF-88"_s),
             qPrintable(receiptRow));
    const ReceiptModel stored = ReceiptModel::fromJson(m_ui->backend().all(u"Receipt"_s).first().data);
    // The balance is the whole family's after this receipt: 14,000 - 10,000 = 4,000.00, stored as
    // 400000.
    QCOMPARE(stored.balanceAfter, std::optional<qint64>(400000));
    QCOMPARE(stored.receivedBy, OptionalText(kAdminEmail));

    // The roster of Lea's group shows her paid.
    m_ui->navigator()->popToFirst();
    // The roster is reached from the first page, so the student's page is popped before. Lea is
    // the only child in this group, and the first card is therefore hers.
    StudentsList *roster = m_ui->openRoster(u"KET"_s, 1, u"Group 1"_s);
    QVERIFY(roster);
    QTRY_VERIFY(!roster->findChildren<StudentsListCard *>().isEmpty());
    QTRY_VERIFY(roster->findChildren<StudentsListCard *>().first()->isPaid());

    // Cancelled with a reason: the payments go, the receipt stays marked.
    m_ui->navigator()->popToFirst();
    // The earlier panel belonged to the page that was popped, so the pointer is taken anew before
    // it is used.
    panel = openFamilyAccount();
    // The button does not say which receipt is meant; the current row does, so it is set before
    // the click.
    panel->receipts()->setCurrentIndex(panel->receipts()->model()->index(0, 0));
    m_ui->click(u"openCancelReceiptButton"_s);
    CancelReceiptDialog *cancel = nullptr;
    QTRY_VERIFY((cancel = qobject_cast<CancelReceiptDialog *>(m_ui->top())));
    UiHarness::type(cancel->reasonField(), u"Wrong family"_s);
    m_ui->click(u"confirmCancelReceiptButton"_s);
    QTRY_VERIFY(m_ui->backend().all(u"Payment"_s).isEmpty());
    QTRY_VERIFY(panel->receipts()->model()->index(0, 0).data().toString().endsWith(u"CANCELLED: Wrong family"_s));
    // The total is worked out from the payments that remain. With both gone, the full 14,000 is
    // owed again.
    QTRY_COMPARE(panel->total()->text(), u"Fees 14,000.00 DZD · paid 0.00 DZD · owed 14,000.00 DZD"_s);
    // Printed again, it says it is cancelled.
    panel->receipts()->setCurrentIndex(panel->receipts()->model()->index(0, 0));
    m_ui->click(u"openReceiptButton"_s);
    QTRY_COMPARE(m_ui->topName(), u"documentPreviewPage"_s);
    QVERIFY(qobject_cast<DocumentPreviewPage *>(m_ui->top())->document().partTexts.value(0).contains(u"CANCELLED on"_s));
}

void FrontDeskUiTest::outstandingListsSortsFiltersAndOpensTheFamily()
{
    await(FirebaseConnect().setFees({{u"KET"_s, {}, 600000}, {u"PET"_s, {}, 800000}}));
    // Added to the school seeded in init(), not in place of it. Zoe joins the KET group, so the
    // term's fees come to 8,000 + 6,000 + 6,000 = 20,000.
    SmallSchool(m_ui->backend())
        .parent(u"p2"_s, u"Nour"_s, u"Sami Haddad"_s, u"0550 11 22 33"_s)
        .student(u"sZ"_s, u"p2"_s, {{u"name"_s, u"Zoe"_s}, {u"familyName"_s, u"Haddad"_s}, {u"group"_s, u"g1"_s}});
    // Here the amount is text in whole dinars, unlike the hundredths given to setFees() above.
    await(FirebaseConnect().recordPayment(u"sL"_s, u"6000"_s)); // Lea has paid it all
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    shell->shell()->sideBar()->cells().at(int(CustomScreen1::itemTitles().indexOf(u"Outstanding"_s)))->click();
    OutstandingView *view = nullptr;
    QTRY_VERIFY((view = m_ui->find<OutstandingView>(u"outstandingView"_s))
                && view->state()->state() == LoadStateView::State::Content);
    // Outstanding is Adam's 8,000 and Zoe's 6,000. The three children include Lea, who has paid
    // and has no row in the table.
    QVERIFY(view->totals()->text().startsWith(
        u"Expected 20,000.00 DZD · collected 6,000.00 DZD · outstanding 14,000.00 DZD\n3 children"_s));
    // Reads one column in the model's present order, so the same helper shows the effect of both
    // sorting and filtering.
    const auto column = [view](int which) {
        QStringList cells;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            cells.append(view->model()->index(row, which).data().toString());
        return cells;
    };
    // Largest debt first; then by name when asked.
    QCOMPARE(column(OutstandingModel::Child), (QStringList{u"Adam Benali"_s, u"Zoe Haddad"_s}));
    QCOMPARE(column(OutstandingModel::Family), (QStringList{u"Karim Benali & Salma"_s, u"Sami Haddad & Nour"_s}));
    // Descending by name puts Zoe first, the reverse of the order by debt. Ascending would leave
    // Adam on top and prove nothing.
    view->table()->sortByColumn(OutstandingModel::Child, Qt::DescendingOrder);
    QCOMPARE(column(OutstandingModel::Child), (QStringList{u"Zoe Haddad"_s, u"Adam Benali"_s}));
    // Adam is in PET and drops out; Lea is in KET but owes nothing. Zoe's 6,000 is all that
    // remains.
    view->levelChoice()->choose(view->levelChoice()->findData(u"KET"_s));
    QCOMPARE(column(OutstandingModel::Child), QStringList{u"Zoe Haddad"_s});
    QCOMPARE(m_ui->find<CustomText>(u"outstandingShown"_s)->text(), u"1 shown, owing 6,000.00 DZD"_s);
    // It prints what it shows.
    m_ui->click(u"printOutstandingButton"_s);
    QTRY_COMPARE(m_ui->topName(), u"documentPreviewPage"_s);
    const QString printed = qobject_cast<DocumentPreviewPage *>(m_ui->top())->document().partTexts.value(0);
    QVERIFY2(printed.contains(u"Zoe Haddad"_s) && !printed.contains(u"Adam Benali"_s), qPrintable(printed));
    m_ui->click(u"backButton"_s);
    QTRY_VERIFY(m_ui->find<OutstandingView>(u"outstandingView"_s));
    // Another machine's payment for Zoe takes her off the list.
    QVERIFY(m_ui->setInAnotherProcess(u"Payment/other"_s,
                                      QJsonObject{{u"id"_s, u"other"_s}, {u"student"_s, u"sZ"_s}, {u"amount"_s, u"6000"_s},
                                                  {u"sessionId"_s, u"s1"_s}, {u"date"_s, u"Tue, 12/15/2026"_s}}));
    // Adam still owes, but the KET filter chosen earlier is still on and hides him, so the count
    // falls to 0.
    QTRY_COMPARE(view->model()->rowCount(), 0);
    // Enter on a row opens the family's account.
    view->levelChoice()->choose(0);
    QTRY_COMPARE(view->model()->rowCount(), 1);
    view->table()->setFocus();
    // Return acts on the current row, so one has to be set before the key is sent.
    view->table()->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view->table(), Qt::Key_Return);
    QTRY_VERIFY(m_ui->find<FamilyAccountPanel>(u"familyAccountPanel"_s));
    QCOMPARE(m_ui->topName(), u"studentInformationScreen"_s);
}

void FrontDeskUiTest::recentPaymentsComeNewestFirstAndOpenTheirReceipt()
{
    // These two are written straight to the store, with neither method nor receipt. The second has
    // an amount and a date that cannot be read, and the page must list it all the same.
    m_ui->backend().set(u"Payment/old"_s, {{u"id"_s, u"old"_s}, {u"student"_s, u"sL"_s}, {u"amount"_s, u"1000"_s},
                                           {u"sessionId"_s, u"s1"_s}, {u"date"_s, u"Mon, 9/21/2026"_s}});
    m_ui->backend().set(u"Payment/odd"_s, {{u"id"_s, u"odd"_s}, {u"student"_s, u"sA"_s}, {u"amount"_s, u"a lot"_s},
                                           {u"sessionId"_s, u"s1"_s}, {u"date"_s, u"soon"_s}});
    // 250000 is 2,500.00 DZD. No date is given here; the list below expects this payment ahead of
    // the one of 21 September 2026.
    const ReceiptModel receipt =
        await(FirebaseConnect().takeDeskPayment(DeskPayment{u"p1"_s, {{u"sA"_s, 250000}}, u"card"_s, u"slip 9"_s}));
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    shell->shell()->sideBar()->cells().at(int(CustomScreen1::itemTitles().indexOf(u"Recent Payments"_s)))->click();
    RecentPaymentsView *view = nullptr;
    QTRY_VERIFY((view = m_ui->find<RecentPaymentsView>(u"recentPaymentsView"_s)) && view->isComplete());
    // A payment without a receipt leaves the last cell empty, so its string ends in " | ".
    const auto rows = [view] {
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown.append(view->model()->index(row, RecentPaymentsModel::Student).data().toString() + u" | "_s
                         + view->model()->index(row, RecentPaymentsModel::Amount).data().toString() + u" | "_s
                         + view->model()->index(row, RecentPaymentsModel::Receipt).data().toString());
        return shown;
    };
    QCOMPARE(rows(), (QStringList{u"Adam Benali | 2,500.00 DZD | 2026-0001"_s, u"Lea Benali | 1,000.00 DZD | "_s,
                                  u"Adam Benali | a lot (unreadable) | "_s}));
    // The unreadable payment counts among the three but adds nothing to the sum: 2,500 + 1,000 =
    // 3,500.
    QCOMPARE(view->total()->text(), u"3 payments, 3,500.00 DZD (1 unreadable amounts not counted)"_s);
    // Only the desk payment names a method, so the filter leaves that one row.
    view->methodChoice()->choose(view->methodChoice()->findData(u"card"_s));
    QTRY_COMPARE(rows(), QStringList{u"Adam Benali | 2,500.00 DZD | 2026-0001"_s});
    // Enter on it opens its receipt.
    view->table()->setFocus();
    view->table()->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view->table(), Qt::Key_Return);
    QTRY_COMPARE(m_ui->topName(), u"documentPreviewPage"_s);
    QVERIFY(qobject_cast<DocumentPreviewPage *>(m_ui->top())->document().partTexts.value(0).contains(*receipt.number));
    // Seven days with both ends included, running across the turn of the year.
    QVERIFY(RecentPaymentsView::periodFilter(u"week"_s, QDate(2027, 1, 2)) == (PaymentFilter{QDate(2026, 12, 27), QDate(2027, 1, 2), {}}));
    // The year starts on 1 September, so a day in January 2027 belongs to the one begun in 2026.
    QVERIFY(RecentPaymentsView::periodFilter(u"year"_s, QDate(2027, 1, 2)).from == QDate(2026, 9, 1));
}

// The test class is declared in this .cpp, so its moc output must be included here, or the code
// behind Q_OBJECT would be undefined.
QTEST_MAIN(FrontDeskUiTest)
#include "tst_front_desk.moc"
