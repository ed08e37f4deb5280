/*
 * Takes a CSV file of students from reading through column mapping and a dry run to the import,
 * and offers to undo the last import. chooseFile hands the parsed table to fileRead, dryRun sends
 * what request() gathers and shows the answer in the table, and startImport asks before importNow
 * writes. A change of file, mapping or row choice passes through previewStale, which locks Import
 * until a new dry run has answered. m_progress doubles as the busy flag: while it is set,
 * chooseFile, dryRun, startImport and startUndo return at once. The undo runs beside this, from
 * readUndoOffer through startUndo to undoNow.
 */
#include "views/import_students_view.h"

#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "core/services/firebase_connect.h"
#include "core/services/import_report.h"
#include "core/services/sheet_files.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/drop_down.h"
#include "toolkit/error_alert.h"
#include "toolkit/file_chooser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/import_students_view_mapping.h"
#include "views/import_students_view_preview_model.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace vantora {

namespace {

// How often showProgress polls the counters; the work itself does not signal its progress to this
// view.
constexpr int kProgressMilliseconds = 100;

// The text serves as the accessible name too, so screen readers and the screen agree; the object
// name is the stable handle for finding the button.
CustomButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *made = CustomButton::outlined(text, palette::darkBlue(), {}, QFont::Bold, parent);
    made->setObjectName(name);
    made->setAccessibleName(text);
    return made;
}

// Starts empty and is filled later by the methods that report on the file, the progress, the
// counts and the undo.
CustomText *line(const QString &name, QWidget *parent)
{
    auto *text = new CustomText(QString(), parent);
    text->setObjectName(name);
    text->setWordWrap(true);
    text->setColor(palette::darkBlue());
    return text;
}

// Groups digits the English way whatever the system locale is, so 12500 reads "12,500" and fits
// the English sentences around it.
QString number(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}

} // namespace

