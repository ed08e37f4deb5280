/*
 * Builds the page that form screens derive from and sizes its parts from the window. The
 * constructor nests the layouts: the app bar stays above a scroll area, whose content holds the
 * card and, below it, the button column. The add functions put parts into the card or the button
 * column and remember them in members, which applySizes() later walks to give each part its size.
 * addPicture() and addField() leave sizing to the next applySizes() run, while addText(),
 * addButton(), setRowSpacing() and setFieldHeight() start one themselves.
 */
#include "const/form_page.h"

#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/form_card.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 4000;
// Used both for the card's margins and, twice over, for the width left to a paragraph in
// applySizes(), so the two stay in step.
constexpr int kCardPadding = 24;
constexpr int kRowSpacing = 12;
constexpr int kButtonSpacing = 16;
} // namespace

FormPage::FormPage(const QString &title, const QString &heading, QWidget *parent)
    : QWidget(parent)
    , m_appBar(new AppBar(title, true, this))
    , m_scroll(new QScrollArea(this))
    , m_card(new FormCard(this))
    , m_cardLayout(new QVBoxLayout(m_card))
    , m_heading(new CustomText(heading, m_card))
    , m_buttonColumn(new QVBoxLayout)
{
    // A child widget does not fill its own background by default, so the white set in the palette
    // would not be painted without this.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    m_cardLayout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    m_cardLayout->setSpacing(kRowSpacing);
    m_heading->setFontSize(22);
    m_heading->setFontWeight(QFont::Bold);
    // Before "::" the compiler looks only for namespaces and types, so this is the toolkit's
    // namespace and not QWidget::palette(), which is called above.
    m_heading->setColor(palette::darkBlue());
    m_heading->setTextAlign(Qt::AlignCenter);
    m_cardLayout->addWidget(m_heading);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(24);
    // With the equal stretch at the end of the column, this centres card and buttons vertically
    // when the window is taller than they are; in a lower window both shrink to nothing and the
    // page scrolls.
    column->addStretch(1);
    column->addWidget(m_card, 0, Qt::AlignHCenter);
    m_buttonColumn->setSpacing(kButtonSpacing);
    column->addLayout(m_buttonColumn);
    column->addStretch(1);
    m_scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(m_scroll, 1);
    // applySizes() copes with a page that has no parts yet: its lists are empty and a null picture
    // is skipped.
    new WindowSizeFollower(this, [this] { applySizes(); });
}

PictureChoiceButton *FormPage::addPicture()
{
    // A page has one picture at most: a second call returns the first one. Index 0 puts it above
    // the heading, however many rows were added before.
    if (!m_picture) {
        m_picture = new PictureChoiceButton(m_card);
        m_cardLayout->insertWidget(0, m_picture, 0, Qt::AlignHCenter);
    }
    return m_picture;
}

LabelledField *FormPage::addField(const QString &label, const QString &objectName, const QString &accessibleDetail)
{
    auto *field = new LabelledField(label, objectName, m_card, accessibleDetail);
    m_cardLayout->addWidget(field, 0, Qt::AlignHCenter);
    // The order of adding is also the order in which checkFilled() looks at the fields.
    m_fields.append(field);
    return field;
}

LabelledField *FormPage::addDateField(const QString &label, const QString &objectName,
                                      std::function<DateRange()> range, std::function<QString(const QDate &)> text)
{
    LabelledField *field = addField(label, objectName);
    // Comes before the scroll bar is switched off, because the number of lines decides which kind
    // of editor the field has; a QLineEdit is no scroll area and the cast would give null.
    field->field()->setMaxLines(std::nullopt);
    field->field()->setReadOnly(true);
    // Only the picker writes here, one short line: a scroll bar would only get in the way.
    if (auto *editor = qobject_cast<QAbstractScrollArea *>(field->field()->editor()))
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // range() runs at each press, so the calendar opens with the dates that hold then, not those
    // from when the field was added.
    connect(field->field(), &CustomTextFormField::clicked, this,
            [this, field, range = std::move(range), text = std::move(text)] { openDatePicker(field, range(), text); });
    return field;
}

