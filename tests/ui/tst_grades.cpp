/*
 * Tests a student's grades page: the cards it lists, the dialog that adds a mark, and the "Grade"
 * document this leaves in the backend. The helpers build on one another: start() signs in,
 * openGrades() goes to the page through the student's side bar, then openDialog() and fillDialog()
 * work the form. Widgets are found by object name, and most waits poll because pages and reads
 * finish later. Stored marks are checked in the backend itself, apart from what the page displays.
 */
#include "const/custom_grade_container.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/clock.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/grades_view.h"
#include "harness/ui_harness.h"

#include <QLabel>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

// Shared by the opened student and the grades that must be listed; grades stored for "someoneElse"
// must stay out.
const QString kStudentId = QStringLiteral("student00000000000001");
// The order is that in which fillDialog() types, and index 4 is the observation. The cards show
// speaking before listening, so the two orders must not be mixed up.
const QStringList kFieldNames{QStringLiteral("readingField"), QStringLiteral("writingField"),
                              QStringLiteral("listeningField"), QStringLiteral("speakingField"),
                              QStringLiteral("observationField")};

// An empty level stands for a student who has none yet; the card then says so in place of the
// level.
StudentModel student(const OptionalText &level)
{
    StudentModel record;
    record.id = kStudentId;
    record.name = QStringLiteral("Sam");
    record.familyName = QStringLiteral("Haddad");
    record.group = QStringLiteral("group1");
    record.level = level;
    return record;
}

// Each skill gets its own letter before the id, for example "R-g1" and "L-g1", so that swapped
// fields show up in a comparison. The QString(...) around each sum forces a plain string even
// where string concatenation is built lazily.
DocumentData grade(const QString &id, const QString &studentId, const QString &date, const QString &observation)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("student"), studentId},
            {QStringLiteral("teacher"), QStringLiteral("Hana")},
            {QStringLiteral("reading"), QString(QStringLiteral("R-") + id)},
            {QStringLiteral("writing"), QString(QStringLiteral("W-") + id)},
            {QStringLiteral("listening"), QString(QStringLiteral("L-") + id)},
            {QStringLiteral("speaking"), QString(QStringLiteral("S-") + id)},
            {QStringLiteral("session"), QStringLiteral("session1")},
            {QStringLiteral("observation"), observation},
            {QStringLiteral("date"), date}};
}

} // namespace

// init() does not sign in, so that a test can still change the sessions or fix the clock before it
// calls start().
class GradesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noGradesSaysSo();
    void unreadableGradesSayError();
    void listsTheStudentsMarks();
    void skillLinesFollowTheLevel_data();
    void skillLinesFollowTheLevel();
    void emptyFieldIsRefused();
    void markIsStoredWithTeacherSessionAndTime();
    void singleSpaceIsStoredAsTyped();
    void observationStopsAt250Characters();
    void textsSurviveReopening();
    void missingTeacherOrSessionIsReported_data();
    void missingTeacherOrSessionIsReported();

private:
    // Passing false leaves the account without a teacher record, which adding a mark needs.
    void start(bool withTeacherRecord = true);
    // The default level is one whose cards show four separate skill lines.
    void openGrades(const OptionalText &level = QStringLiteral("KET"));
    void openDialog();
    CustomTextFormField *dialogField(int index) const;
    void fillDialog(const QStringList &texts);
    QString gradesMessage() const;

    std::unique_ptr<UiHarness> m_ui;
};

void GradesTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    // Two sessions are stored and one is current, so a stored mark shows whether the right one was
    // picked.
    m_ui->backend().set(QStringLiteral("Session/session1"), {{QStringLiteral("id"), QStringLiteral("session1")},
                                                              {QStringLiteral("isCurrent"), true}});
    m_ui->backend().set(QStringLiteral("Session/session0"), {{QStringLiteral("id"), QStringLiteral("session0")},
                                                              {QStringLiteral("isCurrent"), false}});
}

// The fixed time is shared by the whole program and would otherwise reach later tests. It is
// released here and not at the end of a test, because a failed check returns early.
void GradesTest::cleanup()
{
    Clock::setFixed(std::nullopt);
    m_ui.reset();
}

