/*
 * Fills a store with an invented school. One builder serves one run: its add methods collect
 * documents in a batch and accounts in a list, and a single commit at the end hands both over.
 * Identifiers are made before anything is written, so later steps can point at earlier records
 * through the session, teacher and parent members, which makes the order of the steps part of the
 * logic. Sample choices come from a generator with a fixed seed, while the administrator's
 * password comes from the system's random source.
 */
#include "core/demo/demo_school.h"

#include "core/backend/backend_error.h"
#include "core/backend/document_id.h"
#include "core/backend/new_account.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/demo/demo_names.h"
#include "core/model/event_model.h"
#include "core/model/fee_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "core/services/document_path.h"

#include <QRandomGenerator>

namespace vantora {

namespace {

// The position counts as well as the name: it sets a student's age and school year, the fee and
// the levels of the pre-registrations. Reordering the list changes them all.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flayers"), QStringLiteral("KET"), QStringLiteral("PET"),
                          QStringLiteral("FCE"), QStringLiteral("CAE")};
const QString kAdminEmail = QStringLiteral("admin@demo-school.test");

// Draws from the system generator and not from the builder's seeded one, whose sequence is the
// same on each run and would make the password predictable.
QString randomPassword()
{
    static constexpr char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    // sizeof counts the closing zero byte, hence the -1: the 56 characters give a size of 57, and
    // bounded(56) yields indexes 0 to 55.
    for (int i = 0; i < 16; ++i)
        password.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet)) - 1)]));
    return password;
}

// Builds the documents and accounts in memory; they are written in one transaction at
// the end, so that a run that fails or is killed part-way leaves the store as it was.
class DemoBuilder
{
public:
    // The fixed seed repeats the same sequence of picks on each run. Adding or removing a draw
    // shifts the ones after it, and so changes the rest of the school.
    explicit DemoBuilder(BackendApp &app) : m_app(app), m_random(20261214) {}

    DemoCredentials build()
    {
        if (!m_app.store().query(Query{StudentModel::collection(), {}}).isEmpty())
            throw BackendError(QStringLiteral("The store already holds students; the demo school needs an empty store."));
        // Sessions come first because groups, payments, marks and fees carry their identifiers.
        // Teachers precede the groups that pick from them, and the administrator's messages need
        // the parents made along with the students.
        addSessions();
        addTeachers();
        addGroupsAndStudents();
        addFees();
        addEvents();
        addPreRegistrations();
        const DemoCredentials credentials = addAdministrator();
        m_app.accountsAndDocuments().commit(m_accounts, m_batch);
        return credentials;
    }

private:
    template<class Record>
    void put(const Record &record)
    {
        // The identifier is dereferenced unchecked, so a record must have been given one before it
        // gets here.
        m_batch.create(Record::collection() + QLatin1Char('/') + *record.id, record.toJson());
    }
    // The list must not be empty, as there would be no element to return.
    template<class T>
    const T &pick(const QList<T> &list) { return list.at(m_random.bounded(int(list.size()))); }
    // The upper bound is exclusive, so both parts run from 100 to 998 and have three digits
    // without padding.
    QString phone() { return QStringLiteral("0555 %1 %2").arg(m_random.bounded(100, 999)).arg(m_random.bounded(100, 999)); }
    QString picture() const { return m_app.settings().defaultPictureUrl; }

    void addSessions()
    {
        const struct { const char *start; const char *end; bool current; } sessions[] = {
            {"2025-09-15", "2026-01-30", false}, {"2026-02-02", "2026-06-26", false}, {"2026-09-14", "2027-01-29", true}};
        // Past sessions are appended in table order, so first() is the autumn 2025 term and last()
        // the spring 2026 one. Exactly one row is current, as a second would overwrite
        // m_currentSession.
        for (const auto &s : sessions) {
            const SessionModel session{newDocumentId(), QString::fromLatin1(s.start), QString::fromLatin1(s.end), s.current};
            put(session);
            (s.current ? m_currentSession : m_pastSessions.emplace_back()) = *session.id;
        }
    }

