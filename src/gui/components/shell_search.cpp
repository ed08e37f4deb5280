/*
 * Searches whenever the field's text changes and shows the answer in a popup that is a child of
 * the host, from which a result opens as a page on the navigator. search() starts a read whose
 * callbacks fill the popup and then call showPopup(), which decides whether it may appear: an
 * answer must have come, m_quiet must be off, and the keyboard must be in the field or the popup.
 * Focus changes hide the popup or ask showPopup() again, and the event filter handles the field's
 * keys and the host's resizing.
 */
#include "components/shell_search.h"

#include "components/search_results_model.h"
#include "components/search_results_popup.h"
#include "components/side_bar_shell.h"
#include "const/custom_text_form_field.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/student_information_screen.h"
#include "toolkit/change_follower.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/side_bar_controller.h"
#include "toolkit/when_finished.h"
#include "views/edit_parent.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QShortcut>

namespace vantora {

namespace {
// The parent's page is the second of a student's pages.
constexpr int ParentPage = 1;
} // namespace

ShellSearch::ShellSearch(QWidget *host, QWidget *parent)
    : QWidget(parent), m_host(host), m_field(new CustomTextFormField(QString(), this)),
      m_popup(new SearchResultsPopup(host))
{
    setObjectName(QStringLiteral("shellSearch"));
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setHintText(QStringLiteral("Search (Ctrl+K)"));
    m_field->setAccessibleLabel(QStringLiteral("Search"));
    m_field->setPrefixIcon(QStringLiteral("search"));
    m_field->setMaxLines(1);
    m_field->setMaxLength(200);
    m_field->setFontSize(12);
    m_field->setRadius(22);
    m_field->setFieldHeight(44);
    m_field->setFieldWidth(340);
    m_field->setBackgroundColor(Qt::white);
    m_field->setBorderColor(Qt::white);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    m_field->editor()->installEventFilter(this);
    connect(m_field, &CustomTextFormField::textChanged, this, &ShellSearch::search);

    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_F)}) {
        auto *shortcut = new QShortcut(keys, host);
        // The shortcuts work only while the host or a widget inside it has the focus.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &ShellSearch::focusField);
    }
    connect(new ListRowPresser(m_popup->list()), &ListRowPresser::pressed, this,
            [this](const QModelIndex &index) { open(index.row()); });
    connect(m_popup, &SearchResultsPopup::leaveList, this, [this] { m_field->editor()->setFocus(Qt::OtherFocusReason); });
    // Another program's or machine's write shows in the open results too.
    new ChangeFollower(this,
                       {StudentModel::collection(), ParentModel::collection(), TeacherModel::collection(),
                        GroupModel::collection(), SessionModel::collection()},
                       [this] {
                           // With an empty field there are no results to bring up to date.
                           if (!m_field->text().trimmed().isEmpty())
                               search();
                       });
    host->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // No new focus widget means the application lost the keyboard, which hides the popup too.
        // Focus moving into the popup matches neither branch, so the list stays open when Down
        // enters it.
        if (!now || (now != m_field->editor() && !m_popup->isAncestorOf(now)))
            m_popup->hide();
        else if (now == m_field->editor())
            showPopup();
    });
}

void ShellSearch::focusField()
{
    QWidget *focused = QApplication::focusWidget();
    // Only a widget outside the search is remembered, so pressing the shortcut again while in the
    // field does not replace the place leave() returns to.
    if (focused && focused != m_field->editor() && !m_popup->isAncestorOf(focused))
        m_cameFrom = focused;
    m_field->editor()->setFocus(Qt::ShortcutFocusReason);
}

