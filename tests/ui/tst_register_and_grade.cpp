/*
 * Plays one long story through the running application with the clock held still, so that dates
 * and times can be compared with exact texts. A single test function goes through the numbered
 * steps and then calls three helpers for the next term; each part builds on the documents and
 * pages the earlier ones left, so their order is fixed and a failure has to end the run. Clicks go
 * by object name and are followed by a wait for the page, dialog or text they should bring. After
 * the first term the stored documents are read back through the models and compared field by
 * field.
 */
#include "components/all_students_model.h"
#include "components/pre_registration.h"
#include "const/custom_text_form_field.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"
#include "core/model/session_model.h"
#include "toolkit/date_picker_dialog.h"
#include "views/archive_view_selectors.h"
#include "views/archive_view.h"
#include "views/archive_view_students_model.h"
#include "views/pre_registration_view.h"
#include "harness/card_lists.h"
#include "harness/ui_harness.h"
#include "support/admin_intake.h"
#include "views/manage_payment_model.h"
#include "views/manage_payment_view.h"
#include "views/students_list_card.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

// The typical task from start to end: a student registered with a new parent, put into
// a group from its roster, given a mark and a payment, seen as paid in the roster and
// listed among the payments — then every stored document is checked. Then the term
// ends: a new one is opened, the old group's roster is found in the archive, and a
// child pre-registered by another program is admitted and placed.
class RegisterAndGradeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup()
    {
        m_ui.reset();
        // The fixed time is set through a static function and would outlive this test. It is
        // released here because cleanup runs after a failure too, and after the harness is gone,
        // so the user interface does not see the time jump.
        Clock::setFixed(std::nullopt);
    }
    void registersPlacesGradesAndPaysForAStudent();

private:
    // Waits for the widget, clicks it, and waits until the page or dialog on top has the second
    // name; false when either wait runs out.
    bool clickAndWaitFor(const QString &objectName, const QString &topObjectName);
    void fill(const QString &objectName, const QString &text);
    // True once the page or dialog on top has this object name; false after a timeout.
    bool waitForTop(const QString &objectName);
    void openNewTerm();
    void findOldRosterInArchive();
    // Takes the id of the parent registered in the first part, so that the pre-registered child
    // becomes a second child of the same family.
    void admitIntakeAndPlaceInGroup(const QString &parentId);
    void openSection(int index, const QString &viewName);
    QListView *pickerOfNewMoversGroup(const QString &subLevelTile, int students);
    std::unique_ptr<UiHarness> m_ui;
};

bool RegisterAndGradeTest::waitForTop(const QString &objectName)
{
    // There may be no top widget at a given try, so it is tested before its name is read.
    return UiHarness::waitFor([this, objectName] { return m_ui->top() && m_ui->top()->objectName() == objectName; });
}

// Where a click leaves the top page the same, as "addGroupButton" does on "groupsView", the second
// wait may be met at once and says little about the click. The next call then waits for its own
// target, here the tile "Group 1", and that shows the effect.
bool RegisterAndGradeTest::clickAndWaitFor(const QString &objectName, const QString &topObjectName)
{
    QWidget *target = nullptr;
    if (!UiHarness::waitFor([&] { return (target = m_ui->find(objectName)) != nullptr; }))
        return false;
    UiHarness::click(target);
    return waitForTop(topObjectName);
}

void RegisterAndGradeTest::fill(const QString &objectName, const QString &text)
{
    auto *field = m_ui->find<CustomTextFormField>(objectName);
    // A missing field is reported by its name, as many fields are filled through this one helper.
    QVERIFY2(field, qPrintable(objectName));
    UiHarness::type(field, text);
}