    TeacherModel teacher(const QString &name, const QString &familyName, const QString &email)
    {
        // The last field lies 400 days back, in microseconds. The qint64 keeps the product,
        // 34,560,000,000,000, from overflowing an int.
        TeacherModel t{newDocumentId(), name, familyName, phone(), email, pick(demo::kStreets), picture(),
                       date_text::dateTime(Clock::nowMicroseconds() - qint64(400) * 86400 * 1000000)};
        put(t);
        return t;
    }

    // Tied to its record as the data service ties the accounts it makes, so that deleting
    // the record finds its account; written with the documents at the end.
    AuthUser addAccount(const QString &email, const QString &password, const QString &collection, const QString &id)
    {
        // The prepared account already carries its user, so the uid can be used in document paths
        // before the commit.
        m_accounts.append(prepareNewAccount(email, password, documentPath(collection, id)));
        return m_accounts.last().user;
    }

    void addTeachers()
    {
        // With no initial password configured the teachers still get their records, but no
        // accounts; parents are treated the same way.
        const QString password = m_app.settings().initialAccountPassword;
        const QStringList names{QStringLiteral("Samia"), QStringLiteral("Farid"), QStringLiteral("Leila"),
                                QStringLiteral("Nadir"), QStringLiteral("Khadija")};
        for (const QString &name : names) {
            const QString email = name.toLower() + QStringLiteral("@demo-school.test");
            const TeacherModel added = teacher(name, pick(demo::kFamilyNames), email);
            m_teacherIds.append(*added.id);
            if (!password.isEmpty())
                addAccount(email, password, TeacherModel::collection(), *added.id);
        }
    }

    ParentModel addParent(const QString &familyName)
    {
        const QString father = pick(demo::kBoyNames) + QLatin1Char(' ') + familyName;
        const QString mother = pick(demo::kGirlNames);
        // The running number keeps addresses apart when a family name is picked twice: the first
        // parent gets ".1" and the next ".2".
        const QString email = QStringLiteral("%1.%2@family.test").arg(familyName.toLower()).arg(m_parents.size() + 1);
        ParentModel parent{newDocumentId(), mother, father, phone(), phone(), email, pick(demo::kProfessions),
                           pick(demo::kStreets), picture()};
        put(parent);
        // Kept so that later students can become siblings and the administrator has parents to
        // write to.
        m_parents.append(parent);
        const QString password = m_app.settings().initialAccountPassword;
        if (!password.isEmpty())
            addAccount(email, password, ParentModel::collection(), *parent.id);
        return parent;
    }

    QString addGroup(const QString &sessionId, const QString &level, int sublevel, int number)
    {
        // About one group in three gets an empty teacher identifier, so that the demo also shows
        // groups without a teacher.
        GroupModel group{newDocumentId(), QStringLiteral("Group %1").arg(number), sessionId, level,
                         QString::number(sublevel), m_random.bounded(3) ? pick(m_teacherIds) : QString()};
        put(group);
        return *group.id;
    }

    void addStudent(const QString &groupId, const QString &pastGroupId, const QString &level)
    {
        // About three students in four start a new family; the others join an existing one. The
        // emptiness test must come first, since the first student has no parents to pick from.
        const bool newFamily = m_parents.isEmpty() || m_random.bounded(4) != 0;
        const ParentModel parent = newFamily ? addParent(pick(demo::kFamilyNames)) : pick(m_parents);
        // For "Starters", at index 1, this goes back 7 years and then up to 299 days more, so the
        // student is 7 years old.
        const QDate born = Clock::today().addYears(-(6 + kLevels.indexOf(level))).addDays(-m_random.bounded(300));
        StudentModel student;
        student.id = newDocumentId();
        student.name = m_random.bounded(2) ? pick(demo::kGirlNames) : pick(demo::kBoyNames);
        // The parent's field holds the father's first name and the family name together; the
        // student takes only the last word.
        student.familyName = parent.familyName->section(QLatin1Char(' '), -1);
        student.school = pick(demo::kSchools);
        student.schoolLevel = QStringLiteral("Year %1").arg(1 + kLevels.indexOf(level));
        student.dateOfBirth = date_text::dateOfBirth(born);
        student.group = groupId;
        student.image = picture();
        student.joinDate = date_text::yMEd(Clock::today().addDays(-m_random.bounded(20, 400)));
        student.parent = DocumentReference{QStringLiteral("Parent/") + *parent.id};
        // A student with a past group gets a list of null and that group. Of the others about one
        // in three gets a list holding just null, and the rest have no list at all.
        if (!pastGroupId.isEmpty())
            student.oldGroups = TextList{std::nullopt, pastGroupId};
        else if (m_random.bounded(3) == 0)
            student.oldGroups = TextList{std::nullopt};
        put(student);
        addPayments(*student.id);
        addGrades(*student.id);
    }