void ShellSearch::search()
{
    // A new search ends the quiet state that open() set.
    m_quiet = false;
    const QString text = m_field->text();
    if (text.trimmed().isEmpty()) {
        // Moves on to a new turn without a read, so an answer still under way is no longer the
        // latest and does not bring the popup back for an emptied field.
        m_reads.next();
        m_hasAnswer = false;
        m_popup->hide();
        return;
    }
    // What was shown stays until the new answer replaces it.
    whenFinished(
        FirebaseConnect().search(text, PerKind), this, m_reads.next(),
        [this](const SearchResults &results) {
            m_hasAnswer = true;
            m_popup->showResults(results);
            showPopup();
        },
        [this](const QString &message) {
            // A failure counts as an answer, otherwise showPopup() would keep its message hidden.
            m_hasAnswer = true;
            m_popup->showFailure(message);
            showPopup();
        });
}

void ShellSearch::showPopup()
{
    if (!m_hasAnswer || m_quiet || m_field->text().trimmed().isEmpty())
        return;
    // An answer can arrive after the keyboard has moved elsewhere; the popup then waits until the
    // field gets the focus again, when the focusChanged handler calls this method.
    if (QApplication::focusWidget() != m_field->editor() && !m_popup->isAncestorOf(QApplication::focusWidget()))
        return;
    // Placed anew at each showing, since its height depends on the number of rows.
    m_popup->placeUnder(m_field);
    m_popup->show();
}

void ShellSearch::leave()
{
    m_field->setText(QString());
    m_popup->hide();
    // m_cameFrom becomes null if its widget was destroyed meanwhile, and a widget that is no
    // longer visible is passed over; in both cases the field just gives up the focus.
    if (m_cameFrom && m_cameFrom->isVisible())
        m_cameFrom->setFocus(Qt::OtherFocusReason);
    else
        m_field->editor()->clearFocus();
}

void ShellSearch::open(int row)
{
    if (row < 0 || row >= m_popup->model()->rowCount())
        return;
    // Held as a copy, so a refresh that resets the model while the page opens cannot change it.
    const SearchResult result = m_popup->model()->resultAt(row);
    m_popup->hide();
    // Back on the shell, the keyboard returns to the field without the list over the page.
    m_quiet = true;
    openResult(result);
}

void ShellSearch::openResult(const SearchResult &result)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    switch (result.kind) {
    case SearchResult::Kind::Student:
        navigator->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(result.student));
        return;
    case SearchResult::Kind::Family:
        // A family with a child opens on that child's pages, switched to the parent's entry once
        // the screen is pushed.
        if (result.student.id) {
            auto *screen = new StudentInformationScreen(result.student);
            navigator->push(screen);
            screen->shell()->controller()->selectIndex(ParentPage);
        } else {
            navigator->push(new EditParent(result.parent)); // a family with no child yet
        }
        return;
    case SearchResult::Kind::Teacher:
        navigator->pushNamed(routes::editTeacher(), QVariant::fromValue(result.teacher));
        return;
    case SearchResult::Kind::Group:
        // The order matters to the receiver: group id first, then session id, with an empty string
        // for an id that is not set.
        navigator->pushNamed(routes::studentLists(),
                             QVariantList{result.group.id.value_or(QString()), result.group.sessionId.value_or(QString())});
        return;
    }
}

bool ShellSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // A hidden popup needs no move, because showPopup() places it before showing it.
        if (m_popup->isVisible())
            m_popup->placeUnder(m_field);
    } else if (watched == m_field->editor() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int rows = m_popup->model()->rowCount();
        switch (key->key()) {
        case Qt::Key_Escape:
            leave();
            return true;
        case Qt::Key_Down:
            // After a result was opened, the first Down only brings the list back; the next one
            // moves into it.
            if (m_quiet) {
                m_quiet = false;
                showPopup();
                return true;
            }
            if (m_popup->isVisible() && rows > 0) {
                m_popup->list()->setCurrentIndex(m_popup->model()->index(0));
                m_popup->list()->setFocus(Qt::TabFocusReason);
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no current row the index is -1, which max() raises to 0, so Enter opens the
            // first result.
            if (m_popup->isVisible() && rows > 0)
                open(std::max(0, m_popup->list()->currentIndex().row()));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantora
