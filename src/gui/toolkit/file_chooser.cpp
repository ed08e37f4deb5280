/*
 * Answers requests for a file path through a callback, either from a QFileDialog or from a name
 * set beforehand. FileChooser::instance() hands out the chooser given to setInstance(), or else
 * one shared dialog chooser. The caller gets control back at once and `done` gets the path later,
 * from the event loop. The scripted chooser records what it was asked before it schedules its
 * answer.
 */
#include "toolkit/file_chooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

namespace vantora {
namespace {

// A window-modal QFileDialog opened with open(), deleted once it has answered.
class DialogFileChooser final : public FileChooser
{
public:
    void chooseFile(QWidget *parent, bool picturesOnly, Done done) override
    {
        auto *dialog = new QFileDialog(parent, QCoreApplication::translate("FileChooser", "Choose a file"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Without a name filter the dialog offers files of any type.
        if (picturesOnly)
            dialog->setNameFilter(picturesFilter());
        // An accepted dialog emits finished as well as fileSelected. The flag, shared by both
        // lambdas, keeps finished from reporting a cancel after a path was given; this counts on
        // fileSelected coming first.
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [done, answered](const QString &path) {
                             *answered = true;
                             done(path);
                         });
        QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
            if (!*answered) {
                *answered = true;
                done(std::nullopt);
            }
        });
        dialog->open();
    }

    void chooseSaveFile(QWidget *parent, const QString &suggestedName, const QString &filter, Done done) override
    {
        auto *dialog = new QFileDialog(parent, QCoreApplication::translate("FileChooser", "Save as"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // AnyFile accepts a name that does not exist yet, which ExistingFile would refuse.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(filter);
        // Finds the first "*.suffix" in the filter: "Spreadsheets (*.xlsx)" gives "xlsx". A filter
        // such as "All files (*)" does not match and leaves the default suffix unset.
        static const QRegularExpression suffix(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        if (const QRegularExpressionMatch first = suffix.match(filter); first.hasMatch())
            dialog->setDefaultSuffix(first.captured(1));
        dialog->selectFile(suggestedName);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString &path) {
            *answered = true;
            done(path);
        });
        QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
            if (!*answered) {
                *answered = true;
                done(std::nullopt);
            }
        });
        dialog->open();
    }
};

// Not owned: an installed chooser must stay alive until another one, or nullptr, takes its place,
// because instance() dereferences this pointer.
FileChooser *currentChooser = nullptr;

} // namespace

FileChooser &FileChooser::instance()
{
    if (currentChooser)
        return *currentChooser;
    // One object can serve all callers because it keeps no state: each call makes its own dialog
    // and its own flag.
    static DialogFileChooser dialogChooser;
    return dialogChooser;
}

void FileChooser::setInstance(FileChooser *chooser)
{
    currentChooser = chooser;
}

// Only the label is translated; the patterns are appended afterwards, so a translation cannot
// change which files match.
QString FileChooser::picturesFilter()
{
    return QCoreApplication::translate("FileChooser", "Pictures")
        + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}

void ScriptedFileChooser::setNextFileName(const QString &fileName)
{
    m_nextFileName = fileName;
}

void ScriptedFileChooser::chooseFile(QWidget *parent, bool picturesOnly, Done done)
{
    ++m_callCount;
    m_lastPicturesOnly = picturesOnly;
    m_lastParent = parent;
    answer(parent, std::move(done));
}

void ScriptedFileChooser::chooseSaveFile(QWidget *parent, const QString &suggestedName, const QString &filter,
                                         Done done)
{
    ++m_saveCallCount;
    m_lastSuggestedName = suggestedName;
    m_lastFilter = filter;
    m_lastParent = parent;
    answer(parent, std::move(done));
}

// The name is copied now, so a later setNextFileName() changes only later answers. The zero timer
// runs `done` after the chooser call has returned, which needs a running event loop. The parent is
// the timer's context, so `done` is dropped if the parent is destroyed first; without a parent the
// application object stands in.
void ScriptedFileChooser::answer(QWidget *parent, Done done) const
{
    std::optional<QString> answer;
    if (!m_nextFileName.isEmpty())
        answer = m_nextFileName;
    QObject *context = parent ? static_cast<QObject *>(parent) : QCoreApplication::instance();
    QTimer::singleShot(0, context, [done = std::move(done), answer] { done(answer); });
}

} // namespace vantora
