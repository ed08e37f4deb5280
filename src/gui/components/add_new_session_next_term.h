#pragma once

#include "core/services/next_term_preview.h"
#include "toolkit/latest_answer.h"
#include "toolkit/progress_handle.h"

#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;

// The term panel's way to the next term: "Prepare the Next Term" while a term is
// current, which opens its preview, and the undo of the last rollover, offered while
// nothing it wrote has been changed; once something has, what changed and the backup
// to go back to instead. Follows changes made elsewhere.
class AddNewSessionNextTerm : public QWidget
{
    Q_OBJECT

public:
    explicit AddNewSessionNextTerm(QWidget *parent = nullptr);

    const NextTermOffer &offer() const { return m_offer; }

    // "Prepare the Next Term": the preview in place of the panel.
    void prepare();
    // "Undo the Rollover": asks first, then undoes.
    void confirmUndo();
    // "What Changed": why the rollover can no longer be undone, and the backup.
    void showChanges();

private:
    void read();
    void showOffer(const NextTermOffer &offer);
    void undo(QWidget *confirmation);
    void showUndone();

    NextTermOffer m_offer;
    CustomText *m_status;
    CustomButton *m_changes;
    CustomButton *m_undo;
    CustomButton *m_prepare;
    LatestAnswer m_reads;
    ProgressHandle m_progress;
    bool m_undoing = false;
};

} // namespace vantora
