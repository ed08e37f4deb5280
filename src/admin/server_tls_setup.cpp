/*
 * Gives the school's PostgreSQL server a certificate and puts the certificate that staff machines
 * check it against into their settings folder. If the administrator already set up encryption with
 * a certificate of their own, that one is only copied. Otherwise a small certificate authority and
 * a server certificate are made with openssl inside the data directory, then the server is
 * switched to them, and the authority's certificate is copied. Later runs reuse the authority, and
 * the server certificate as long as the address is the same.
 */
#include "server_tls_setup.h"

#include "command_context.h"
#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_school_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace vantora::admin {

namespace {

// Used both as the file name in the staff folder and as the name returned for the settings, so the
// two cannot drift apart.
const QString kRootName = QStringLiteral("vantora-ca.crt");
constexpr int validDays = 3650;

void openssl(const QStringList &arguments)
{
    QProcess process;
    // Both output channels are merged, so the error message below holds all that openssl said. The
    // message names the subcommand, "req" or "x509", which is the first argument.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted())
        throw CommandError{QStringLiteral("Cannot run openssl (Debian package openssl): %1").arg(process.errorString())};
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw CommandError{QStringLiteral("openssl %1 failed: %2")
                               .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()).trimmed())};
}

// PostgreSQL reads its key only when the key belongs to the server's own user: as root,
// the files are given to the owner of the data directory.
void giveTo(const QString &path, const QFileInfo &owner)
{
    // Only root may give files away. Run as another user, this does nothing and the files stay
    // with that user.
    if (::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), owner.ownerId(), owner.groupId()) != 0)
        throw CommandError{QStringLiteral("Cannot give %1 to the server's user.").arg(path)};
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so an earlier copy is removed first. It also takes over the
    // source's permissions, which for ca.crt are owner-only; a certificate is public, so the copy
    // is opened for reading.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw CommandError{QStringLiteral("Cannot copy %1 to %2.").arg(from, to)};
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                  | QFileDevice::ReadOther);
}

} // namespace

ServerTlsSetup::Result ServerTlsSetup::run(const QString &staffFolder, QTextStream &out)
{
    const QString target = QDir(staffFolder).filePath(kRootName);
    const QString certificate = m_server.setting(QStringLiteral("ssl_cert_file"));
    const QString dataDirectory = m_server.setting(QStringLiteral("data_directory"));
    const QString folder = QDir(dataDirectory).filePath(QStringLiteral("vantora-tls"));
    // True when an earlier run already switched the server to its certificate. Such a server must
    // not pass for one set up by the administrator, or a changed address would not lead to a new
    // certificate.
    const bool ownInUse = certificate == QDir(folder).filePath(QStringLiteral("server.crt"));
    // Debian's own "snakeoil" certificate is a stand-in, made for no particular address.
    const bool chosenByAdministrator = m_server.setting(QStringLiteral("ssl")) == u"on" && !ownInUse
        && !certificate.contains(QLatin1String("snakeoil"));
    if (chosenByAdministrator) {
        // PostgreSQL reads a relative ssl_cert_file from its data directory, so "server.crt"
        // becomes a path in there; an absolute path stays as it is.
        const QString path = QDir(dataDirectory).absoluteFilePath(certificate);
        copyFile(path, target);
        out << "PostgreSQL encrypts with its own certificate " << path << "; it is copied to " << target
            << ".\n  If a certificate authority signed it, put that authority's certificate there instead.\n";
        return {kRootName};
    }
    // The files have to exist before the server is pointed at them. If the switch is refused,
    // switchServerTo prints what to do by hand and returns, so the authority's certificate still
    // reaches the staff folder.
    makeCertificates(folder, out);
    switchServerTo(folder, out);
    copyFile(QDir(folder).filePath(QStringLiteral("ca.crt")), target);
    out << "The certificate authority's certificate for the staff machines is " << target << ".\n";
    return {kRootName};
}

