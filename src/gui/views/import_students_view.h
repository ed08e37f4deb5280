#pragma once

#include "core/services/firebase_connect.h"
#include "core/sheets/work_progress.h"
#include "toolkit/latest_answer.h"
#include "toolkit/progress_handle.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QTableView;

namespace vantora {

class CustomButton;
class CustomText;
class DropDown;
class ImportStudentsViewMapping;
class ImportStudentsViewPreviewModel;

// "Import Students": a CSV file of students and their families. The file is read and
// checked off the window's thread, with how far it is; staff confirm or change what
// each column holds (a mapping can be saved and loaded again), then a dry run shows
// every row with what importing it does, its errors and likely duplicates, for which
// staff choose "same family" or "new family". "Import" writes every valid row at once
// and lists the others in a report beside the file; "Undo the Last Import" removes
// exactly what it created while none of it changed.
class ImportStudentsView : public QWidget
{
    Q_OBJECT

public:
    explicit ImportStudentsView(QWidget *parent = nullptr);

    ImportStudentsViewMapping *mapping() const { return m_mapping; }
    ImportStudentsViewPreviewModel *previewModel() const { return m_model; }
    QTableView *previewTable() const { return m_table; }
    CustomText *fileText() const { return m_fileText; }
    CustomText *countsText() const { return m_counts; }
    CustomText *undoText() const { return m_undoText; }
    DropDown *familyChoice() const { return m_familyChoice; }
    DropDown *studentChoice() const { return m_studentChoice; }
    bool isWorking() const { return m_progress != nullptr; }

    void chooseFile();
    void dryRun();
    void startImport();
    void startUndo();
    void loadMapping();
    void saveMapping();

private:
    void fileRead(const QString &path, const CsvTable &table);
    void showPreview(const ImportPreview &preview);
    void previewStale();
    void showRowChoices();
    void chooseFamily(int entry);
    void chooseStudent(int entry);
    void importNow();
    void readUndoOffer();
    void showUndoOffer(const ImportUndoOffer &offer);
    void undoNow();
    ImportRequest request() const;
    // `percent` for work counted in characters, else as a count of rows.
    void startProgress(const QString &what, bool percent = false);
    void stopProgress(const QString &text = {});
    void showProgress();
    void fail(const QString &message);
    int selectedRow() const;

    QString m_path;
    CsvTable m_file;
    QSet<int> m_sameFamily;
    QSet<int> m_keepDuplicates;
    bool m_previewCurrent = false;
    QString m_undoId;
    std::shared_ptr<WorkProgress> m_progress;
    QString m_progressWhat;
    bool m_progressInPercent = false;
    QTimer m_progressTimer;
    ProgressHandle m_dialog;
    LatestAnswer m_reads;

    CustomText *m_fileText;
    CustomText *m_progressText;
    ImportStudentsViewMapping *m_mapping;
    CustomButton *m_loadMapping;
    CustomButton *m_saveMapping;
    CustomButton *m_dryRun;
    ImportStudentsViewPreviewModel *m_model;
    QTableView *m_table;
    DropDown *m_familyChoice;
    DropDown *m_studentChoice;
    CustomText *m_counts;
    CustomButton *m_import;
    CustomText *m_undoText;
    CustomButton *m_undo;
};

} // namespace vantora
