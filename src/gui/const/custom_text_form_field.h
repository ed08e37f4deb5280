#pragma once

#include "const/field_text.h"

#include <QColor>
#include <QFrame>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantora {

class CustomText;

// A text field in a rounded box. A single-line field (maxLines 1, or obscured text)
// edits with a QLineEdit; any other with a QPlainTextEdit that takes line breaks.
// With a maximum length, a "n/limit" counter shows beneath the box.
class CustomTextFormField : public QFrame
{
    Q_OBJECT

public:
    explicit CustomTextFormField(const QString &hintText = {}, QWidget *parent = nullptr);

    void setHintText(const QString &hintText);
    QString hintText() const { return m_hintText; }

    // The name screen readers give the editor; the hint text when not set.
    void setAccessibleLabel(const QString &label);

    void setFontSize(qreal pointSize);
    qreal fontSize() const { return m_fontSize; }
    void setFontWeight(int weight);

    void setBackgroundColor(const QColor &color);
    void setHintColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setBorderWidth(qreal width);

    // A Material icon before the text; an empty name removes it.
    void setPrefixIcon(const QString &ligatureName);

    void setRadius(qreal radius);
    void setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);

    // Height of the box (the counter comes on top of it) and width of the field.
    void setFieldHeight(std::optional<int> height);
    void setFieldWidth(std::optional<int> width);
    void setLeftInset(int inset);
    void setTextAlignment(Qt::Alignment alignment);

    void setObscureText(bool obscure);
    bool obscureText() const { return m_obscureText; }

    void setMaxLength(std::optional<int> maxLength);
    std::optional<int> maxLength() const { return m_maxLength; }

    // 1 makes a single-line field. Otherwise the box is as tall as this many lines,
    // or, without a value, grows with its text.
    void setMaxLines(std::optional<int> maxLines);
    std::optional<int> maxLines() const { return m_maxLines; }

    // What is shown, or the text last set, exactly as given, while it is not edited: the
    // maximum length and a single line's blanks for line breaks apply to what is typed.
    QString text() const;
    void setText(const QString &text);

    // Read-only: only setText changes the text, whatever else tries (typing, pasting,
    // assistive technology's text interface); presses report clicked().
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    QWidget *editor() const { return m_editor; }
    bool isMultiLine() const;
    // "n/limit" as shown beneath the box, or empty without a maximum length.
    QString counterText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString &text);
    // Pressed (mouse, Space or Enter) while read-only: fields that open a picker.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *createLineEdit();
    QPlainTextEdit *createPlainTextEdit();
    void rebuildEditor();
    void styleEditor();
    QString editorText() const;
    void applyMaxLength();
    void trimPlainText();
    void onEditorTextChanged();
    void writeEditor(const QString &text);
    void updateCounter();
    void updateSize();
    int counterSpace() const;
    int boxHeight() const;
    QRectF boxRect() const;
    bool isActivation(QEvent *event) const;

    QHBoxLayout *m_row = nullptr;
    QLabel *m_prefix = nullptr;
    QWidget *m_editor = nullptr;
    CustomText *m_counter = nullptr;

    QString m_hintText;
    QString m_accessibleLabel;
    QString m_prefixIcon;
    qreal m_fontSize = 14;
    int m_fontWeight = QFont::Normal;
    QColor m_backgroundColor;
    QColor m_hintColor;
    QColor m_textColor;
    QColor m_borderColor;
    qreal m_borderWidth = 1;
    qreal m_radii[4] = {10, 10, 10, 10};
    std::optional<int> m_fieldHeight;
    std::optional<int> m_fieldWidth;
    int m_leftInset = 12;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_obscureText = false;
    bool m_readOnly = false;
    // What setText last wrote, which a read-only field keeps.
    QString m_written;
    bool m_restoring = false;
    std::optional<int> m_maxLength;
    std::optional<int> m_maxLines;
    FieldText m_given; // the text last set, as it was given
};

} // namespace vantora
