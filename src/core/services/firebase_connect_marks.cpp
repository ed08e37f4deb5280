/*
 * Stores marks: recordMark completes a grade with the signed-in teacher and the current term and
 * returns it as written, while addGrade writes a grade as given.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/clock.h"
#include "core/date_text.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<GradeModel> FirebaseConnect::recordMark(const QString &studentId, const GradeModel &marks)
{
    // Date and identifier are fixed at the call, so they do not depend on when the task runs.
    const QString date = date_text::dateTime(Clock::nowMicroseconds());
    const QString id = newDocumentId();
    return m_app->run([studentId, marks, date, id](BackendApp &app) {
        const TeacherModel teacher = signedInTeacher(app);
        const QString sessionId = currentSessionId(app.store());
        // The five fields set below replace whatever the caller put in them.
        GradeModel grade = marks;
        grade.id = id;
        grade.student = studentId;
        grade.teacher = teacher.name;
        grade.session = sessionId;
        grade.date = date;
        app.store().commit(whileTermIsCurrent(sessionId, QStringLiteral("the mark was not recorded"))
                               .create(pathOf(kGrade, id), grade.toJson()));
        return grade;
    });
}

QFuture<void> FirebaseConnect::addGrade(const QString &id, const GradeModel &grade)
{
    return runWrite(*m_app, [=] { return setter(kGrade, id, grade.toJson()); });
}

} // namespace vantora
