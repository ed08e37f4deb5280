/*
 * Takes the dashboard's session tile through the date form, the confirmation and the write to the
 * result alert, and checks the stored sessions after each way out. Creating first compares the
 * dates, which brings up either a warning or the confirmation; "Continue" writes and shows success
 * or the error. Earlier sessions are seeded before openForm() signs in. Alerts are told apart by
 * their title, and the navigator's depth shows what is still open. The clock is fixed, so the
 * default dates and the calendar's range are known.
 */
#include "components/add_new_session.h"
#include "const/custom_text.h"
#include "core/clock.h"
#include "core/model/session_model.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/route.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QApplication>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

// The dashboard's "Session" tile and the form that opens a new term.
class NewSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Fixed before the harness is built, because the form takes its dates from the clock. Year
        // 2026 gives the default date 2026-01-01 and a calendar that ends on 2028-01-01.
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        m_ui = std::make_unique<UiHarness>();
    }
    void cleanup()
    {
        // The reverse of init(): the window goes while the time is still fixed, and the real clock
        // returns for whatever runs next.
        m_ui.reset();
        Clock::setFixed(std::nullopt);
    }

    void tileOpensFormOnFirstOfJanuary();
    void calendarOffersTwoYearsAndCancelKeepsDate();
    void endBeforeStartAsksToCheckDates();
    void cancelWritesNothingAndKeepsDates();
    void threeSessionsBecomeOneCurrent();
    void firstSessionOfAnEmptyStore();
    void refusedWriteSaysWhyAndChangesNothing();
    void outsideClickClosesPanelWithoutWriting();
    void aClosedResultLeavesNoWayToCreateTheTermAgain();

private:
    void seedSession(const QString &id, const QString &startDate, bool current);
    AddNewSession *openForm();
    void chooseDate(const QString &button, const QDate &date, bool confirm = true);
    QString alertTitle() const;
    void pressAlertButton(const QString &text);
    QList<SessionModel> storedSessions();
    std::unique_ptr<UiHarness> m_ui;
};

// The end date is the same for each seeded session; the start date and the current flag are what
// tests vary.
void NewSessionTest::seedSession(const QString &id, const QString &startDate, bool current)
{
    SmallSchool(m_ui->backend()).session(id, current, {{SessionModel::Key::startDate, startDate},
                                                       {SessionModel::Key::endDate, QStringLiteral("2030-01-01")}});
}

// Gives null when sign-in fails or the tile is missing or disabled, so callers wrap the call in
// QVERIFY.
AddNewSession *NewSessionTest::openForm()
{
    m_ui->seedAdministrator();
    if (!m_ui->startSignedIn())
        return nullptr;
    QWidget *tile = m_ui->find(QStringLiteral("tileSession"));
    if (!tile || !tile->isEnabled())
        return nullptr;
    UiHarness::click(tile);
    UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("addNewSession")) != nullptr; });
    return m_ui->find<AddNewSession>(QStringLiteral("addNewSession"));
}

void NewSessionTest::chooseDate(const QString &button, const QDate &date, bool confirm)
{
    UiHarness::click(m_ui->find(button));
    DatePickerDialog *picker = nullptr;
    // The assignment inside the condition stores the picker as soon as it is found, so the same
    // poll both waits for it and hands it over.
    QVERIFY(UiHarness::waitFor([&] { return (picker = m_ui->find<DatePickerDialog>(QStringLiteral("datePickerDialog"))); }));
    // The date has to lie within the calendar's range, 2026-01-01 to 2028-01-01 under the fixed
    // clock.
    picker->calendar()->setSelectedDate(date);
    UiHarness::click(m_ui->find(confirm ? QStringLiteral("datePickerOk") : QStringLiteral("datePickerCancel")));
    // Returns only when the form can be found again, so callers may read its dates or press the
    // next button at once.
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("addNewSession")) != nullptr; }));
}

