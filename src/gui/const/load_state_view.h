#pragma once

#include "const/custom_text.h"
#include "toolkit/circular_progress_indicator.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace vantora {

// The loading, error, empty and content states of a read, in one place: a centred
// progress indicator while reading, a centred message ("Error", "Error: " and the
// failure's text, or the screen's own text such as "No Grades"), or the content.
//   m_state = new LoadStateView(this);
//   m_state->setContent(list);
//   m_state->message()->setObjectName(QStringLiteral("gradesMessage"));
//   m_state->showLoading();
//   whenFinished(FirebaseConnect().getStudentGrades(m_student), this, m_reads.next(),
//                [this](const QList<GradeModel> &grades) {
//                    if (grades.isEmpty()) m_state->showMessage(QStringLiteral("No Grades"));
//                    else { fill(grades); m_state->showContent(); } },
//                [this](const QString &) { m_state->showError(); });
// The indicator is named "progressIndicator"; the message is dark blue, 18 points,
// wrapped when long. Screens rename and restyle both through indicator() and message().
class LoadStateView : public QWidget
{
    Q_OBJECT

public:
    enum class State { Loading, Message, Content };
    Q_ENUM(State)

    explicit LoadStateView(QWidget *parent = nullptr);

    // Takes the widget shown in the content state, in place of an earlier one.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // A widget shown under the message only when the screen's own text is shown, not
    // on errors (the "Add a New Group" button under "No Groups").
    void setMessageAction(QWidget *action);

    void showLoading();
    void showContent();
    // "Error", or the text given to setErrorText().
    void showError();
    // "Error: " followed by the failure's text.
    void showError(const QString &failure);
    // The screen's own text: "No Parents", "Nothing to show"...
    void showMessage(const QString &text);

    // What showError() says instead of "Error" ("Nothing to show").
    void setErrorText(const QString &text);
    // The colour of "Error" and "Error: ..." and that of the screen's own texts
    // (both dark blue unless set).
    void setErrorColor(const QColor &color);
    void setMessageColor(const QColor &color);

    State state() const { return m_state; }
    CircularProgressIndicator *indicator() const { return m_indicator; }
    CustomText *message() const { return m_message; }

private:
    void showText(const QString &text, const QColor &color, bool withAction);

    QStackedLayout *m_pages;
    QWidget *m_loadingPage;
    CircularProgressIndicator *m_indicator;
    QWidget *m_messagePage;
    QVBoxLayout *m_messageLayout;
    CustomText *m_message;
    QWidget *m_action = nullptr;
    QWidget *m_content = nullptr;
    QString m_errorText;
    QColor m_errorColor;
    QColor m_messageColor;
    State m_state = State::Loading;
};

} // namespace vantora
