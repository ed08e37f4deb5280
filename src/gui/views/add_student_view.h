#pragma once

#include "core/model/parent_model.h"
#include "core/model/student_model.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vantora {

class CustomButton;
class FormCard;
class LabelledField;
class PictureChoiceButton;

// The second step of registering a student: the student's details and picture.
// "Register" stores the parent when it is new, then the student, and returns to the
// main shell.
class AddStudent : public QWidget
{
    Q_OBJECT

public:
    // `parentStored` is false for a parent just typed in, which "Register" stores first.
    AddStudent(const ParentModel &parentRecord, bool parentStored, QWidget *parent = nullptr);

    // Builds the screen from the route argument [ParentModel, flag]; nullptr when the
    // argument is not one.
    static AddStudent *fromRouteArgument(const QVariant &argument);

    // "Register".
    void changeRouteParentInfo();
    // Opens the calendar for the date of birth.
    void chooseDateOfBirth();

    // The student document as "Register" writes it, for the given new identifier.
    StudentModel studentRecord(const QString &id) const;
    bool allFieldsFilled() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildForm();
    LabelledField *addField(const QString &label, const QString &name);
    void storeStudent(const QString &id, const DocumentData &student);
    void fail(const QString &message);
    void applySizes();

    ParentModel m_parent;
    bool m_parentStored;
    FormCard *m_card = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    PictureChoiceButton *m_picture = nullptr;
    LabelledField *m_familyName = nullptr;
    LabelledField *m_name = nullptr;
    LabelledField *m_dateOfBirth = nullptr;
    LabelledField *m_school = nullptr;
    LabelledField *m_schoolLevel = nullptr;
    QList<LabelledField *> m_fields;
    CustomButton *m_register = nullptr;
    QPointer<QWidget> m_progress;
};

} // namespace vantora
