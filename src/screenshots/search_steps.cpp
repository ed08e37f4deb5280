/*
 * Queues the steps that type into the shell's search field, wait for matching results, open one
 * and come back. The typed texts come from the sample student, except for one fixed group name.
 * The steps share one field: each text replaces the last, and the final step clears it.
 */
#include "tour_steps.h"

#include "components/search_results_model.h"
#include "components/search_results_popup.h"
#include "components/shell_search.h"
#include "const/custom_text_form_field.h"
#include "screens/custom_screen1.h"

#include <QListView>

namespace vantora {

namespace {

// Null unless the shell is the top screen, so the callers do nothing, or report "not ready", while
// another page covers it.
ShellSearch *shellSearch(const TourContext &context)
{
    auto *shell = qobject_cast<CustomScreen1 *>(context.top());
    return shell ? shell->search() : nullptr;
}

// Types into the search field as a user would, the keyboard on it.
void searchFor(const TourContext &context, const QString &text)
{
    if (ShellSearch *search = shellSearch(context)) {
        search->focusField();
        search->field()->setText(text);
    }
}

// The results carry the text they were found for. Comparing it keeps results left from the
// previous search from passing as the new ones.
bool resultsFor(const TourContext &context, const QString &text)
{
    ShellSearch *search = shellSearch(context);
    return search && search->popup()->isVisible() && search->popup()->model()->results().text == text
        && search->popup()->model()->rowCount() > 0;
}

} // namespace

void addSearchSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    // Read now and copied into the lambdas, so the sample must be filled before the steps are
    // added. A student without a family name gives an empty text.
    const QString familyName = c->sample.student.familyName.value_or(QString());
    tour.add({QStringLiteral("08-search-family-name"), [c, familyName] { searchFor(*c, familyName); },
              [c, familyName] { return resultsFor(*c, familyName); }});
    // One letter wrong, and the letters without accents or capitals.
    const QString misspelt = familyName.size() > 3 ? familyName.left(2) + QLatin1Char('x') + familyName.mid(3).toLower()
                                                   : familyName;
    // The third letter is replaced by "x" and the rest put in lower case: "Haddad" becomes
    // "Haxdad". Names of up to three letters are searched unchanged.
    tour.add({QStringLiteral("08-search-misspelt"), [c, misspelt] { searchFor(*c, misspelt); },
              [c, misspelt] { return resultsFor(*c, misspelt); }});
    tour.add({QStringLiteral("08-search-group"), [c] { searchFor(*c, QStringLiteral("starters 1")); },
              [c] { return resultsFor(*c, QStringLiteral("starters 1")); }});
    tour.add({QStringLiteral("08-search-first-name"), [c, name = c->sample.student.name.value_or(QString())] { searchFor(*c, name); },
              [c, name = c->sample.student.name.value_or(QString())] { return resultsFor(*c, name); }});
    tour.add({QStringLiteral("08-search-opened-student"),
              [c] {
                  // Opens the first result of the first-name search, which the step before left in
                  // the popup.
                  if (ShellSearch *search = shellSearch(*c))
                      search->open(0);
              },
              [c] { return c->topName() == QLatin1String("studentInformationScreen"); }});
    tour.add({QStringLiteral("08-search-back"),
              [c] {
                  // Going back comes first, because the field can be reached only while the shell
                  // is on top.
                  c->click(QStringLiteral("backButton"));
                  if (ShellSearch *search = shellSearch(*c))
                      search->field()->setText(QString());
              },
              [c] { return c->topName() == QLatin1String("customScreen1"); }});
}

} // namespace vantora