    void addPayments(const QString &studentId)
    {
        const QStringList amounts{QStringLiteral("4500"), QStringLiteral("6000"), QStringLiteral("3000")};
        // Six students in ten have paid for the current session, 1 to 79 days ago, which leaves
        // the others as unpaid examples.
        if (m_random.bounded(10) < 6)
            put(PaymentModel{newDocumentId(), date_text::yMEd(Clock::today().addDays(-m_random.bounded(1, 80))),
                             studentId, pick(amounts), m_currentSession, {}, {}, {}, {}, {}});
        // Half the students also have a payment for the latest past session, dated from 10
        // February to 11 March 2026 and so within that term.
        if (m_random.bounded(2))
            put(PaymentModel{newDocumentId(), date_text::yMEd(QDate(2026, 2, 10).addDays(m_random.bounded(30))),
                             studentId, pick(amounts), m_pastSessions.last(), {}, {}, {}, {}, {}});
    }

    void addGrades(const QString &studentId)
    {
        const QStringList marks{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("15.5"),
                                QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18")};
        // Gives 0, 1 or 2 marks, so some students have none.
        const int count = m_random.bounded(3);
        for (int i = 0; i < count; ++i) {
            // A whole number of days back, 2 to 89, plus a random part of a second. The cast comes
            // before the multiplications, since the microseconds of a single day already exceed an
            // int.
            const qint64 when = Clock::nowMicroseconds() - qint64(m_random.bounded(2, 90)) * 86400 * 1000000
                                + m_random.bounded(1000000);
            put(GradeModel{pick(marks), pick(marks), pick(marks), pick(marks), newDocumentId(), studentId,
                           QStringLiteral("Samia"), m_currentSession, pick(demo::kObservations),
                           date_text::dateTime(when)});
        }
    }

    void addGroupsAndStudents()
    {
        for (const QString &level : kLevels) {
            // Each past session gets one group per level, but only the later one's is kept for
            // linking to a current student.
            const QString pastGroup = addGroup(m_pastSessions.last(), level, 1, 1);
            addGroup(m_pastSessions.first(), level, 1, 1);
            for (int sublevel = 1; sublevel <= 2; ++sublevel) {
                // Sublevel 1 has two groups and sublevel 2 has one. With 2 or 3 students in each,
                // a level ends up with 6 to 9 students.
                const int groups = sublevel == 1 ? 2 : 1;
                for (int number = 1; number <= groups; ++number) {
                    const QString groupId = addGroup(m_currentSession, level, sublevel, number);
                    const int students = 2 + m_random.bounded(2);
                    // Only the first student of a level's first group comes from the past group,
                    // which makes one such student per level.
                    for (int i = 0; i < students; ++i)
                        addStudent(groupId, sublevel == 1 && number == 1 && i == 0 ? pastGroup : QString(), level);
                }
            }
        }
        // Registered but not yet in a group.
        for (int i = 0; i < 3; ++i)
            addStudent(QString(), QString(), QStringLiteral("Starters"));
    }

    // The current term's fee of each level, in the currency's minor units.
    void addFees()
    {
        // Parsing "1" tells how many minor units make one unit of the currency. With two decimals
        // that is 100, and a fee of 6000 is stored as 600000; if the text can't be parsed the
        // scale is 1.
        const qint64 scale = m_app.settings().money().parse(QStringLiteral("1")).value_or(1);
        for (const QString &level : kLevels) {
            // Fees are filed under the listed name "Flyers", while the groups keep the spelling of
            // kLevels. The index lookup for the amount therefore uses level and not canonical.
            const QString canonical = level == QLatin1String("Flayers") ? QStringLiteral("Flyers") : level;
            FeeModel fee;
            fee.id = FeeModel::levelFeeId(m_currentSession, canonical);
            fee.sessionId = m_currentSession;
            fee.level = canonical;
            // The first four levels cost 6000 and the others 8000.
            fee.amount = (kLevels.indexOf(level) < 4 ? 6000 : 8000) * scale;
            fee.setAt = Clock::now().toUTC();
            put(fee);
        }
    }

    void addEvents()
    {
        // start counts days from today and length the days from start to end: 12 and 14 run from
        // day 12 to day 26, and a length of 0 ends on the day it starts.
        const struct { const char *title; int start; int length; const char *description; } events[] = {
            {"Open Day", 5, 0, "Families visit the classrooms and meet the teachers."},
            {"Winter Holidays", 12, 14, "The school is closed; classes resume in January."},
            {"Cambridge Mock Exams", 40, 2, "KET and PET groups sit a full mock exam."},
            {"Spelling Bee", 60, 0, "Young learners' spelling competition in the main hall."}};
        for (const auto &e : events) {
            const QDate start = Clock::today().addDays(e.start);
            put(EventModel{newDocumentId(), QString::fromLatin1(e.title), date_text::yMd(start),
                           date_text::yMd(start.addDays(e.length)), QString::fromLatin1(e.description)});
        }
    }

    void addPreRegistrations()
    {
        // The three children are 8, 9 and 10 years old, in Years 2 to 4, and ask for the levels at
        // indexes 0, 2 and 4: Pre-Starters, Movers and KET.
        for (int i = 0; i < 3; ++i) {
            const ParentModel parent = addParentWithoutAccount(pick(demo::kFamilyNames));
            PreRegistered pre;
            pre.id = newDocumentId();
            pre.name = pick(demo::kGirlNames);
            pre.familyName = parent.familyName->section(QLatin1Char(' '), -1);
            pre.school = pick(demo::kSchools);
            pre.schoolLevel = QStringLiteral("Year %1").arg(2 + i);
            pre.dateOfBirth = date_text::dateOfBirth(Clock::today().addYears(-8 - i));
            pre.level = kLevels.at(i * 2);
            pre.image = picture();
            pre.joinDate = date_text::yMEd(Clock::today());
            pre.parent = DocumentReference{QStringLiteral("Parent/") + *parent.id};
            put(pre);
        }
    }

    // Stays out of m_parents and gets no account, because the child is not a student yet.
    ParentModel addParentWithoutAccount(const QString &familyName)
    {
        ParentModel parent{newDocumentId(), pick(demo::kGirlNames), pick(demo::kBoyNames) + QLatin1Char(' ') + familyName,
                           phone(), QString(), familyName.toLower() + QStringLiteral(".pre@family.test"),
                           pick(demo::kProfessions), pick(demo::kStreets), picture()};
        put(parent);
        return parent;
    }

    // Makes the administrator from three linked parts: a document in "admin" with the email, a
    // teacher record with the same email, and an account tied to that record. The account is made
    // whether or not an initial password is configured.
    DemoCredentials addAdministrator()
    {
        const DemoCredentials credentials{kAdminEmail, randomPassword()};
        m_batch.create(QStringLiteral("admin/") + newDocumentId(), {{QStringLiteral("email"), credentials.email}});
        const TeacherModel director = teacher(QStringLiteral("Director"), QStringLiteral("Demo"), credentials.email);
        const AuthUser admin = addAccount(credentials.email, credentials.password, TeacherModel::collection(), *director.id);
        // Writes to the first three parents, with messages dated today, yesterday and the day
        // before. They are stored under the administrator's uid, so the account has to be prepared
        // first.
        for (int i = 0; i < 3; ++i) {
            const MessageModel message{admin.uid, *m_parents.at(i).id,
                                       QStringLiteral("Dear parents, the term's fees are due before the end of the month."),
                                       credentials.email, Clock::now().addDays(-i)};
            m_batch.create(QStringLiteral("messages/%1/message/%2").arg(admin.uid, newDocumentId()), message.toJson());
        }
        return credentials;
    }

    BackendApp &m_app;
    QRandomGenerator m_random;
    // Nothing in these two members reaches the store before build() commits them together.
    WriteBatch m_batch;
    QList<NewAccount> m_accounts;
    QString m_currentSession;
    QStringList m_pastSessions;
    QStringList m_teacherIds;
    QList<ParentModel> m_parents;
};

} // namespace

DemoCredentials seedDemoSchool(BackendApp &app)
{
    return DemoBuilder(app).build();
}

} // namespace vantora