void GradesTest::start(bool withTeacherRecord)
{
    m_ui->seedAdministrator(kAdminEmail, kAdminPassword, withTeacherRecord);
    QVERIFY(m_ui->startSignedIn());
}

// The student travels as the route's argument, so no student document has to be stored. On return
// the page is up but its grades may still be loading, which is why tests go on to poll for a
// message or for cards.
void GradesTest::openGrades(const OptionalText &level)
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(student(level))));
    QTRY_VERIFY(m_ui->find(QStringLiteral("sideBarItem_2")));
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_2")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("gradesView")));
}

void GradesTest::openDialog()
{
    UiHarness::click(m_ui->find(QStringLiteral("addAMarkButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addMarkDialog")));
}

CustomTextFormField *GradesTest::dialogField(int index) const
{
    return m_ui->find<CustomTextFormField>(kFieldNames.at(index));
}

// Fills the fields from the first on and leaves the rest alone: four texts leave the observation
// empty. More texts than kFieldNames has entries would run past its end.
void GradesTest::fillDialog(const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        UiHarness::type(dialogField(i), texts.at(i));
}

// Gives an empty string while there is no message label, so it can be polled during loading
// without touching a null pointer.
QString GradesTest::gradesMessage() const
{
    auto *message = m_ui->find<CustomText>(QStringLiteral("gradesMessage"));
    return message ? message->text() : QString();
}

void GradesTest::noGradesSaysSo()
{
    start();
    // With another student's grade in the store, "No Grades" shows that the list is filtered, not
    // merely that nothing is stored.
    m_ui->backend().set(QStringLiteral("Grade/other"), grade(QStringLiteral("other"), QStringLiteral("someoneElse"),
                                                             QStringLiteral("2024-01-01 10:00:00.000"), QStringLiteral("x")));
    openGrades();
    QTRY_COMPARE(gradesMessage(), QStringLiteral("No Grades"));
    QVERIFY(m_ui->textShown(QStringLiteral("Grades")));
    auto *button = m_ui->find(QStringLiteral("addAMarkButton"));
    QVERIFY(button);
    QCOMPARE(button->height(), 60);
    // Cut down to whole pixels: a window 1001 wide gives 150.15 and so 150.
    QCOMPARE(button->width(), int(m_ui->window()->width() * 0.15));
    QVERIFY(m_ui->findAll(QStringLiteral("gradeCard")).isEmpty());
}

void GradesTest::unreadableGradesSayError()
{
    start();
    DocumentData broken = grade(QStringLiteral("g1"), kStudentId, QStringLiteral("2024-01-01 10:00:00.000"), QStringLiteral("x"));
    // A number takes the place of the text. The rest of the document is valid and belongs to this
    // student, so the reading alone causes the error.
    broken.insert(QStringLiteral("reading"), qint64(17));
    m_ui->backend().set(QStringLiteral("Grade/g1"), broken);
    openGrades();
    QTRY_COMPARE(gradesMessage(), QStringLiteral("Error"));
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("gradesMessage"))->color(), palette::errorRed());
    // A list that cannot be read does not stop the user from adding a mark.
    QVERIFY(m_ui->find(QStringLiteral("addAMarkButton"))->isEnabled());
}

