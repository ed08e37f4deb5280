#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vantora {

// Asks the user for one existing file to open, or for where to save one. The answer
// always comes later through `done` (std::nullopt when the user cancels), so callers
// never wait in a nested loop. Screens use instance(); tests put a ScriptedFileChooser
// in its place:
//   FileChooser::instance().chooseSaveFile(this, QStringLiteral("Receipt 42.pdf"), FileChooser::pdfFilter(),
//       [self = QPointer(this)](const std::optional<QString> &path) { if (self && path) self->save(*path); });
class FileChooser
{
public:
    using Done = std::function<void(const std::optional<QString> &path)>;

    virtual ~FileChooser() = default;

    virtual void chooseFile(QWidget *parent, bool picturesOnly, Done done) = 0;
    // A file to write, offered under `suggestedName` in the last folder saved to (the
    // home folder at first), with `filter` ("PDF (*.pdf)"); the filter's first suffix is
    // added to a name typed without one. Replacing an existing file is confirmed by the
    // dialog itself.
    virtual void chooseSaveFile(QWidget *parent, const QString &suggestedName, const QString &filter, Done done) = 0;

    // The chooser in use: a file dialog unless setInstance() put another in place.
    static FileChooser &instance();
    // Does not take ownership; nullptr brings back the file dialog.
    static void setInstance(FileChooser *chooser);

    static QString picturesFilter();
    static QString pdfFilter();
};

// Answers with file names given in advance, as a user picking them would.
class ScriptedFileChooser : public FileChooser
{
public:
    // The answer to the calls from now on; an empty name answers as a cancelled dialog.
    void setNextFileName(const QString &fileName);

    void chooseFile(QWidget *parent, bool picturesOnly, Done done) override;
    void chooseSaveFile(QWidget *parent, const QString &suggestedName, const QString &filter, Done done) override;

    int callCount() const { return m_callCount; }
    bool lastPicturesOnly() const { return m_lastPicturesOnly; }
    QWidget *lastParent() const { return m_lastParent; }
    // What the last save asked for.
    int saveCallCount() const { return m_saveCallCount; }
    QString lastSuggestedName() const { return m_lastSuggestedName; }
    QString lastFilter() const { return m_lastFilter; }

private:
    void answer(QWidget *parent, Done done) const;

    QString m_nextFileName;
    int m_callCount = 0;
    bool m_lastPicturesOnly = false;
    QPointer<QWidget> m_lastParent;
    int m_saveCallCount = 0;
    QString m_lastSuggestedName;
    QString m_lastFilter;
};

} // namespace vantora