// Empty when no alert is up. That lets QTRY_COMPARE poll for an alert still to come, and lets a
// test check that alerts are gone.
QString NewSessionTest::alertTitle() const
{
    auto *title = m_ui->find<QLabel>(QStringLiteral("alertTitle"));
    return title ? title->text() : QString();
}

void NewSessionTest::pressAlertButton(const QString &text)
{
    // An alert's buttons are named after their text, so "Continue" is found as
    // "alertButton_Continue".
    QWidget *button = m_ui->find(QStringLiteral("alertButton_") + text);
    QVERIFY2(button, qPrintable(text));
    UiHarness::click(button);
}

QList<SessionModel> NewSessionTest::storedSessions()
{
    QList<SessionModel> sessions;
    for (const Document &document : m_ui->backend().all(QStringLiteral("Session")))
        sessions.append(SessionModel::fromJson(document.data, document.id));
    return sessions;
}

void NewSessionTest::tileOpensFormOnFirstOfJanuary()
{
    AddNewSession *form = openForm();
    QVERIFY(form);
    QCOMPARE(m_ui->navigator()->top()->kind, Route::Kind::BottomSheet);
    // Both dates start at the first of January of the clock's year, not at the clock's own day, 10
    // March.
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("startDateText"))->text(), QStringLiteral("2026-01-01"));
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("endDateText"))->text(), QStringLiteral("2026-01-01"));
    QVERIFY(m_ui->textShown(QStringLiteral("Start Date: ")));
    QVERIFY(m_ui->textShown(QStringLiteral("End Date: ")));
    QCOMPARE(m_ui->findAll(QStringLiteral("startDateButton")).size(), 1);
    auto *create = m_ui->find<QAbstractButton>(QStringLiteral("createNewSessionButton"));
    QCOMPARE(create->text(), QStringLiteral("Create New Sessing"));
    // The button is sized as a share of the window, and int() drops the fraction: a height of 720
    // would give 57.6 and so 57.
    QCOMPARE(create->height(), int(m_ui->window()->height() * 0.08));
    QCOMPARE(create->width(), int(m_ui->window()->width() * 0.2));
}

void NewSessionTest::calendarOffersTwoYearsAndCancelKeepsDate()
{
    QVERIFY(openForm());
    UiHarness::click(m_ui->find(QStringLiteral("endDateButton")));
    DatePickerDialog *picker = nullptr;
    QVERIFY(UiHarness::waitFor([&] { return (picker = m_ui->find<DatePickerDialog>(QStringLiteral("datePickerDialog"))); }));
    // The calendar opens on the clock's day, although the form still shows 2026-01-01 for this
    // date.
    QCOMPARE(picker->selectedDate(), QDate(2026, 3, 10));
    QCOMPARE(picker->calendar()->minimumDate(), QDate(2026, 1, 1));
    QCOMPARE(picker->calendar()->maximumDate(), QDate(2028, 1, 1));
    UiHarness::click(m_ui->find(QStringLiteral("datePickerCancel")));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("addNewSession")) != nullptr; }));
    // Cancelling must leave the form's date alone, and the day preselected in the calendar must
    // not slip in.
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("endDateText"))->text(), QStringLiteral("2026-01-01"));

    chooseDate(QStringLiteral("endDateButton"), QDate(2027, 6, 30));
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("endDateText"))->text(), QStringLiteral("2027-06-30"));
    // The two dates are independent: choosing the end leaves the start where it was.
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("startDateText"))->text(), QStringLiteral("2026-01-01"));
}

void NewSessionTest::endBeforeStartAsksToCheckDates()
{
    QVERIFY(openForm());
    chooseDate(QStringLiteral("startDateButton"), QDate(2026, 9, 15));
    // One day before the start, the smallest gap that has to be turned down; an equal date is
    // accepted.
    chooseDate(QStringLiteral("endDateButton"), QDate(2026, 9, 14));
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Check Date!"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(),
             QStringLiteral("Please make sure that the end date is after the start date!"));
    pressAlertButton(QStringLiteral("Ok"));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addNewSession")));
    // The check comes before any write, so the store is still empty.
    QVERIFY(storedSessions().isEmpty());
}

