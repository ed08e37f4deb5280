#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vantora {

// Asks the user for one existing file. The answer always comes later through `done`
// (std::nullopt when the user cancels), so callers never wait in a nested loop.
// Screens use instance(); tests put a ScriptedFileChooser in its place.
class FileChooser
{
public:
    using Done = std::function<void(const std::optional<QString> &path)>;

    virtual ~FileChooser() = default;

    virtual void chooseFile(QWidget *parent, bool picturesOnly, Done done) = 0;
    // Asks where to save a new file, offering `suggestedName`; `filter` is a name filter
    // such as "Spreadsheets (*.xlsx)", whose first suffix is added to a name without one.
    virtual void chooseSaveFile(QWidget *parent, const QString &suggestedName, const QString &filter, Done done) = 0;

    // The chooser in use: a file dialog unless setInstance() put another in place.
    static FileChooser &instance();
    // Does not take ownership; nullptr brings back the file dialog.
    static void setInstance(FileChooser *chooser);

    static QString picturesFilter();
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
    int saveCallCount() const { return m_saveCallCount; }
    QString lastSuggestedName() const { return m_lastSuggestedName; }
    QString lastFilter() const { return m_lastFilter; }
    bool lastPicturesOnly() const { return m_lastPicturesOnly; }
    QWidget *lastParent() const { return m_lastParent; }

private:
    QString m_nextFileName;
    void answer(QWidget *parent, Done done) const;

    int m_callCount = 0;
    int m_saveCallCount = 0;
    QString m_lastSuggestedName;
    QString m_lastFilter;
    bool m_lastPicturesOnly = false;
    QPointer<QWidget> m_lastParent;
};

} // namespace vantora