void FormPage::openDatePicker(LabelledField *field, const DateRange &range,
                              const std::function<QString(const QDate &)> &text)
{
    Navigator *navigator = Navigator::of(this);
    // A press that reaches the field while a dialog covers the page opens nothing.
    if (!navigator || !navigator->isTop(this))
        return;
    // Created only after the checks above, so an early return leaves no dialog behind.
    auto *picker = new DatePickerDialog(range.initial, range.first, range.last);
    // With the field as context, the connection ends when the field is destroyed. The lambda holds
    // its own copy of `text`, since it runs after this function has returned.
    connect(picker, &DatePickerDialog::accepted, field,
            [field, text](const QDate &date) { field->field()->setText(text(date)); });
    navigator->pushDialog(picker, true);
}

CustomText *FormPage::addText(const QString &text)
{
    auto *paragraph = new CustomText(text, m_card);
    paragraph->setOverflow(CustomText::Overflow::Visible);
    paragraph->setColor(palette::darkBlue());
    m_cardLayout->addWidget(paragraph);
    // Must precede applySizes(), which gives each listed paragraph the height its wrapped text
    // needs.
    m_texts.append(paragraph);
    applySizes();
    return paragraph;
}

CustomButton *FormPage::addButton(CustomButton *button)
{
    // From here on the scrolled content owns the button.
    button->setParent(m_scroll->widget());
    m_buttonColumn->addWidget(button, 0, Qt::AlignHCenter);
    m_buttons.append(button);
    applySizes();
    return button;
}

void FormPage::setRowSpacing(double windowWidthFraction)
{
    // Only the fraction is kept, so the spacing can be worked out again for another window width.
    m_rowSpacing = windowWidthFraction;
    applySizes();
}

void FormPage::setFieldHeight(LabelledField *field, double windowHeightFraction)
{
    // A second call for the same field replaces its fraction; fields without an entry use 0.07 in
    // applySizes().
    m_fieldHeights.insert(field, windowHeightFraction);
    applySizes();
}

bool FormPage::checkFilled(const QList<const LabelledField *> &optional)
{
    // Blanks count as content: nothing is trimmed.
    for (const LabelledField *field : std::as_const(m_fields)) {
        // Stops at the first empty field, so several empty ones give a single message. Optional
        // fields are matched by pointer, not by label.
        if (field->text().isEmpty() && !optional.contains(field)) {
            SnackBar::show(this, QStringLiteral("Please fill all the fields"), kSnackBarMilliseconds,
                           palette::errorRed());
            return false;
        }
    }
    return true;
}

void FormPage::applySizes()
{
    // In a window 1200 wide the card gets 600, which leaves 600 - 2 * 24 = 552 for a paragraph.
    const int cardWidth = windowWidthFraction(this, 0.5);
    m_card->setFixedWidth(cardWidth);
    // The card's own layout does not ask a wrapped text how tall it gets at this width.
    // QLabel's answer is never below its minimum height, so that is let go of first.
    for (CustomText *text : std::as_const(m_texts)) {
        text->setMinimumHeight(0);
        text->setMinimumHeight(text->heightForWidth(cardWidth - 2 * kCardPadding));
    }
    // Tests whether a fraction was set, not its value: a fraction of 0 removes the spacing, and
    // without one the constructor's 12 pixels stay.
    if (m_rowSpacing)
        m_cardLayout->setSpacing(windowWidthFraction(this, *m_rowSpacing));
    if (m_picture)
        m_picture->setDiameter(windowWidthFraction(this, 0.13));
    // In a 1200 by 800 window a field is 300 wide and 56 high, unless setFieldHeight() gave it
    // another fraction.
    for (LabelledField *field : std::as_const(m_fields))
        field->setFieldSize(windowWidthFraction(this, 0.25),
                            windowHeightFraction(this, m_fieldHeights.value(field, 0.07)));
    const QSize buttonSize(windowWidthFraction(this, 0.18), windowHeightFraction(this, 0.07));
    for (CustomButton *button : std::as_const(m_buttons))
        button->setFixedSize(buttonSize);
}

} // namespace vantora
