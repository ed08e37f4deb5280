// The all-students picker on the school's server while the server goes away and comes
// back: a clear message instead of a frozen list, then the list again by itself.
// It stops the shared test server, so CTest runs it alone.

#include "components/all_students.h"
#include "components/all_students_model.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Both the picker and the second machine in the test work on the one TestServer, so a run that
// ends with it stopped would spoil whatever uses it next. That is why cleanup() starts it again
// before it drops the backend.
class ServerOutageWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pickerShowsTheOutageAndComesBack();

private:
    void seedStudent(const QString &id, const QString &name);
    QString errorShown() const;
    static void grabIfAsked(QWidget &window, const QString &name);

    std::unique_ptr<TempBackend> m_backend;
};

void ServerOutageWindowTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(BackendKind::Server);
}

void ServerOutageWindowTest::cleanup()
{
    if (TestServer::isAvailable())
        TestServer::start(); // after a failure midway; refused when it runs
    m_backend.reset();
}

// Writes the document straight through the backend, past the screens. With "s1" the path is
// Student/s1; the group is empty and the parent is a reference to Parent/p1, a document this test
// does not write.
void ServerOutageWindowTest::seedStudent(const QString &id, const QString &name)
{
    m_backend->set(u"Student/"_s + id, {{u"id"_s, id}, {u"name"_s, name}, {u"familyName"_s, u"Saidi"_s},
                                        {u"level"_s, u"KET"_s}, {u"group"_s, u""_s},
                                        {u"parent"_s, QVariant::fromValue(DocumentReference{u"Parent/p1"_s})}});
}

// Looks through the top-level windows for the label by object name and skips one that exists but
// is hidden, so an empty result means that no error is on screen.
QString ServerOutageWindowTest::errorShown() const
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (const auto *error = widget->findChild<QLabel *>(u"allStudentsError"_s); error && error->isVisible())
            return error->text();
    return {};
}

void ServerOutageWindowTest::grabIfAsked(QWidget &window, const QString &name)
{
    // Without the variable nothing is saved. The folder must already exist, because
    // QPixmap::save() does not create it and its result is not checked here.
    const QString folder = qEnvironmentVariable("VANTORA_UI_GRABS");
    if (!folder.isEmpty())
        window.grab().save(folder + u'/' + name + u".png"_s);
}

void ServerOutageWindowTest::pickerShowsTheOutageAndComesBack()
{
    seedStudent(u"s1"_s, u"Sami"_s);
    QWidget window;
    window.resize(1280, 720);
    auto *picker = new AllStudents(QVariantList{u"g1"_s, u"session"_s}, &window, {}, &window);
    picker->resize(window.size());
    window.show();
    QTRY_VERIFY(picker->list()->isVisible());
    // The count is read after the list is visible, because the rows arrive through the event loop
    // and not in the constructor.
    QCOMPARE(picker->model()->rowCount(), 1);

    QVERIFY(TestServer::stop());
    QTRY_COMPARE_WITH_TIMEOUT(errorShown(), u"Error: the school's server cannot be reached"_s, 10000);
    // The message takes the place of the list; the old row must not stay on view beside it.
    QVERIFY(!picker->list()->isVisible());

    grabIfAsked(window, u"picker_server_outage"_s);

    QVERIFY(TestServer::start());
    {
        // A second app with the same settings adds a student while the picker stays open. The
        // picker had one row before the outage, so the two rows expected below prove that it read
        // the server again and did not just show its old list.
        BackendApp otherMachine(m_backend->settings());
        await(otherMachine.run([](BackendApp &app) {
            app.store().set(u"Student/s2"_s, {{u"id"_s, u"s2"_s}, {u"name"_s, u"Nour"_s}, {u"familyName"_s, u"Amrani"_s}});
        }));
    }
    // Nothing is called on the picker after the restart, so the list has to return by its own
    // doing, within 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(picker->list()->isVisible(), 15000);
    QTRY_COMPARE(picker->model()->rowCount(), 2);
    QCOMPARE(errorShown(), QString());
}

QTEST_MAIN(ServerOutageWindowTest)
#include "tst_server_outage.moc"
