#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vantora {

class AppBar;
class CustomButton;
class CustomText;
class FormCard;
class LabelledField;
class PictureChoiceButton;

// The page of a form: the app bar with its back button over a white scrolling page
// whose card, half the window wide and centred, holds the picture circle, the heading
// and the labelled fields; the page's buttons stand centred below the card. Every size
// follows the window: picture 13 % of its width, fields 25 % × 7 % of its height,
// buttons 18 % × 7 %. A screen derives from it and only adds its parts:
//   EditTeacher::EditTeacher(QWidget *parent)
//       : FormPage(QStringLiteral("Edit Teacher"), QStringLiteral("Teacher's Information"), parent)
//   {
//       m_picture = addPicture();
//       m_name = addField(QStringLiteral("Name"), QStringLiteral("nameField"));
//       m_save = addButton(CustomButton::outlined(QStringLiteral("Save"), palette::darkBlue(), {}, QFont::Bold));
//       connect(m_save, &QAbstractButton::clicked, this, &EditTeacher::save);
//   }
//   void EditTeacher::save() { if (!checkFilled()) return; ... }
class FormPage : public QWidget
{
    Q_OBJECT

public:
    // What the calendar of a date field offers, asked for at each press.
    struct DateRange
    {
        QDate initial;
        QDate first;
        QDate last;
    };

    FormPage(const QString &title, const QString &heading, QWidget *parent = nullptr);

    AppBar *appBar() const { return m_appBar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    FormCard *card() const { return m_card; }
    CustomText *heading() const { return m_heading; }
    const QList<LabelledField *> &fields() const { return m_fields; }

protected:
    // The picture circle, above the heading.
    PictureChoiceButton *addPicture();
    // A field below the ones added before. `objectName` names the text field for tests
    // and automation; a screen reader says the label, then `accessibleDetail` if any.
    LabelledField *addField(const QString &label, const QString &objectName, const QString &accessibleDetail = {});
    // A field that only the calendar writes: a press opens the date picker, and the
    // chosen day is written as text(day).
    LabelledField *addDateField(const QString &label, const QString &objectName, std::function<DateRange()> range,
                                std::function<QString(const QDate &)> text);
    // A paragraph in the card below what was added before, wrapped to the card's width.
    CustomText *addText(const QString &text);
    // A button below the card and the buttons added before; the page takes it.
    CustomButton *addButton(CustomButton *button);
    // Space between the card's rows as a fraction of the window's width (12 pixels
    // unless set).
    void setRowSpacing(double windowWidthFraction);
    // A field taller than the others (a description), as a fraction of the window's height.
    void setFieldHeight(LabelledField *field, double windowHeightFraction);

    // True when every field but the optional ones holds text (a blank counts); otherwise
    // says "Please fill all the fields" and returns false.
    bool checkFilled(const QList<const LabelledField *> &optional = {});

private:
    void openDatePicker(LabelledField *field, const DateRange &range,
                        const std::function<QString(const QDate &)> &text);
    void applySizes();

    AppBar *m_appBar;
    QScrollArea *m_scroll;
    FormCard *m_card;
    QVBoxLayout *m_cardLayout;
    CustomText *m_heading;
    QVBoxLayout *m_buttonColumn;
    PictureChoiceButton *m_picture = nullptr;
    QList<LabelledField *> m_fields;
    QList<CustomText *> m_texts;
    QList<CustomButton *> m_buttons;
    std::optional<double> m_rowSpacing;
    QHash<const LabelledField *, double> m_fieldHeights;
};

} // namespace vantora
