/*
 * Asks for the term of a student's report card and reports the choice by signal. The constructor
 * starts the request for the terms, and showTerms() fills the drop-down and enables the make
 * button when there is at least one. The dialog neither closes itself nor makes the card; whoever
 * opened it acts on cancelPressed and makePressed.
 */
#include "views/grades_view_report_card_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/print/report_card_document.h"
#include "core/services/firebase_connect.h"
#include "toolkit/drop_down.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"
#include "toolkit/when_finished.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

GradesViewReportCardDialog::GradesViewReportCardDialog(const QString &studentId, QWidget *parent)
    : QWidget(parent), m_state(new LoadStateView(this)), m_terms(new DropDown(this)),
      m_make(CustomButton::filled(tr("Make report card"), palette::darkBlue(), QSize(180, 44), QFont::Normal, this))
{
    setObjectName(QStringLiteral("reportCardDialog"));
    setAccessibleName(tr("Report card"));
    setFixedWidth(440);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    auto *title = new CustomText(tr("Report card"), this);
    title->setFontSize(20);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    column->addWidget(title);

    auto *label = new CustomText(tr("Term"), this);
    label->setColor(palette::darkBlue());
    column->addWidget(label);
    m_terms->setObjectName(QStringLiteral("reportCardTerm"));
    m_terms->setAccessibleName(tr("Term"));
    m_state->message()->setObjectName(QStringLiteral("reportCardTermsMessage"));
    m_state->setContent(m_terms);
    column->addWidget(m_state);

    auto *buttons = new QHBoxLayout;
    auto *cancel = CustomButton::outlined(tr("Cancel"), palette::darkBlue(), QSize(110, 44), QFont::Normal, this);
    cancel->setObjectName(QStringLiteral("reportCardCancel"));
    connect(cancel, &QAbstractButton::clicked, this, &GradesViewReportCardDialog::cancelPressed);
    m_make->setObjectName(QStringLiteral("makeReportCardButton"));
    // Stays disabled while the terms load, and for good if the request fails or brings none, since
    // only showTerms() enables it.
    m_make->setEnabled(false);
    connect(m_make, &QAbstractButton::clicked, this, [this] {
        // The row serves as index into m_sessions, which holds the terms in the order they were
        // added to the box. An empty box gives -1, which the range check turns away.
        const int row = m_terms->currentIndex();
        if (row >= 0 && row < m_sessions.size())
            Q_EMIT makePressed(m_sessions.at(row).id.value_or(QString()));
    });
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_make);
    column->addLayout(buttons);
    setFocusProxy(m_terms);

    whenFinished(
        FirebaseConnect().getReportCardTerms(studentId), this,
        [this](const QList<SessionModel> &terms) { showTerms(terms); },
        [this](const QString &message) { m_state->showError(message); });
}

// A term whose isCurrent is not set counts as not current and gets the dates alone.
QString GradesViewReportCardDialog::termLabel(const SessionModel &term)
{
    const QString dates = ReportCardDocument::termText(term);
    return term.isCurrent.value_or(false) ? tr("%1 (current term)").arg(dates) : dates;
}

// Keeps the terms for the make button to look up by row, so the box must be filled in the same
// order, without sorting or skipping. Items are added and not cleared first, which fits the single
// call from the constructor's request.
void GradesViewReportCardDialog::showTerms(const QList<SessionModel> &terms)
{
    m_sessions = terms;
    if (terms.isEmpty()) {
        m_state->showMessage(tr("No term is current and the student has no marks."));
        return;
    }
    for (const SessionModel &term : terms)
        m_terms->addItem(termLabel(term));
    // The first term received is chosen to begin with, whether or not it is the current one.
    m_terms->setCurrentIndex(0);
    m_make->setEnabled(true);
    m_state->showContent();
}

void GradesViewReportCardDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