void NewSessionTest::cancelWritesNothingAndKeepsDates()
{
    // An existing current session makes an unwanted write visible: it would add a second document
    // or clear this one's flag.
    seedSession(QStringLiteral("old"), QStringLiteral("2025-09-15"), true);
    QVERIFY(openForm());
    chooseDate(QStringLiteral("startDateButton"), QDate(2026, 9, 14));
    chooseDate(QStringLiteral("endDateButton"), QDate(2026, 9, 14)); // the same day passes the check
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    QVERIFY(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().startsWith(
        QStringLiteral("Creating a new session means that all the current data will be moved to archive section")));
    pressAlertButton(QStringLiteral("Cancel"));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addNewSession")));
    // The form is the one left behind, with the chosen date, not a new one back at its defaults.
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("startDateText"))->text(), QStringLiteral("2026-09-14"));
    const QList<SessionModel> sessions = storedSessions();
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.first().isCurrent, std::optional<bool>(true));
}

void NewSessionTest::threeSessionsBecomeOneCurrent()
{
    seedSession(QStringLiteral("s1"), QStringLiteral("2025-02-03"), false);
    seedSession(QStringLiteral("s2"), QStringLiteral("2025-09-15"), true);
    seedSession(QStringLiteral("s3"), QStringLiteral("2024-09-16"), false);
    // Copied before the form opens, to be compared with what the write leaves of s2.
    const DocumentData seededS2 = m_ui->backend().get(QStringLiteral("Session/s2"))->data;
    QVERIFY(openForm());
    chooseDate(QStringLiteral("startDateButton"), QDate(2026, 9, 14));
    chooseDate(QStringLiteral("endDateButton"), QDate(2027, 1, 29));
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    pressAlertButton(QStringLiteral("Continue"));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Session Created!"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(),
             QStringLiteral("A new session has been created successfully!"));

    const QList<Document> stored = m_ui->backend().all(QStringLiteral("Session"));
    QCOMPARE(stored.size(), 4);
    QStringList current;
    for (const Document &document : stored) {
        const SessionModel session = SessionModel::fromJson(document.data, document.id);
        // A missing flag counts as current here, so an earlier session that lost its flag would
        // raise the count above one and fail the test.
        if (session.isCurrent.value_or(true))
            current.append(document.id);
        else
            QCOMPARE(document.data.size(), 4); // only isCurrent changed on the earlier ones
    }
    QCOMPARE(current.size(), 1);
    const Document created = *m_ui->backend().get(QStringLiteral("Session/") + current.first());
    // Compared as a whole map, so a new session has exactly these four fields, and its id field
    // repeats the document's id.
    QCOMPARE(created.data, (DocumentData{{QStringLiteral("id"), created.id},
                                         {QStringLiteral("startDate"), QStringLiteral("2026-09-14")},
                                         {QStringLiteral("endDate"), QStringLiteral("2027-01-29")},
                                         {QStringLiteral("isCurrent"), true}}));
    // The seeded copy with nothing but the flag turned to false: ending a session must leave its
    // dates as they were.
    DocumentData ended = seededS2;
    ended.insert(SessionModel::Key::isCurrent, false);
    QCOMPARE(m_ui->backend().get(QStringLiteral("Session/s2"))->data, ended);

    // "Ok" closes the result, the confirmation and the panel.
    pressAlertButton(QStringLiteral("Ok"));
    // Depth 1 is the dashboard alone.
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(m_ui->find(QStringLiteral("dashboardView")));
}