ImportStudentsView::ImportStudentsView(QWidget *parent)
    : QWidget(parent)
    , m_fileText(line(QStringLiteral("importFileText"), this))
    , m_progressText(line(QStringLiteral("importProgressText"), this))
    , m_mapping(new ImportStudentsViewMapping(this))
    , m_loadMapping(button(QStringLiteral("Load a Mapping"), QStringLiteral("loadMappingButton"), this))
    , m_saveMapping(button(QStringLiteral("Save the Mapping"), QStringLiteral("saveMappingButton"), this))
    , m_dryRun(button(QStringLiteral("Dry Run"), QStringLiteral("dryRunButton"), this))
    , m_model(new ImportStudentsViewPreviewModel(this))
    , m_table(new QTableView(this))
    , m_familyChoice(new DropDown(this))
    , m_studentChoice(new DropDown(this))
    , m_counts(line(QStringLiteral("importCounts"), this))
    , m_import(button(QStringLiteral("Import"), QStringLiteral("importButton"), this))
    , m_undoText(line(QStringLiteral("undoImportText"), this))
    , m_undo(button(QStringLiteral("Undo the Last Import"), QStringLiteral("undoImportButton"), this))
{
    setObjectName(QStringLiteral("importStudentsView"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new AppBar(QStringLiteral("Import Students"), true, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 10);
    page->addLayout(body, 1);

    auto *fileRow = new QHBoxLayout;
    CustomButton *choose = button(QStringLiteral("Choose a CSV File"), QStringLiteral("chooseFileButton"), this);
    connect(choose, &QAbstractButton::clicked, this, &ImportStudentsView::chooseFile);
    fileRow->addWidget(choose);
    fileRow->addWidget(m_fileText, 1);
    body->addLayout(fileRow);
    body->addWidget(m_progressText);

    auto *mappingArea = new QScrollArea(this);
    mappingArea->setWidgetResizable(true);
    mappingArea->setWidget(m_mapping);
    mappingArea->setMaximumHeight(220);
    body->addWidget(mappingArea);
    auto *mappingRow = new QHBoxLayout;
    mappingRow->addWidget(m_loadMapping);
    mappingRow->addWidget(m_saveMapping);
    mappingRow->addStretch(1);
    mappingRow->addWidget(m_dryRun);
    body->addLayout(mappingRow);
    connect(m_loadMapping, &QAbstractButton::clicked, this, &ImportStudentsView::loadMapping);
    connect(m_saveMapping, &QAbstractButton::clicked, this, &ImportStudentsView::saveMapping);
    connect(m_dryRun, &QAbstractButton::clicked, this, &ImportStudentsView::dryRun);
    // The mapping signals only a choice made by hand. Code that calls setMapping has to call
    // previewStale itself, as fileRead and loadMapping do.
    connect(m_mapping, &ImportStudentsViewMapping::changed, this, &ImportStudentsView::previewStale);

    m_table->setObjectName(QStringLiteral("importPreviewTable"));
    m_table->setAccessibleName(QStringLiteral("Rows of the file"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(m_table, 1);
    // Must come after setModel, because setting a model gives the table a new selection model and
    // a connection to the earlier one would be lost.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ImportStudentsView::showRowChoices);

    auto *choices = new QHBoxLayout;
    m_familyChoice->setObjectName(QStringLiteral("familyChoice"));
    m_familyChoice->setAccessibleName(QStringLiteral("Family of the chosen row"));
    m_studentChoice->setObjectName(QStringLiteral("studentChoice"));
    m_studentChoice->setAccessibleName(QStringLiteral("Student of the chosen row"));
    // activated fires for the user's choice and not for setCurrentIndex, so showRowChoices can
    // refill both drop-downs without starting a dry run.
    connect(m_familyChoice, &QComboBox::activated, this, &ImportStudentsView::chooseFamily);
    connect(m_studentChoice, &QComboBox::activated, this, &ImportStudentsView::chooseStudent);
    choices->addWidget(m_familyChoice, 1);
    choices->addWidget(m_studentChoice, 1);
    body->addLayout(choices);
    body->addWidget(m_counts);
    auto *importRow = new QHBoxLayout;
    importRow->addWidget(m_undoText, 1);
    importRow->addWidget(m_undo);
    importRow->addWidget(m_import);
    body->addLayout(importRow);
    connect(m_import, &QAbstractButton::clicked, this, &ImportStudentsView::startImport);
    connect(m_undo, &QAbstractButton::clicked, this, &ImportStudentsView::startUndo);

    m_progressTimer.setInterval(kProgressMilliseconds);
    connect(&m_progressTimer, &QTimer::timeout, this, &ImportStudentsView::showProgress);
    m_fileText->setText(QStringLiteral("No file chosen yet."));
    // With no file read yet this disables Import, Dry Run and both mapping buttons; the next call
    // fills the drop-downs with their "nothing likely" entries.
    previewStale();
    showRowChoices();
    readUndoOffer();
}

void ImportStudentsView::chooseFile()
{
    if (isWorking())
        return;
    // The callback gets no path when the choice was cancelled, and then the file read earlier
    // stays in place.
    FileChooser::instance().chooseFile(this, false, [this](const std::optional<QString> &path) {
        if (!path)
            return;
        // Has to run before readCsv, which is handed the m_progress created here. Percent is used
        // because reading counts characters, and the number of rows is not known yet.
        startProgress(QStringLiteral("Reading the file"), true);
        // The path is copied into the inner callback, since the reference given to the outer one
        // need not live until the file has been read.
        whenFinished(
            SheetFiles::readCsv(*path, m_progress), this, [this, path = *path](const CsvTable &table) {
                stopProgress();
                fileRead(path, table);
            },
            [this](const QString &message) { fail(message); });
    });
}

// Replaces the whole state that belongs to a file: path, table, row choices and mapping. The
// preview rows of the earlier file stay in the table until the next dry run, but Import is locked.
void ImportStudentsView::fileRead(const QString &path, const CsvTable &table)
{
    m_path = path;
    m_file = table;
    // Both sets hold row numbers, which would point at other people in the new file.
    m_sameFamily.clear();
    m_keepDuplicates.clear();
    // The first record is the header and is not counted: 251 records give 250 rows. An empty file
    // would give -1, which qMax raises to 0.
    m_fileText->setText(QStringLiteral("Read %1 as %2, separated by %3: %4 rows.")
                            .arg(QFileInfo(path).fileName(), table.encoding, table.separatorName(),
                                 number(qMax<qsizetype>(0, table.records.size() - 1))));
    // value(0) yields an empty header for a file without records, where at(0) would fail.
    m_mapping->setMapping(ImportMapping::guessed(table.records.value(0)));
    previewStale();
}

// Both the dry run and the import build their request here, so the import acts on the same table,
// mapping and choices that the preview showed, provided previewStale has locked Import after each
// change.
ImportRequest ImportStudentsView::request() const
{
    ImportRequest request;
    request.table = m_file;
    request.mapping = m_mapping->mapping();
    request.fileName = QFileInfo(m_path).fileName();
    request.sameFamilyRows = m_sameFamily;
    request.keepDuplicateRows = m_keepDuplicates;
    return request;
}

// Checks the rows with the current mapping and choices. It does nothing while other work runs or
// before a file with records has been read.
void ImportStudentsView::dryRun()
{
    if (isWorking() || m_file.records.isEmpty())
        return;
    startProgress(QStringLiteral("Checking the rows"));
    whenFinished(
        FirebaseConnect().previewImport(request(), m_progress), this, m_reads.next(),
        [this](const ImportPreview &preview) {
            // Ends the busy state first, so that staff can import or change a choice as soon as
            // the preview appears.
            stopProgress();
            showPreview(preview);
        },
        [this](const QString &message) { fail(message); });
}

// Puts the answer on screen and unlocks Import if at least one student would be created; a preview
// of nothing but errors leaves it locked.
void ImportStudentsView::showPreview(const ImportPreview &preview)
{
    // Read before setPreview, because the model reset clears the table's current index.
    const int current = selectedRow();
    m_model->setPreview(preview);
    m_previewCurrent = true;
    m_import->setEnabled(preview.studentsToCreate > 0);
    m_counts->setText(QStringLiteral("Dry run, nothing written yet: %1 families and %2 students to create, %3 rows "
                                     "with errors, %4 left out as likely already stored, %5 likely stored families.")
                          .arg(preview.familiesToCreate)
                          .arg(preview.studentsToCreate)
                          .arg(preview.rowsWithErrors)
                          .arg(preview.rowsLeftOut)
                          .arg(preview.likelyDuplicateFamilies));
    // Brings back the row staff were on, so changing a choice does not lose their place. The upper
    // bound matters when the new preview has fewer rows.
    if (current >= 0 && current < m_model->rowCount())
        m_table->selectRow(current);
    // The reset clears the current row without a currentRowChanged signal, so the drop-downs are
    // refreshed here even if no row was selected again.
    showRowChoices();
}

// Marks the preview as no longer matching the input. It leaves the rows visible, but startImport
// refuses to run until showPreview sets the flag again. The other buttons depend only on whether
// the file has records.
void ImportStudentsView::previewStale()
{
    m_previewCurrent = false;
    m_import->setEnabled(false);
    m_dryRun->setEnabled(!m_file.records.isEmpty());
    m_saveMapping->setEnabled(!m_file.records.isEmpty());
    m_loadMapping->setEnabled(!m_file.records.isEmpty());
    if (!m_file.records.isEmpty())
        m_counts->setText(QStringLiteral("Run the dry run to see what the import will do."));
}

// Gives the table position of the current row, or -1 if there is none. This is not the row number
// of the file, which is in the outcome.
int ImportStudentsView::selectedRow() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Refills both drop-downs for the current row. A choice is offered only if the dry run found a
// likely stored family or student; otherwise the drop-down holds one explaining entry and is
// disabled.
void ImportStudentsView::showRowChoices()
{
    const int row = selectedRow();
    // The pointer leads into the model's preview and is valid only until the next setPreview, so
    // it is not kept beyond this call.
    const ImportRowOutcome *outcome = row >= 0 && row < m_model->rowCount() ? &m_model->outcomeAt(row) : nullptr;
    m_familyChoice->clear();
    m_studentChoice->clear();
    const bool family = outcome && !outcome->likelyParentId.isEmpty();
    if (family) {
        m_familyChoice->addItem(QStringLiteral("New family"));
        m_familyChoice->addItem(QStringLiteral("Same family: %1").arg(outcome->likelyParent));
        // Entry 1 must stay "same family", as chooseFamily reads it by position. The set is keyed
        // by the family's row: if row 7 belongs to the family of row 5, both look up 5 and show
        // the same choice.
        m_familyChoice->setCurrentIndex(m_sameFamily.contains(outcome->familyRow) ? 1 : 0);
    } else {
        m_familyChoice->addItem(QStringLiteral("No likely stored family in this row"));
    }
    m_familyChoice->setEnabled(family);
    const bool student = outcome && !outcome->likelyStudent.isEmpty();
    if (student) {
        m_studentChoice->addItem(QStringLiteral("Leave the student out"));
        m_studentChoice->addItem(QStringLiteral("Import the student anyway"));
        // Leaving the student out is the default; only rows in m_keepDuplicates show entry 1. The
        // key is the file's row number, not the table position.
        m_studentChoice->setCurrentIndex(m_keepDuplicates.contains(outcome->row.row) ? 1 : 0);
    } else {
        m_studentChoice->addItem(QStringLiteral("No likely stored student in this row"));
    }
    m_studentChoice->setEnabled(student);
}

// Stores the choice and checks the file again, since it can change the outcome of other rows and
// the counts.
void ImportStudentsView::chooseFamily(int entry)
{
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The choice is the family's: every row of it goes the same way.
    const int familyRow = m_model->outcomeAt(row).familyRow;
    if (entry == 1)
        m_sameFamily.insert(familyRow);
    else
        m_sameFamily.remove(familyRow);
    // Locks Import before the new dry run starts, so the old preview cannot be imported while the
    // answer is on its way.
    previewStale();
    dryRun();
}

// Works like chooseFamily, but the choice holds for this one row, so the row's own number is
// stored.
void ImportStudentsView::chooseStudent(int entry)
{
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (entry == 1)
        m_keepDuplicates.insert(m_model->outcomeAt(row).row.row);
    else
        m_keepDuplicates.remove(m_model->outcomeAt(row).row.row);
    previewStale();
    dryRun();
}

// Asks before anything is written. Besides the disabled button, the flag is tested here because
// this method is public and can be called without the button.
void ImportStudentsView::startImport()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !m_previewCurrent || isWorking())
        return;
    const ImportPreview &preview = m_model->preview();
    auto *yes = CustomButton::outlined(QStringLiteral("Import"), palette::darkBlue(), QSize(120, 50));
    yes->setObjectName(QStringLiteral("confirmImportButton"));
    auto *no = CustomButton::outlined(QStringLiteral("Cancel"), Qt::black, QSize(120, 50));
    no->setObjectName(QStringLiteral("cancelImportButton"));
    // The rows not imported are the sum of two counts: 3 rows with errors and 2 left out are
    // announced as 5.
    const QString text = QStringLiteral("Create %1 families with their sign-in accounts and %2 students from %3? "
                                        "The %4 rows not imported will be listed in %5.")
                             .arg(preview.familiesToCreate)
                             .arg(preview.studentsToCreate)
                             .arg(QFileInfo(m_path).fileName())
                             .arg(preview.rowsWithErrors + preview.rowsLeftOut)
                             .arg(ImportReport::besideFile(m_path));
    ConfirmationDialog *dialog =
        ConfirmationDialog::show(*navigator, QStringLiteral("Import Students"), text, {yes, no}, true, yes);
    // Removes the confirmation first, so that the progress dialog pushed by importNow does not lie
    // on top of it.
    connect(yes, &QAbstractButton::clicked, this, [this, navigator, dialog] {
        navigator->removeRoute(dialog);
        importNow();
    });
    connect(no, &QAbstractButton::clicked, this, [navigator, dialog] { navigator->removeRoute(dialog); });
}

// Writes the rows, with a dialog over the view and the row count running in the progress line.
// Both ways out close the dialog and end the busy state.
void ImportStudentsView::importNow()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_dialog = navigator->pushProgressDialog();
    startProgress(QStringLiteral("Importing"));
    whenFinished(
        FirebaseConnect().importStudents(request(), ImportReport::besideFile(m_path), m_progress), this,
        [this](const ImportOutcome &outcome) {
            m_dialog.close();
            QString text = QStringLiteral("Imported %1 students and %2 families with %3 sign-in accounts.")
                               .arg(outcome.studentsCreated)
                               .arg(outcome.parentsCreated)
                               .arg(outcome.accountsCreated);
            if (!outcome.reportPath.isEmpty())
                text += QStringLiteral(" The rows not imported are listed in %1.").arg(outcome.reportPath);
            // stopProgress replaces the progress line, so the result is passed to it rather than
            // set beforehand.
            stopProgress(text);
            // Locks Import again after a success, so a second click cannot write the same rows
            // without a new dry run.
            previewStale();
            // The import just made changes what can be undone, so the offer is read anew.
            readUndoOffer();
        },
        [this](const QString &message) {
            m_dialog.close();
            fail(message);
        });
}

// Keeps the button disabled until an answer allows the undo. A failure is written into the undo
// line instead of an alert, as this also runs when the view opens.
void ImportStudentsView::readUndoOffer()
{
    m_undo->setEnabled(false);
    whenFinished(
        FirebaseConnect().getImportUndoOffer(), this, [this](const ImportUndoOffer &offer) { showUndoOffer(offer); },
        [this](const QString &message) { m_undoText->setText(QStringLiteral("Error: ") + message); });
}

// Tells three cases apart: no import on record, an import that changes made since then hold back,
// and one that can be undone. Only the last sets m_undoId and enables the button.
void ImportStudentsView::showUndoOffer(const ImportUndoOffer &offer)
{
    m_undoId.clear();
    if (!offer.record) {
        m_undoText->setText(QStringLiteral("No import to undo."));
        return;
    }
    const ImportRecord &record = *offer.record;
    const QString which = QStringLiteral("The import of %1 on %2 by %3 (%4 students, %5 families)")
                              .arg(record.fileName, record.at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                   record.by)
                              .arg(record.studentsCreated())
                              .arg(record.parentsCreated());
    // The changes are the reasons against the undo; they are joined with spaces behind the name of
    // the import.
    if (!offer.changes.isEmpty()) {
        m_undoText->setText(which + QStringLiteral(" cannot be undone: ") + offer.changes.join(u' '));
        return;
    }
    m_undoId = record.id;
    m_undoText->setText(which + QStringLiteral(" can be undone."));
    m_undo->setEnabled(true);
}

void ImportStudentsView::startUndo()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || m_undoId.isEmpty() || isWorking())
        return;
    auto *yes = CustomButton::outlined(QStringLiteral("Undo"), palette::errorRed(), QSize(120, 50));
    yes->setObjectName(QStringLiteral("confirmUndoButton"));
    auto *no = CustomButton::outlined(QStringLiteral("Cancel"), Qt::black, QSize(120, 50));
    no->setObjectName(QStringLiteral("cancelUndoButton"));
    // Reuses the undo line, which at this point ends in "can be undone.", so the question names
    // the file, date and counts of the import it removes.
    ConfirmationDialog *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Undo the Last Import"),
        m_undoText->text() + QStringLiteral(" Its students, families and their sign-in accounts will be removed."),
        {yes, no}, true, yes);
    connect(yes, &QAbstractButton::clicked, this, [this, navigator, dialog] {
        navigator->removeRoute(dialog);
        undoNow();
    });
    connect(no, &QAbstractButton::clicked, this, [navigator, dialog] { navigator->removeRoute(dialog); });
}