void ServerTlsSetup::makeCertificates(const QString &folder, QTextStream &out)
{
    QDir dir(folder);
    // The folder's parent is the data directory, whose owner is the user PostgreSQL runs as;
    // giveTo takes the owner from it.
    const QFileInfo dataDirectory(QFileInfo(folder).absolutePath());
    if (!dir.exists()) {
        if (!QDir().mkpath(folder))
            throw CommandError{QStringLiteral("Cannot create the folder %1.").arg(folder)};
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        giveTo(folder, dataDirectory);
    }
    const QString caKey = dir.filePath(QStringLiteral("ca.key"));
    const QString caCert = dir.filePath(QStringLiteral("ca.crt"));
    const QString key = dir.filePath(QStringLiteral("server.key"));
    const QString request = dir.filePath(QStringLiteral("server.csr"));
    const QString cert = dir.filePath(QStringLiteral("server.crt"));
    const QString addressFile = dir.filePath(QStringLiteral("address"));
    // openssl inherits this mask, so the private keys are readable by their owner only from the
    // moment they are created.
    const ::mode_t previous = ::umask(077);
    // The authority is made once and then kept: a new one would make the copies on all staff
    // machines worthless. -nodes leaves its key without a passphrase, so later runs can sign
    // without asking.
    if (!QFileInfo::exists(caCert)) {
        openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), caCert, QStringLiteral("-days"),
                 QString::number(validDays), QStringLiteral("-subj"), QStringLiteral("/CN=Vantora school authority"),
                 QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                 QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        out << "Made the school's certificate authority in " << folder << ".\n";
    }
    QFile made(addressFile);
    // The address file records which address the certificate was made for. With a certificate for
    // db1 and a run for db2 the contents differ, and a new one is signed by the same authority, so
    // staff machines need no new ca.crt.
    const bool current = QFileInfo::exists(cert) && made.open(QIODevice::ReadOnly) && made.readAll() == m_address.toUtf8();
    made.close();
    if (!current) {
        static const QRegularExpression ipv4(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}(\\.[0-9]{1,3}){3}")));
        const bool isAddress = ipv4.match(m_address).hasMatch() || m_address.contains(u':');
        const QString extensions = dir.filePath(QStringLiteral("server.ext"));
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw CommandError{QStringLiteral("Cannot write %1.").arg(extensions)};
        ext.write(QStringLiteral("subjectAltName=%1:%2\nextendedKeyUsage=serverAuth\n")
                      .arg(isAddress ? QStringLiteral("IP") : QStringLiteral("DNS"), m_address)
                      .toUtf8());
        ext.close();
        openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                 QStringLiteral("-out"), request, QStringLiteral("-subj"), QStringLiteral("/CN=") + m_address});
        // The extensions are passed in a file at signing, because openssl x509 does not take them
        // over from a request by default.
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request, QStringLiteral("-CA"),
                 caCert, QStringLiteral("-CAkey"), caKey, QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QString::number(validDays), QStringLiteral("-extfile"), extensions});
        // Written last, after both openssl steps succeeded. If one of them fails, the record does
        // not name the new address and the next run for it makes the certificate again.
        if (!made.open(QIODevice::WriteOnly | QIODevice::Truncate) || made.write(m_address.toUtf8()) < 0)
            throw CommandError{QStringLiteral("Cannot write %1.").arg(addressFile)};
        made.close();
        out << "Made the server's certificate for " << m_address << ", signed by the school's authority.\n";
    }
    ::umask(previous);
    // Covers every file in the folder, those of earlier runs included, since openssl leaves new
    // files with the user who ran it.
    for (const QString &entry : dir.entryList(QDir::Files))
        giveTo(dir.filePath(entry), dataDirectory);
}

void ServerTlsSetup::switchServerTo(const QString &folder, QTextStream &out)
{
    const QString cert = QDir(folder).filePath(QStringLiteral("server.crt"));
    const QString key = QDir(folder).filePath(QStringLiteral("server.key"));
    try {
        // Encryption is turned on last, when the paths of certificate and key are both set.
        m_server.alterSystem(QStringLiteral("ssl_cert_file"), cert);
        m_server.alterSystem(QStringLiteral("ssl_key_file"), key);
        m_server.alterSystem(QStringLiteral("ssl"), QStringLiteral("on"));
    } catch (const BackendError &error) {
        out << "Could not switch PostgreSQL to the certificate (" << error.message() << ").\n"
            << "  In " << m_server.setting(QStringLiteral("config_file")) << " set:\n"
            << "    ssl = on\n    ssl_cert_file = '" << cert << "'\n    ssl_key_file = '" << key << "'\n"
            << "  then reload PostgreSQL (systemctl reload postgresql).\n";
        return;
    }
    // The reload reaches this session a moment later.
    for (int attempt = 0; attempt < 50 && m_server.setting(QStringLiteral("ssl")) != u"on"; ++attempt)
        QThread::msleep(100);
    // Reached after at most 50 waits of 100 ms, about five seconds. If ssl is still off then, it
    // is reported as a warning and the setup goes on.
    if (m_server.setting(QStringLiteral("ssl")) != u"on")
        out << "Warning: PostgreSQL did not take the certificate; its log says why.\n";
    else
        out << "PostgreSQL now encrypts connections with the certificate for " << m_address << ".\n";
}

} // namespace vantora::admin