void NewSessionTest::firstSessionOfAnEmptyStore()
{
    QVERIFY(openForm());
    // The dates are left at their defaults. Both are 2026-01-01, and an end equal to the start
    // passes the check, so the confirmation comes up directly.
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    pressAlertButton(QStringLiteral("Continue"));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Session Created!"));
    const QList<SessionModel> sessions = storedSessions();
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.first().startDate, OptionalText(QStringLiteral("2026-01-01")));
    QCOMPARE(sessions.first().endDate, OptionalText(QStringLiteral("2026-01-01")));
    QCOMPARE(sessions.first().isCurrent, std::optional<bool>(true));
}

void NewSessionTest::refusedWriteSaysWhyAndChangesNothing()
{
    seedSession(QStringLiteral("s1"), QStringLiteral("2025-09-15"), true);
    seedSession(QStringLiteral("s2"), QStringLiteral("2025-02-03"), false);
    QVERIFY(openForm());
    // Set up after seeding and opening the form, so that the writes of the new session are the
    // first to be refused.
    QVERIFY(refuseWrites(m_ui->backend().settings().databasePath(), QStringLiteral("Session"),
                         QStringLiteral("the disk is full")));
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    pressAlertButton(QStringLiteral("Continue"));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Error!"));
    QVERIFY2(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().contains(QStringLiteral("the disk is full")),
             qPrintable(m_ui->find<QLabel>(QStringLiteral("alertText"))->text()));
    // Nothing changed: the current session is still the current one.
    const QList<SessionModel> sessions = storedSessions();
    QCOMPARE(sessions.size(), 2);
    // The first one is s1, seeded as current. Its flag still being true shows that a failed
    // creation doesn't end the running session.
    QCOMPARE(sessions.first().isCurrent, std::optional<bool>(true));
    // "Ok" goes back to the confirmation, to try again or cancel; no progress is left.
    pressAlertButton(QStringLiteral("Ok"));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    // Dashboard, panel and confirmation make 3; a progress dialog left open would make it 4.
    QCOMPARE(m_ui->navigator()->depth(), 3);
}

void NewSessionTest::outsideClickClosesPanelWithoutWriting()
{
    QVERIFY(openForm());
    QWidget *sheet = m_ui->window()->findChild<QWidget *>(QStringLiteral("bottomSheet"));
    QVERIFY(sheet);
    // Half way across and ten pixels below the top edge, which is clear of the panel at the
    // bottom.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    QVERIFY(storedSessions().isEmpty());
}

void NewSessionTest::aClosedResultLeavesNoWayToCreateTheTermAgain()
{
    QVERIFY(openForm());
    UiHarness::click(m_ui->find(QStringLiteral("createNewSessionButton")));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Create a new Session"));
    pressAlertButton(QStringLiteral("Continue"));
    QTRY_COMPARE(alertTitle(), QStringLiteral("Session Created!"));

    // Closed without "Ok": the confirmation went with the write, and the panel can't
    // ask again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // No title at all means the confirmation isn't waiting underneath either, unlike after a
    // refused write.
    QTRY_VERIFY(alertTitle().isEmpty());
    QVERIFY(!m_ui->find(QStringLiteral("alertButton_Continue")));
    QWidget *create = m_ui->find(QStringLiteral("createNewSessionButton"));
    QVERIFY(create);
    QVERIFY(!create->isEnabled());
    // Called directly, past the disabled button, so the refusal has to come from the form itself
    // and not just from its button.
    m_ui->find<AddNewSession>(QStringLiteral("addNewSession"))->createNewSession();
    // Succeeds when the wait runs out: no alert may appear, neither the confirmation nor a
    // warning. The limit is short because a passing run spends all of it.
    QVERIFY(!UiHarness::waitFor([this] { return !alertTitle().isEmpty(); }, 300));
    QCOMPARE(storedSessions().size(), 1);
}

QTEST_MAIN(NewSessionTest)
#include "tst_new_session.moc"
