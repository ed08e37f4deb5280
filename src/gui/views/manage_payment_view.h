#pragma once

#include "core/model/payment_model.h"
#include "toolkit/card_list_view.h"

#include <QTimer>
#include <QWidget>

namespace vantora {

class CustomText;
class LoadStateView;
class ManagePaymentModel;

// Every payment ever recorded, in the order read, one card each with the student's
// first name, the date and the amount. It only reads. The payments come a page at a
// time, the first one small so that the window fills at once; the students' names are
// read in batches for the rows on screen and kept while the view lives. A change to the
// payments, here or elsewhere, reads again the payments changed, or the whole list when
// the store cannot name them; a change to the students reads again the names on screen.
class ManagePayment : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FirstPageSize = 100;
    static constexpr int PageSize = 2000;
    // A list read again is shown only once whole: large pages make fewer round trips.
    static constexpr int RereadPageSize = 50000;
    static constexpr int NameBatchLimit = 100;

    explicit ManagePayment(QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    CardListView *list() const { return m_list; }
    ManagePaymentModel *model() const { return m_model; }
    // True once every payment has been read (or a read failed).
    bool isComplete() const { return m_complete; }
    // True once the rows on screen show their cards, or the view shows its message.
    bool screenShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads every payment again, after a change, showing the new list once it is whole.
    void reread();
    // Reads again the payments changed and puts each in its place; one such read at a
    // time, and none while the list is read.
    void patch(const QStringList &ids);
    void patchDone();
    void rereadDone();
    // A read (first or again) is over, read whole or failed.
    void readDone();
    void readPage(const QString &afterId, int limit);
    void pageRead(const QList<PaymentModel> &page, int limit, bool first);
    void pageFailed(const QString &message, bool first);
    void readNames();
    // The rows on screen, and as many again above and below when `around`.
    QPair<int, int> rowsOnScreen(bool around) const;

    LoadStateView *m_state;
    CardListView *m_list;
    ManagePaymentModel *m_model;
    CustomText *m_pageFailure;
    QTimer m_names;
    bool m_readingNames = false;
    bool m_complete = false;
    bool m_rereading = false;
    bool m_rereadWhenDone = false;
    bool m_patching = false;
    QStringList m_patchWhenDone;
};

} // namespace vantora
