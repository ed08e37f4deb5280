/*
 * Lays out one text field for each Field value above an add button, on a white rounded card it
 * paints itself. It neither keeps nor checks the texts: edits leave as textEdited() with the
 * field's index, and the press leaves as addMarkPressed(). The hints, object names, initial texts
 * and m_fields are all indexed by Field, so their orders must agree.
 */
#include "views/grades_view_mark_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "toolkit/palette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr qreal kRadius = 10;
constexpr int kFieldWidth = 360;
// One name for each Field value, in enum order. A new Field needs an entry here and in hints(), or
// the constructor's loop would read past the end.
const char *const kFieldNames[] = {"readingField", "writingField", "listeningField", "speakingField",
                                   "observationField"};
} // namespace

const QStringList &GradesViewMarkDialog::hints()
{
    static const QStringList texts{QStringLiteral("Reading"), QStringLiteral("Writing"), QStringLiteral("Listening"),
                                   QStringLiteral("Speaking"), QStringLiteral("Observation")};
    return texts;
}

GradesViewMarkDialog::GradesViewMarkDialog(const QStringList &texts, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("addMarkDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto *title = new CustomText(QStringLiteral("Add a New Mark"), this);
    title->setObjectName(QStringLiteral("addMarkTitle"));
    title->setFontSize(20);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    column->addWidget(title);

    for (int index = 0; index < FieldCount; ++index) {
        auto *field = new CustomTextFormField(hints().at(index), this);
        field->setObjectName(QLatin1String(kFieldNames[index]));
        field->setFieldWidth(kFieldWidth);
        field->setFontSize(14);
        field->setRadius(10);
        if (index == Observation) {
            field->setMaxLines(3);
            field->setMaxLength(observationLimit);
        } else {
            field->setMaxLines(1);
        }
        // value() gives an empty text when the list is shorter than FieldCount. The text is set
        // before the signal is connected, so filling the fields does not report edits back to the
        // owner.
        field->setText(texts.value(index));
        // The index is captured by value, so each field goes on reporting its own number after the
        // loop has moved on.
        connect(field, &CustomTextFormField::textChanged, this,
                [this, index](const QString &text) { Q_EMIT textEdited(index, text); });
        column->addWidget(field);
        m_fields.append(field);
    }

    m_addMark = CustomButton::filled(QStringLiteral("Add Mark"), palette::darkBlue(), QSize(100, 50), QFont::Normal, this);
    m_addMark->setObjectName(QStringLiteral("addMarkButton"));
    m_addMark->setFontSize(12);
    connect(m_addMark, &QAbstractButton::clicked, this, &GradesViewMarkDialog::addMarkPressed);
    column->addWidget(m_addMark, 0, Qt::AlignHCenter);
}

void GradesViewMarkDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen no outline is drawn around the card, and the corners outside the radius are
    // left unpainted.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), kRadius, kRadius);
}

} // namespace vantora