// Shows a dialog but does not call startProgress, so there is no running count and isWorking stays
// false meanwhile.
void ImportStudentsView::undoNow()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_dialog = navigator->pushProgressDialog();
    whenFinished(
        FirebaseConnect().undoImport(m_undoId), this,
        [this] {
            m_dialog.close();
            m_progressText->setText(QStringLiteral("The import was undone."));
            previewStale();
            readUndoOffer();
        },
        [this](const QString &message) {
            m_dialog.closeWithError(message);
            // After a failure the offer is read again too, so the line and the button follow what
            // is stored now.
            readUndoOffer();
        });
}

void ImportStudentsView::loadMapping()
{
    FileChooser::instance().chooseFile(this, false, [this](const std::optional<QString> &path) {
        if (!path)
            return;
        whenFinished(
            SheetFiles::readSmallFile(*path), this,
            [this](const QByteArray &saved) {
                try {
                    // applied() can throw for a saved mapping it does not accept. It runs before
                    // setMapping, so the mapping on screen is then unchanged, and the return
                    // leaves the preview valid. The exception is caught here because it must not
                    // pass through Qt's event loop.
                    m_mapping->setMapping(ImportMapping::applied(m_file.records.value(0), saved));
                } catch (const std::exception &error) {
                    fail(QString::fromUtf8(error.what()));
                    return;
                }
                // setMapping does not emit changed(), so the preview has to be marked stale by
                // hand.
                previewStale();
            },
            [this](const QString &message) { fail(message); });
    });
}

