// The reads that serve long lists a part at a time.
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<QList<ParentModel>> FirebaseConnect::getFirstParents(int limit)
{
    return m_app->run([limit](BackendApp &app) {
        return recordsOf<ParentModel>(app.store().pageStored(kParent, QString(), limit));
    });
}

QFuture<QList<StudentModel>> FirebaseConnect::getStudentsByIds(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) {
        return identifiedRecordsOf<StudentModel>(app.store().getAllStored(kStudent, ids));
    });
}

} // namespace vantora