void GradesTest::listsTheStudentsMarks()
{
    start();
    const QStringList ids{QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3")};
    // Ids and months rise together, from 2024-01-05 for g1 to 2024-03-05 for g3, so the cards are
    // expected in the order of ids.
    for (int i = 0; i < ids.size(); ++i)
        m_ui->backend().set(QStringLiteral("Grade/") + ids.at(i),
                            grade(ids.at(i), kStudentId, QStringLiteral("2024-0%1-05 14:07:09.123").arg(i + 1),
                                  QStringLiteral("Observation about ") + ids.at(i)));
    // Another student's grade, which would show as a fourth card if the list were not filtered.
    m_ui->backend().set(QStringLiteral("Grade/g9"), grade(QStringLiteral("g9"), QStringLiteral("someoneElse"),
                                                          QStringLiteral("2024-09-01 10:00:00.000"), QStringLiteral("x")));
    openGrades();
    QTRY_COMPARE(m_ui->findAll(QStringLiteral("gradeCard")).size(), 3);
    const QList<QWidget *> cards = m_ui->findAll(QStringLiteral("gradeCard"));
    for (int i = 0; i < cards.size(); ++i) {
        auto *card = qobject_cast<GradesContainer *>(cards.at(i));
        QCOMPARE(card->grade().id, OptionalText(ids.at(i)));
        // The date appears exactly as stored, down to the milliseconds.
        QCOMPARE(card->findChild<CustomText *>(QStringLiteral("gradeDate"))->text(),
                 QStringLiteral("2024-0%1-05 14:07:09.123").arg(i + 1));
        QCOMPARE(card->findChild<CustomText *>(QStringLiteral("gradeObservation"))->text(),
                 QStringLiteral("Observation about ") + ids.at(i));
        QCOMPARE(card->findChild<CustomText *>(QStringLiteral("gradeLevel"))->text(), QStringLiteral("Level: KET"));
        // The width is an integer division and the height is cut down, so an odd window size loses
        // its fraction in both.
        QCOMPARE(card->size(), QSize(m_ui->window()->width() / 2, int(m_ui->window()->height() * 0.4)));
    }
    m_ui->grabIfAsked(QStringLiteral("register_grades_four_lines"));
}

void GradesTest::skillLinesFollowTheLevel_data()
{
    QTest::addColumn<OptionalText>("level");
    QTest::addColumn<QString>("levelLine");
    QTest::addColumn<QStringList>("lines");
    // Young learners have reading and writing on one line, which carries the reading text; W-g1 is
    // not shown at all.
    const QStringList three{QStringLiteral("Reading & Writing: R-g1"), QStringLiteral("Speaking: S-g1"),
                            QStringLiteral("Listening: L-g1")};
    const QStringList four{QStringLiteral("Reading: R-g1"), QStringLiteral("Writing: W-g1"),
                           QStringLiteral("Speaking: S-g1"), QStringLiteral("Listening: L-g1")};
    // The rows come from the container's own list, so a level added there is tested without a
    // change here.
    for (const QString &young : GradesContainer::youngLearnersLevels())
        QTest::addRow("%s", qPrintable(young)) << OptionalText(young) << QStringLiteral("Level: ") + young << three;
    QTest::newRow("KET") << OptionalText(QStringLiteral("KET")) << QStringLiteral("Level: KET") << four;
    QTest::newRow("CAE") << OptionalText(QStringLiteral("CAE")) << QStringLiteral("Level: CAE") << four;
    // Levels are compared with their letter case: in lower case this one gets the same four lines
    // as KET and CAE.
    QTest::newRow("other letter case") << OptionalText(QStringLiteral("flyers")) << QStringLiteral("Level: flyers") << four;
    QTest::newRow("no level") << OptionalText() << QStringLiteral("Level: No level yet") << four;
}

void GradesTest::skillLinesFollowTheLevel()
{
    QFETCH(OptionalText, level);
    QFETCH(QString, levelLine);
    QFETCH(QStringList, lines);
    start();
    m_ui->backend().set(QStringLiteral("Grade/g1"), grade(QStringLiteral("g1"), kStudentId,
                                                          QStringLiteral("2024-03-05 14:07:09.123"), QStringLiteral("Good")));
    openGrades(level);
    QTRY_VERIFY(m_ui->find(QStringLiteral("gradeCard")));
    QWidget *card = m_ui->find(QStringLiteral("gradeCard"));
    QCOMPARE(card->findChild<CustomText *>(QStringLiteral("gradeLevel"))->text(), levelLine);
    QStringList shown;
    // The lines are collected in the order of the card's child objects, so the comparison covers
    // their order as well as their text. A label brings its own colon: "Speaking:" and "S-g1"
    // become "Speaking: S-g1".
    for (auto *line : card->findChildren<CustomInformationDisplay *>(QStringLiteral("gradeSkill")))
        shown.append(line->label() + QLatin1Char(' ') + line->value());
    QCOMPARE(shown, lines);
    // One level is enough for the picture; without the condition every row would ask for it under
    // the same name.
    if (level == OptionalText(QStringLiteral("Flyers")))
        m_ui->grabIfAsked(QStringLiteral("register_grades_three_lines"));
}

void GradesTest::emptyFieldIsRefused()
{
    start();
    openGrades();
    openDialog();
    // Four texts for five fields: the observation stays empty and must block the mark.
    fillDialog({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("9")});
    UiHarness::click(m_ui->find(QStringLiteral("addMarkButton")));
    // Looked up without polling, so the refusal has to appear during the click itself.
    auto *bar = m_ui->window()->findChild<SnackBar *>(QStringLiteral("snackBar"));
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("Please fill all the fields"));
    QCOMPARE(bar->background(), palette::errorRed());
    QVERIFY(m_ui->find(QStringLiteral("addMarkDialog")));
    // The dialog stays open and nothing is written, not even the four fields that were filled.
    QVERIFY(m_ui->backend().all(QStringLiteral("Grade")).isEmpty());

    // Only the missing text is added. That the mark is now accepted shows that the refusal kept
    // the other four.
    UiHarness::type(dialogField(4), QStringLiteral("Reads fluently"));
    UiHarness::click(m_ui->find(QStringLiteral("addMarkButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("gradesView")));
    QCOMPARE(m_ui->backend().all(QStringLiteral("Grade")).size(), 1);
}

void GradesTest::markIsStoredWithTeacherSessionAndTime()
{
    // QDateTime holds only milliseconds, so the 456 microseconds are given separately. Both parts
    // meet in the stored date, where .123 and 456 become .123456.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)), 456);
    start();
    openGrades();
    // Waits for the first read to end on an empty list, so that the card seen later must come from
    // a read made after the mark was stored.
    QTRY_COMPARE(gradesMessage(), QStringLiteral("No Grades"));
    openDialog();
    fillDialog({QStringLiteral("7/10"), QStringLiteral("8/10"), QStringLiteral("6/10"), QStringLiteral("9/10"),
                QStringLiteral("Reads fluently")});
    m_ui->grabIfAsked(QStringLiteral("register_mark_dialog"));
    UiHarness::click(m_ui->find(QStringLiteral("addMarkButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("gradesView")));
    const QList<Document> grades = m_ui->backend().all(QStringLiteral("Grade"));
    QCOMPARE(grades.size(), 1);
    const DocumentData &data = grades.first().data;
    // The id is kept inside the document too and must equal the id it is stored under.
    QCOMPARE(data.value(QStringLiteral("id")).toString(), grades.first().id);
    QCOMPARE(grades.first().id.size(), 20);
    QCOMPARE(data.value(QStringLiteral("student")).toString(), kStudentId);
    // The dialog is given neither teacher nor session; they come from the signed-in account's
    // record and from the session marked current.
    QCOMPARE(data.value(QStringLiteral("teacher")).toString(), QStringLiteral("Hana"));
    QCOMPARE(data.value(QStringLiteral("session")).toString(), QStringLiteral("session1"));
    QCOMPARE(data.value(QStringLiteral("reading")).toString(), QStringLiteral("7/10"));
    QCOMPARE(data.value(QStringLiteral("writing")).toString(), QStringLiteral("8/10"));
    QCOMPARE(data.value(QStringLiteral("listening")).toString(), QStringLiteral("6/10"));
    QCOMPARE(data.value(QStringLiteral("speaking")).toString(), QStringLiteral("9/10"));
    QCOMPARE(data.value(QStringLiteral("observation")).toString(), QStringLiteral("Reads fluently"));
    QCOMPARE(data.value(QStringLiteral("date")).toString(), QStringLiteral("2024-03-05 14:07:09.123456"));
    // The page reads its list again after its own write: the new mark shows at once.
    QTRY_COMPARE(m_ui->findAll(QStringLiteral("gradeCard")).size(), 1);
    // The message label must be gone, not just empty, once there is a card to show.
    QVERIFY(!m_ui->find(QStringLiteral("gradesMessage")));
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("gradeObservation"))->text(), QStringLiteral("Reads fluently"));
}

// A field counts as filled as soon as it holds a character. Spaces are not trimmed, neither for
// that check nor when stored.
void GradesTest::singleSpaceIsStoredAsTyped()
{
    start();
    openGrades();
    openDialog();
    fillDialog({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    UiHarness::click(m_ui->find(QStringLiteral("addMarkButton")));
    QTRY_COMPARE(m_ui->backend().all(QStringLiteral("Grade")).size(), 1);
    const DocumentData data = m_ui->backend().all(QStringLiteral("Grade")).first().data;
    for (const char *key : {"reading", "writing", "listening", "speaking", "observation"})
        QCOMPARE(data.value(QLatin1String(key)).toString(), QStringLiteral(" "));
}

void GradesTest::observationStopsAt250Characters()
{
    start();
    openGrades();
    openDialog();
    CustomTextFormField *observation = dialogField(4);
    // Ten characters more than fit: typing stops having an effect at 250 and the text already
    // there is kept.
    UiHarness::type(observation, QString(260, QLatin1Char('a')));
    QCOMPARE(observation->text().size(), 250);
    QCOMPARE(observation->counterText(), QStringLiteral("250/250"));
    // Only the observation may run over three lines; the four marks are single-line fields.
    QCOMPARE(observation->maxLines(), std::optional<int>(3));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(dialogField(i)->maxLines(), std::optional<int>(1));
}

// Closing the dialog without adding the mark must keep what was typed for the next time it is
// opened.
void GradesTest::textsSurviveReopening()
{
    start();
    openGrades();
    openDialog();
    fillDialog({QStringLiteral("7"), QStringLiteral("8")});
    // A click outside closes the dialog.
    QTest::mouseClick(m_ui->top()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Finding the page again is the sign that the dialog has closed; only then can it be opened
    // anew.
    QTRY_VERIFY(m_ui->find(QStringLiteral("gradesView")));
    openDialog();
    QCOMPARE(dialogField(0)->text(), QStringLiteral("7"));
    QCOMPARE(dialogField(1)->text(), QStringLiteral("8"));
    // A field that was left empty stays empty, so the kept texts have gone back to their own
    // fields.
    QCOMPARE(dialogField(2)->text(), QString());
}

// Each row takes away just one of the two things a mark needs, so that the message can have only
// one cause.
void GradesTest::missingTeacherOrSessionIsReported_data()
{
    QTest::addColumn<bool>("teacherRecord");
    QTest::addColumn<bool>("currentSession");
    QTest::addColumn<QString>("message");
    QTest::newRow("no teacher record") << false << true
                                       << QStringLiteral("The signed-in account head@school.test has no teacher record.");
    QTest::newRow("no current session") << true << false
                                        << QStringLiteral("No session is current. Open a new session first.");
}

void GradesTest::missingTeacherOrSessionIsReported()
{
    QFETCH(bool, teacherRecord);
    QFETCH(bool, currentSession);
    QFETCH(QString, message);
    // Replaces the current session from init(). As session0 is not current either, none is left,
    // and this has to be done before signing in.
    if (!currentSession)
        m_ui->backend().set(QStringLiteral("Session/session1"), {{QStringLiteral("id"), QStringLiteral("session1")},
                                                                  {QStringLiteral("isCurrent"), false}});
    start(teacherRecord);
    openGrades();
    openDialog();
    // All five fields are filled, so the check for empty fields passes and the missing record or
    // session is what stops the mark.
    fillDialog({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("Ok")});
    UiHarness::click(m_ui->find(QStringLiteral("addMarkButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(), message);
    // The mark is refused as a whole; no document without a teacher or a session is left behind.
    QVERIFY(m_ui->backend().all(QStringLiteral("Grade")).isEmpty());

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addMarkDialog")));
    // This "Ok" is the observation typed above, not the button just clicked: after the alert the
    // dialog still holds its texts, so the user can try again.
    QCOMPARE(dialogField(4)->text(), QStringLiteral("Ok"));
}

// Supplies main() and runs the private slots as tests, leaving out init(), cleanup() and the _data
// functions, which it calls around them.
QTEST_MAIN(GradesTest)
#include "tst_grades.moc"