void ImportStudentsView::saveMapping()
{
    FileChooser::instance().chooseSaveFile(
        this, QStringLiteral("mapping.json"), QStringLiteral("Mappings (*.json)"),
        [this](const std::optional<QString> &path) {
            if (!path)
                return;
            // The mapping is turned into JSON once the path is chosen, and thus holds the choices
            // of that moment.
            whenFinished(
                SheetFiles::writeSmallFile(*path, m_mapping->mapping().toJson()), this,
                [this, path = *path] { m_progressText->setText(QStringLiteral("The mapping was saved in %1.").arg(path)); },
                [this](const QString &message) { fail(message); });
        });
}

// Makes a fresh counter object for each job, so counts of an earlier one cannot show up. Call it
// before handing m_progress to the work.
void ImportStudentsView::startProgress(const QString &what, bool percent)
{
    m_progress = std::make_shared<WorkProgress>();
    m_progressWhat = what;
    m_progressInPercent = percent;
    m_progressText->setText(what + QStringLiteral("…"));
    m_progressTimer.start();
}

// Dropping the pointer ends the busy state. Without a text the progress line is cleared.
void ImportStudentsView::stopProgress(const QString &text)
{
    m_progressTimer.stop();
    m_progress.reset();
    m_progressText->setText(text);
}

void ImportStudentsView::showProgress()
{
    if (!m_progress)
        return;
    // Relaxed loads are enough, as the two numbers are only displayed and no other data depends on
    // them.
    const long long total = m_progress->total.load(std::memory_order_relaxed);
    const long long done = m_progress->done.load(std::memory_order_relaxed);
    // Until the total is known the plain "…" text stays, and the division below cannot be by zero.
    if (total <= 0)
        return;
    // Multiplies before dividing to keep whole percents: 512 of 2048 gives 51200 / 2048 = 25,
    // while 512 / 2048 alone would be 0.
    if (m_progressInPercent)
        m_progressText->setText(QStringLiteral("%1: %2%…").arg(m_progressWhat).arg(done * 100 / total));
    else
        m_progressText->setText(QStringLiteral("%1: %2 of %3 rows…").arg(m_progressWhat, number(done), number(total)));
}

// The shared way out for failed work: it ends the busy state before the alert, so staff can try
// again afterwards.
void ImportStudentsView::fail(const QString &message)
{
    stopProgress();
    showErrorAlert(this, message);
}

} // namespace vantora
