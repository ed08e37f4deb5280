#pragma once

#include "core/backend/server_settings.h"

#include <QString>

namespace vantora::test {

// The throwaway PostgreSQL cluster of scripts/test-server.sh, found through the folder
// named by VANTORA_TEST_SERVER (scripts/test.sh starts one for the whole run). Without
// it the server tests skip, unless VANTORA_REQUIRE_TEST_SERVER is set: then they fail.
class TestServer
{
public:
    static bool isAvailable();
    static bool isRequired();
    static QString unavailableReason();

    static QString folder();
    static QString socketDirectory();
    static QString dataDirectory();
    static QString logFile();

    // The second cluster, which listens on 127.0.0.1 as well (without TLS until a test's
    // server-setup turns it on): its socket folder and port.
    static QString tcpSocketDirectory();
    static int tcpPort();
    static ServerSettings tcpSuperuserSettings(const QString &database);

    // Connection settings for the superuser "postgres", who needs no password.
    static ServerSettings superuserSettings(const QString &database);
    // Runs statements as the superuser on a database ("postgres" for cluster-wide ones).
    static void exec(const QString &database, const QString &sql);

    // Stops or starts the server, for tests of a server that goes away; true on success.
    static bool stop();
    static bool start();
};

// An empty database of its own, dropped when this goes.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return m_name; }
    ServerSettings settings() const { return TestServer::superuserSettings(m_name); }

private:
    QString m_name;
};

} // namespace vantora::test

// Skips the test (or fails it, where a server is required) unless a test server runs.
#define VANTORA_NEED_TEST_SERVER()                                                              \
    do {                                                                                       \
        if (!vantora::test::TestServer::isAvailable()) {                                       \
            if (vantora::test::TestServer::isRequired())                                       \
                QFAIL(qPrintable(vantora::test::TestServer::unavailableReason()));             \
            QSKIP(qPrintable(vantora::test::TestServer::unavailableReason()));                 \
        }                                                                                      \
    } while (false)