void RegisterAndGradeTest::registersPlacesGradesAndPaysForAStudent()
{
    // The odd milliseconds and the extra 456 microseconds are there to be found again in the
    // grade's time, which has to end in ".123456".
    const QDateTime moment(QDate(2026, 12, 14), QTime(10, 30, 15, 123));
    Clock::setFixed(moment, 456);
    m_ui->seedAdministrator(kAdminEmail, kAdminPassword, true);
    // The current term, with the fixed 14 December 2026 between its two dates. The group, the mark
    // and the payment made below must all carry its id, "now".
    m_ui->backend().set(QStringLiteral("Session/now"), {{QStringLiteral("id"), QStringLiteral("now")},
                                                        {QStringLiteral("startDate"), QStringLiteral("2026-09-14")},
                                                        {QStringLiteral("endDate"), QStringLiteral("2027-01-29")},
                                                        {QStringLiteral("isCurrent"), true}});
    QVERIFY(m_ui->startSignedIn());

    // 1. Dashboard tile, then the family's details.
    QVERIFY(clickAndWaitFor(QStringLiteral("tileAddStudent"), QStringLiteral("parentInformation")));
    fill(QStringLiteral("familyNameField"), QStringLiteral("Karim Haddad"));
    fill(QStringLiteral("phoneNumberField"), QStringLiteral("0555 111 222"));
    fill(QStringLiteral("nameField"), QStringLiteral("Lina"));
    fill(QStringLiteral("emailField"), QStringLiteral("haddad@family.test"));
    fill(QStringLiteral("proffessionField"), QStringLiteral("Engineer"));
    fill(QStringLiteral("addressField"), QStringLiteral("12 Rue des Jardins"));
    QVERIFY(clickAndWaitFor(QStringLiteral("continueButton"), QStringLiteral("addStudent")));

    // 2. The student's details; "Register" stores both and returns to the main shell.
    fill(QStringLiteral("familyNameField"), QStringLiteral("Haddad"));
    fill(QStringLiteral("nameField"), QStringLiteral("Sami"));
    fill(QStringLiteral("schoolField"), QStringLiteral("Oak School"));
    fill(QStringLiteral("schoolLevelField"), QStringLiteral("Year 4"));
    // The picker is opened and accepted without choosing a day, so the birth date becomes the day
    // of the fixed clock, stored as "14 / 12 / 2026".
    UiHarness::click(m_ui->find(QStringLiteral("dateOfBirthField")));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("datePickerOk")) != nullptr; }));
    UiHarness::click(m_ui->find(QStringLiteral("datePickerOk")));
    QVERIFY(waitForTop(QStringLiteral("addStudent")));
    QVERIFY(clickAndWaitFor(QStringLiteral("registerButton"), QStringLiteral("customScreen1")));
    // Depth 1 means that both registration pages were taken off the navigator, not merely covered
    // by the main shell.
    QCOMPARE(m_ui->navigator()->depth(), 1);

    // 3. Manage Students, a level, a sub-level, a new group, its roster and the picker.
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_1")));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("manageStudentView")) != nullptr; }));
    // One student is expected in the picker, the one just registered.
    QListView *list = pickerOfNewMoversGroup(QStringLiteral("Level 2"), 1);
    QVERIFY(list);
    const QModelIndex row = list->model()->index(0, 0);
    // The picker puts the family name first, unlike the form and the cards.
    QCOMPARE(row.data().toString(), QStringLiteral("Haddad Sami"));
    QCOMPARE(row.data(AllStudentsModel::GroupNoteRole).toString(), QStringLiteral("No Group"));
    // An item view receives its mouse events on the viewport, and visualRect() is in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QVERIFY(waitForTop(QStringLiteral("studentsList")));
    // The roster is read again after the student was placed, so the card gets up to 15 seconds to
    // appear.
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("studentCard")) != nullptr; }, 15000));

    // 4. The student's card, the grades page, and a mark.
    QVERIFY(clickAndWaitFor(QStringLiteral("studentCard"), QStringLiteral("studentInformationScreen")));
    // These numbers belong to the student page's side bar: item 2 opens the grades and item 1 the
    // parent, while item 1 of the main shell is Manage Students.
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_2")));
    // The empty message shows that the grades were loaded before the mark is added.
    QVERIFY(UiHarness::waitFor([this] { return m_ui->textShown(QStringLiteral("No Grades")); }));
    QVERIFY(clickAndWaitFor(QStringLiteral("addAMarkButton"), QStringLiteral("addMarkDialog")));
    fill(QStringLiteral("readingField"), QStringLiteral("15"));
    fill(QStringLiteral("writingField"), QStringLiteral("14"));
    fill(QStringLiteral("listeningField"), QStringLiteral("17"));
    fill(QStringLiteral("speakingField"), QStringLiteral("16"));
    fill(QStringLiteral("observationField"), QStringLiteral("Good start"));
    QVERIFY(clickAndWaitFor(QStringLiteral("addMarkButton"), QStringLiteral("studentInformationScreen")));

    // 5. The parent's page, and a payment of the session.
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_1")));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("parentDetails")) != nullptr; }));
    QVERIFY(m_ui->textShown(QStringLiteral("Karim Haddad")));
    QVERIFY(clickAndWaitFor(QStringLiteral("paySessionButton"), QStringLiteral("sessionPaymentDialog")));
    fill(QStringLiteral("amountField"), QStringLiteral("4500"));
    QVERIFY(clickAndWaitFor(QStringLiteral("payButton"), QStringLiteral("studentInformationScreen")));

    // 6. Back on the roster, the student is among those who paid.
    QVERIFY(clickAndWaitFor(QStringLiteral("backButton"), QStringLiteral("studentsList")));
    auto *filter = m_ui->find<QComboBox>(QStringLiteral("filterBox"));
    QVERIFY(filter);
    // The text has to match the box's own spelling; findText() gives -1 for any other, and the box
    // would then be left without a choice.
    filter->setCurrentIndex(filter->findText(QStringLiteral("Payed")));
    // The roster held one card before the filter too, so the count alone proves nothing. The wait
    // also asks for isPaid(), which becomes true only after the new payment has reached the
    // roster.
    QVERIFY(UiHarness::waitFor([this] {
        const QList<QWidget *> cards = m_ui->findAll(QStringLiteral("studentCard"));
        auto *card = cards.size() == 1 ? qobject_cast<StudentsListCard *>(cards.first()) : nullptr;
        return card && card->isPaid() && card->studentText().contains(QStringLiteral("Sami"));
    }, 15000));

    // 7. The payments list of the main shell shows it.
    QVERIFY(clickAndWaitFor(QStringLiteral("backButton"), QStringLiteral("groupsView")));
    QVERIFY(clickAndWaitFor(QStringLiteral("backButton"), QStringLiteral("sublevelsView")));
    QVERIFY(clickAndWaitFor(QStringLiteral("backButton"), QStringLiteral("customScreen1")));
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_4")));
    ManagePayment *paymentsView = nullptr;
    QVERIFY(UiHarness::waitFor([&] {
        paymentsView = m_ui->find<ManagePayment>(QStringLiteral("managePayment"));
        // The page has to exist, be complete and on screen, and hold one row before the row is
        // read below.
        return paymentsView && paymentsView->isComplete() && paymentsView->screenShown()
               && paymentsView->model()->rowCount() == 1;
    }));
    const QModelIndex paid = paymentsView->model()->index(0);
    QCOMPARE(paid.data(ManagePaymentModel::StudentNameRole).toString(), QStringLiteral("Sami"));
    QCOMPARE(paid.data(ManagePaymentModel::DateRole).toString(), QStringLiteral("Mon, 12/14/2026"));
    QCOMPARE(paid.data(ManagePaymentModel::AmountRole).toString(), QStringLiteral("4500"));

    // Everything that should have been stored, and nothing else.
    const QList<Document> parents = m_ui->backend().all(QStringLiteral("Parent"));
    QCOMPARE(parents.size(), 1);
    const ParentModel parent = ParentModel::fromJson(parents.first().data, parents.first().id);
    // The parent's own id field must agree with the id of the document it is stored in.
    QCOMPARE(parent.id, OptionalText(parents.first().id));
    QCOMPARE(parent.familyName, OptionalText(QStringLiteral("Karim Haddad")));
    QCOMPARE(parent.name, OptionalText(QStringLiteral("Lina")));
    QCOMPARE(parent.additionalPhoneNumber, OptionalText(QString()));
    QCOMPARE(parent.image, OptionalText(m_ui->backend().settings().defaultPictureUrl));
    // Registering a parent also creates an account under the parent's e-mail address.
    QVERIFY(m_ui->backend().findAccount(QStringLiteral("haddad@family.test")).has_value());

    const QList<Document> groups = m_ui->backend().all(QStringLiteral("Group"));
    QCOMPARE(groups.size(), 1);
    const GroupModel group = GroupModel::fromJson(groups.first().data);
    // Level and sub-level come from the tiles that were clicked: "Movers", and "Level 2" stored as
    // "2".
    QCOMPARE(group.level, OptionalText(QStringLiteral("Movers")));
    QCOMPARE(group.sublevel, OptionalText(QStringLiteral("2")));
    QCOMPARE(group.sessionId, OptionalText(QStringLiteral("now")));

    const QList<Document> students = m_ui->backend().all(QStringLiteral("Student"));
    QCOMPARE(students.size(), 1);
    const Document &studentDocument = students.first();
    const StudentModel student = StudentModel::fromJson(studentDocument.data, studentDocument.id);
    QCOMPARE(student.id, OptionalText(studentDocument.id));
    // The parent is stored as a reference with a path, not as a plain id; group, session and
    // student ids in the other documents are plain texts.
    QCOMPARE(studentDocument.data.value(QStringLiteral("parent")).value<DocumentReference>().path,
             QStringLiteral("Parent/") + *parent.id);
    QCOMPARE(student.group, group.id);
    QVERIFY(student.oldGroups.has_value());
    // One entry that holds no value: the student was in no group before this one.
    QCOMPARE(student.oldGroups->size(), 1);
    QVERIFY(!student.oldGroups->first().has_value());
    // Nothing in the form sets the level; "Year 4" went into the school level, which is another
    // field.
    QVERIFY(!student.level.has_value());
    // The two dates are written differently: the join date with weekday and month first, the birth
    // date with the day first. The 14th makes a swap visible, since there is no fourteenth month.
    QCOMPARE(student.joinDate, OptionalText(QStringLiteral("Mon, 12/14/2026")));
    QCOMPARE(student.dateOfBirth, OptionalText(QStringLiteral("14 / 12 / 2026")));

    const QList<Document> grades = m_ui->backend().all(QStringLiteral("Grade"));
    QCOMPARE(grades.size(), 1);
    const GradeModel grade = GradeModel::fromJson(grades.first().data, grades.first().id);
    QCOMPARE(grade.id, OptionalText(grades.first().id));
    QCOMPARE(grade.student, student.id);
    QCOMPARE(grade.teacher, OptionalText(QStringLiteral("Hana")));
    QCOMPARE(grade.session, OptionalText(QStringLiteral("now")));
    QCOMPARE(grade.reading, OptionalText(QStringLiteral("15")));
    QCOMPARE(grade.observation, OptionalText(QStringLiteral("Good start")));
    // Milliseconds times 1000 plus 456 gives microseconds: the 123 milliseconds of the moment
    // become 123000, and with 456 added 123456.
    QCOMPARE(grade.date, OptionalText(date_text::dateTime(moment.toMSecsSinceEpoch() * 1000 + 456)));
    QVERIFY(grade.date->endsWith(QStringLiteral(".123456")));

    const QList<Document> payments = m_ui->backend().all(QStringLiteral("Payment"));
    QCOMPARE(payments.size(), 1);
    const PaymentModel payment = PaymentModel::fromJson(payments.first().data, payments.first().id);
    QCOMPARE(payment.id, OptionalText(payments.first().id));
    QCOMPARE(payment.student, student.id);
    // The amount is kept as the text that was typed, not as a number.
    QCOMPARE(payment.amount, OptionalText(QStringLiteral("4500")));
    QCOMPARE(payment.date, OptionalText(QStringLiteral("Mon, 12/14/2026")));
    QCOMPARE(payment.sessionId, OptionalText(QStringLiteral("now")));

    openNewTerm();
    // A failed check inside a helper returns from that helper only. Without asking here, the next
    // part would run on pages and documents that were never reached and bury the real failure
    // under others.
    if (QTest::currentTestFailed())
        return;
    findOldRosterInArchive();
    if (QTest::currentTestFailed())
        return;
    // The id can be dereferenced, as the comparison with the stored document's id above would have
    // ended the test had it been empty.
    admitIntakeAndPlaceInGroup(*parent.id);
}

