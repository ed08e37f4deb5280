/*
 * Checks that messages can be read and sent only by a signed-in user, and that each sender reads
 * back just their own. The tests switch users on the TempBackend while one FirebaseMessages object
 * stays in use, so the service must go by whoever is signed in at the time of the call.
 */
#include "core/services/firebase_messages.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

class FirebaseMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_backend = std::make_unique<TempBackend>(); }
    void cleanup() { m_backend.reset(); }

    void needsSignedInUser();
    void eachSenderSeesOnlyOwnMessages();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void FirebaseMessagesTest::needsSignedInUser()
{
    // A fresh backend has nobody signed in, so both reading and sending must be refused.
    FirebaseMessages messages;
    QVERIFY(failureOf(messages.getMessages()).contains(QStringLiteral("Nobody is signed in")));
    QVERIFY(failureOf(messages.sendMessage(QStringLiteral("Hi"), QStringLiteral("p1"))).contains(QStringLiteral("Nobody is signed in")));
}

void FirebaseMessagesTest::eachSenderSeesOnlyOwnMessages()
{
    const AuthUser ann = m_backend->createAccount(QStringLiteral("ann@x.test"));
    m_backend->createAccount(QStringLiteral("bob@x.test"));
    FirebaseMessages messages;

    m_backend->signIn(QStringLiteral("ann@x.test"));
    QVERIFY(await(messages.getMessages()).isEmpty());
    await(messages.sendMessage(QStringLiteral("Fees are due"), QStringLiteral("p1")));

    m_backend->signIn(QStringLiteral("bob@x.test"));
    // Ann's message is already stored here; an empty list shows that Bob does not see it.
    QVERIFY(await(messages.getMessages()).isEmpty());
    await(messages.sendMessage(QStringLiteral("Trip on Friday"), QStringLiteral("p2")));

    m_backend->signIn(QStringLiteral("ann@x.test"));
    const QList<MessageModel> sent = await(messages.getMessages());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message, OptionalText(QStringLiteral("Fees are due")));
    QCOMPARE(sent.first().senderId, OptionalText(ann.uid));
    QCOMPARE(sent.first().senderEmail, OptionalText(QStringLiteral("ann@x.test")));
    QCOMPARE(sent.first().receiverId, OptionalText(QStringLiteral("p1")));
    // The test supplies no time, so it can only check that one was set.
    QVERIFY(sent.first().time.has_value());
    // Looks at the stored path itself: Bob's message must not have landed under Ann's uid.
    QCOMPARE(m_backend->all(QStringLiteral("messages/") + ann.uid + QStringLiteral("/message")).size(), 1);
}

QTEST_GUILESS_MAIN(FirebaseMessagesTest)
#include "tst_firebase_messages.moc"
