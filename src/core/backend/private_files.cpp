/*
 * Creates the store's files and folders and narrows their POSIX modes. Existing entries are
 * changed through setMode(), which leaves links alone and only warns on failure, whereas a failed
 * creation throws. ensureFolder() is the base of ensureOwnFolder() and ensureFolderBelow();
 * restrictTree() brings an existing tree to the same modes. The refuse functions change nothing
 * and only throw.
 */
#include "core/backend/private_files.h"

#include "core/backend/backend_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora::private_files {

namespace {

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

// A mode that cannot be set (a folder owned by someone else) is no reason to refuse
// the store: it is reported and the work goes on.
void setMode(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // chmod() follows links, so a link is skipped here; otherwise its target, which may lie
    // anywhere, would change its mode.
    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    // Compares the special bits along with the rwx bits, and spares the call, and a possible
    // warning, when nothing would change.
    if ((info.st_mode & 07777) == mode)
        return;
    if (::chmod(native.constData(), mode) != 0)
        qWarning("Cannot restrict %s to its owner: %s", native.constData(), std::strerror(errno));
}

} // namespace

void ensureFolder(const QString &path)
{
    // The missing folders, outermost first: only those are created, and made private.
    QStringList missing;
    // Climbs until something exists: with /a present, the path /a/b/c gives /a/b and /a/b/c. The
    // root is its own parent, which ends the climb.
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString &folder : std::as_const(missing)) {
        // EEXIST is accepted because another process may have created the folder since the climb.
        if (::mkdir(QFile::encodeName(folder).constData(), FolderMode) != 0 && errno != EEXIST)
            throw BackendError(QStringLiteral("Cannot create the folder %1: %2")
                                   .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        setMode(folder, FolderMode); // the umask may have taken bits away; none are added
    }
    // A plain file of that name also counts as existing in the climb, so it is caught only here.
    if (!QFileInfo(path).isDir())
        throw BackendError(QStringLiteral("Cannot create the folder %1.").arg(path));
}

void ensureOwnFolder(const QString &path)
{
    ensureFolder(path);
    setMode(path, FolderMode);
}

void refuseSharedFolder(const QString &path, const QString &what)
{
    static const QStringList system{
        QStringLiteral("/bin"), QStringLiteral("/boot"), QStringLiteral("/dev"), QStringLiteral("/etc"),
        QStringLiteral("/home"), QStringLiteral("/lib"), QStringLiteral("/lib64"), QStringLiteral("/media"),
        QStringLiteral("/mnt"), QStringLiteral("/opt"), QStringLiteral("/proc"), QStringLiteral("/root"),
        QStringLiteral("/run"), QStringLiteral("/sbin"), QStringLiteral("/srv"), QStringLiteral("/sys"),
        QStringLiteral("/tmp"), QStringLiteral("/usr"), QStringLiteral("/var")};
    const QFileInfo info(path);
    // An existing folder is judged by where its links lead, a missing one by its cleaned text.
    // Only whole paths match below: /var is refused, /var/lib/vantora is not.
    const QString folder = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const bool shared = folder == QLatin1String("/") || folder == QDir::cleanPath(QDir::homePath())
        || system.contains(folder);
    if (shared)
        throw BackendError(QStringLiteral("The %1 is %2, which is not a folder of Vantora's own: its files would be"
                                          " mixed with everything else there. Choose a folder for Vantora alone in"
                                          " the deployment settings (for example ~/vantora).")
                               .arg(what, path));
}

void ensureFolderBelow(const QString &root, const QString &path)
{
    ensureOwnFolder(root);
    const QString relative = QDir(root).relativeFilePath(path);
    // The root itself is done already, and for a path outside it nothing more is created.
    if (relative.isEmpty() || relative == QLatin1String(".") || relative.startsWith(QLatin1String("..")))
        return;
    QString current = QDir(root).absolutePath();
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // For the root /s and the path /s/a/b this makes /s/a, then /s/a/b.
        current += QLatin1Char('/') + part;
        ensureFolder(current);
    }
}

void createFile(const QString &path)
{
    // O_EXCL makes the check and the creation one step: an existing file is neither opened nor
    // emptied, and a new one is closed to others from the start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          FileMode);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw BackendError(QStringLiteral("Cannot create %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

void restrictFile(const QString &path)
{
    // Only takes rights away: a file its owner made read-only stays read-only.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    // The mask can only clear bits: 0644 becomes 0600, and 0444 becomes 0400.
    setMode(path, mode_t(info.st_mode & FileMode));
}

void refuseReadOnlyFile(const QString &path)
{
    // By its mode, not by access(): the superuser may write to any file, and must not
    // either.
    struct stat info {};
    // stat() follows a link to the file behind it. A missing file passes.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !(info.st_mode & S_IWUSR))
        throw BackendError(QStringLiteral("The store %1 is read-only: its owner made it so, and Vantora does not"
                                          " write to it. To use it, make it writable (chmod u+w).")
                               .arg(path));
}

void restrictTree(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // The top folder goes first, which shuts others out while the walk is still under way.
    setMode(folder, FolderMode);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // isDir() would judge a link by its target.
        if (entry.isSymLink())
            continue;
        // Unlike restrictFile(), this sets the mode outright, so a file with 0400 ends with 0600.
        setMode(entry.filePath(), entry.isDir() ? FolderMode : FileMode);
    }
}

} // namespace vantora::private_files