// From the Manage Students view: Movers, the sub-level, a new group, its roster, and the
// all-students picker once it lists `students`; nullptr when a step did not come.
QListView *RegisterAndGradeTest::pickerOfNewMoversGroup(const QString &subLevelTile, int students)
{
    // The steps are joined with ||, so the first one that fails ends the walk and no later click
    // is tried on the wrong page.
    if (!clickAndWaitFor(QStringLiteral("Movers"), QStringLiteral("sublevelsView"))
        || !clickAndWaitFor(subLevelTile, QStringLiteral("groupsView"))
        || !clickAndWaitFor(QStringLiteral("addGroupButton"), QStringLiteral("groupsView"))
        || !clickAndWaitFor(QStringLiteral("Group 1"), QStringLiteral("studentsList"))
        || !UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("addStudentButton")) != nullptr; }))
        return nullptr;
    UiHarness::click(m_ui->find(QStringLiteral("addStudentButton")));
    QListView *list = nullptr;
    const bool listed = UiHarness::waitFor([&] {
        // Looked up anew at each try, as the picker appears some time after the click and its rows
        // later still.
        list = m_ui->find<QListView>(QStringLiteral("allStudentsList"));
        return list && list->model()->rowCount() == students;
    });
    // After a timeout `list` may point to a picker with the wrong number of rows; nullptr is
    // returned then, so the caller's QVERIFY fails.
    return listed ? list : nullptr;
}

void RegisterAndGradeTest::openSection(int index, const QString &viewName)
{
    // Going back to the first page makes the main shell's side bar reachable from any depth, so
    // the parts of the story need not clean up after themselves.
    m_ui->navigator()->popToFirst();
    QVERIFY(waitForTop(QStringLiteral("customScreen1")));
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_%1").arg(index)));
    QVERIFY(UiHarness::waitFor([this, viewName] { return m_ui->find(viewName) != nullptr; }));
}

// Dashboard "Session": a new term from February to June; the old one is past.
void RegisterAndGradeTest::openNewTerm()
{
    openSection(0, QStringLiteral("dashboardView"));
    QVERIFY(clickAndWaitFor(QStringLiteral("tileSession"), QStringLiteral("addNewSession")));
    // The new term starts on 1 February 2027, after the old one ended on 29 January, so the two do
    // not overlap.
    for (const auto &[button, day] : {std::pair{QStringLiteral("startDateButton"), QDate(2027, 2, 1)},
                                      std::pair{QStringLiteral("endDateButton"), QDate(2027, 6, 25)}}) {
        QVERIFY(clickAndWaitFor(button, QStringLiteral("datePickerDialog")));
        // The day is set on the calendar directly rather than by clicking through the months;
        // "datePickerOk" then takes it over.
        m_ui->find<DatePickerDialog>(QStringLiteral("datePickerDialog"))->calendar()->setSelectedDate(day);
        QVERIFY(clickAndWaitFor(QStringLiteral("datePickerOk"), QStringLiteral("addNewSession")));
    }
    // Creating a term asks for confirmation first; nothing is awaited as created until "Continue"
    // is clicked.
    QVERIFY(clickAndWaitFor(QStringLiteral("createNewSessionButton"), QStringLiteral("alertDialog")));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Continue")));
    // Waits for the title's text and not just for an alert, because the confirmation answered a
    // moment ago is an alert as well.
    QVERIFY(UiHarness::waitFor([this] {
        auto *title = m_ui->find<QLabel>(QStringLiteral("alertTitle"));
        return title && title->text() == QStringLiteral("Session Created!");
    }));
    QVERIFY(clickAndWaitFor(QStringLiteral("alertButton_Ok"), QStringLiteral("customScreen1")));
    QCOMPARE(m_ui->navigator()->depth(), 1);
    // A missing flag is read as true here, so the check passes only if the old term was explicitly
    // stored as no longer current.
    QVERIFY(!SessionModel::fromJson(m_ui->backend().get(QStringLiteral("Session/now"))->data).isCurrent.value_or(true));
}

// Sami stayed in Movers 2, Group 1 for the whole term: the archive lists him.
void RegisterAndGradeTest::findOldRosterInArchive()
{
    openSection(6, QStringLiteral("archiveView"));
    auto *archive = m_ui->find<ArchiveView>(QStringLiteral("archiveView"));
    ArchiveViewSelectors *selectors = archive->selectors();
    // Two terms are stored by now, yet one is offered: the archive leaves out the current one.
    QVERIFY(UiHarness::waitFor([&] { return selectors->sessionBox()->count() == 1; }));
    // Terms are listed by their start date, which here is that of the old term.
    QVERIFY(UiHarness::choose(selectors->sessionBox(), QStringLiteral("2026-09-14")));
    QVERIFY(UiHarness::choose(selectors->levelBox(), QStringLiteral("Movers")));
    QVERIFY(UiHarness::choose(selectors->sublevelBox(), QStringLiteral("2")));
    // The group box becomes usable only after term, level and sub-level are chosen and the
    // matching groups have arrived.
    QVERIFY(UiHarness::waitFor([&] { return selectors->groupBox()->isEnabled() && selectors->groupBox()->isVisible(); }));
    QVERIFY(UiHarness::choose(selectors->groupBox(), QStringLiteral("Group 1")));
    UiHarness::click(m_ui->find(QStringLiteral("searchButton")));
    // Both are needed: the model may have its row before the list replaces what was shown in its
    // place.
    QVERIFY(UiHarness::waitFor([&] { return archive->studentsModel()->rowCount() == 1 && archive->studentList()->isVisible(); }));
    QCOMPARE(archive->studentsModel()->index(0).data().toString(),
             QStringLiteral("Student: Sami, Parent: Lina, Parent number: 0555 111 222"));
}

// Another program sends Sami's sister; she is admitted and put into a group of the new term.
void RegisterAndGradeTest::admitIntakeAndPlaceInGroup(const QString &parentId)
{
    openSection(5, QStringLiteral("preRegistrationView"));
    // The page has to report an empty list before the intake runs, so the card found later must
    // have come through the live update.
    QVERIFY(UiHarness::waitFor([this] { return m_ui->textShown(QStringLiteral("No Pre-Registered Students")); }));
    // This entry names a stored parent by "parentId" instead of bringing the parent's details, and
    // %1 is filled with the id from the first part.
    const IntakeOutcome intake = runIntake(m_ui->backend().settingsFile(), m_ui->backend().path(),
        QStringLiteral(R"({"preRegistrations": [{"id": "noorHaddad", "name": "Noor", "familyName": "Haddad",
            "school": "Oak School", "schoolLevel": "Year 2", "dateOfBirth": "3 / 4 / 2019", "parentId": "%1"}]})")
            .arg(parentId).toUtf8());
    QVERIFY2(intake.exitCode == 0, qPrintable(intake.errors));
    auto *page = m_ui->find<PreRegistrationView>(QStringLiteral("preRegistrationView"));
    QAccessibleInterface *add = nullptr;
    QVERIFY(UiHarness::waitFor([&] {
        // The list is asked for its button only while it is visible; until then the pointer stays
        // null and the wait goes on.
        add = page->list()->isVisible() ? accessibleCardButton(page->list(), 0, PreRegistration::Add) : nullptr;
        // "Add" must be in view and enabled, or the mouse click below would have nothing to press.
        return add && !add->state().offscreen && !add->state().disabled;
    }));
    clickCardAction(page->list(), 0, PreRegistration::Add);
    // The message coming back shows that the one card is gone, so the store can be read without
    // another wait.
    QVERIFY(UiHarness::waitFor([this] { return m_ui->textShown(QStringLiteral("No Pre-Registered Students")); }));
    QVERIFY(m_ui->backend().all(QStringLiteral("PreRegistered")).isEmpty());

    openSection(1, QStringLiteral("manageStudentView"));
    // A different sub-level than Sami's, so the two groups can be told apart although both are
    // called "Group 1". The picker now lists two students, Sami and Noor.
    QListView *list = pickerOfNewMoversGroup(QStringLiteral("Level 1"), 2);
    QVERIFY(list);
    QModelIndex noor;
    // Looks through both rows by text, so the test does not depend on how the picker sorts them.
    for (int row = 0; row < 2; ++row)
        if (list->model()->index(row, 0).data().toString() == QStringLiteral("Haddad Noor"))
            noor = list->model()->index(row, 0);
    // The index stays invalid when no row matched, and an invalid one has no place to click.
    QVERIFY(noor.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(noor).center());
    QVERIFY(waitForTop(QStringLiteral("studentsList")));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("studentCard")) != nullptr; }, 15000));

    const QList<Document> groups = m_ui->backend().all(QStringLiteral("Group"));
    QCOMPARE(groups.size(), 2);
    // The order in which the backend returns the two groups is not relied on: the first is taken
    // if it is Movers 1, otherwise the last must be the new one.
    const Document newGroup = groups.first().data.value(QStringLiteral("level")) == QStringLiteral("Movers")
                                      && groups.first().data.value(QStringLiteral("sublevel")) == QStringLiteral("1")
                                  ? groups.first()
                                  : groups.last();
    // The new term's id was made by the application and is not known here, so the test checks that
    // the group is not tied to the old term.
    QVERIFY(newGroup.data.value(QStringLiteral("sessionId")).toString() != QStringLiteral("now"));
    const StudentModel admitted = StudentModel::fromJson(m_ui->backend().get(QStringLiteral("Student/noorHaddad"))->data);
    QCOMPARE(admitted.id, OptionalText(QStringLiteral("noorHaddad")));
    // The "parentId" of the intake entry must still lead to the same parent after admission.
    QCOMPARE(admitted.parentId(), OptionalText(parentId));
    QCOMPARE(admitted.group, OptionalText(newGroup.id));
    // Like Sami, Noor has one history entry without a value, since she was in no group before. The
    // size is tested before first() is called on the list.
    QVERIFY(admitted.oldGroups.has_value() && admitted.oldGroups->size() == 1 && !admitted.oldGroups->first());
    // Sami and Noor, with no second copy of her made on the way from admission to the group.
    QCOMPARE(m_ui->backend().all(QStringLiteral("Student")).size(), 2);
}

QTEST_MAIN(RegisterAndGradeTest)
#include "tst_register_and_grade.moc"
