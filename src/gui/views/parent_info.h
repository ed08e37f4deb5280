#pragma once

#include "core/model/parent_model.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace vantora {

class CustomButton;
class FormCard;
class LabelledField;
class PictureChoiceButton;

// The first step of registering a student: the parents' details typed in, or a stored
// parent picked from the list. Either way the add-student step receives the parent and
// whether it still has to be stored. Nothing is written here but an uploaded picture.
class ParentInformation : public QWidget
{
    Q_OBJECT

public:
    explicit ParentInformation(QWidget *parent = nullptr);

    // "Continuer": checks the required fields and opens the add-student step with the
    // typed parent, not stored yet.
    void changeRouteManageStudentInfo();
    // "Parents Already exist": the bottom sheet of stored parents.
    void openParentPicker();

    // The parent as typed, with a new identifier.
    ParentModel typedParent() const;
    bool requiredFieldsFilled() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildButtons();
    LabelledField *addField(const QString &label, const QString &name, const QString &accessibleLabel = {});
    void closeProgressWhenUncovered();
    void applySizes();

    FormCard *m_card = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    PictureChoiceButton *m_picture = nullptr;
    LabelledField *m_fatherName = nullptr;
    LabelledField *m_fatherPhone = nullptr;
    LabelledField *m_motherName = nullptr;
    LabelledField *m_motherPhone = nullptr;
    LabelledField *m_email = nullptr;
    LabelledField *m_profession = nullptr;
    LabelledField *m_address = nullptr;
    QList<LabelledField *> m_fields;
    CustomButton *m_continue = nullptr;
    CustomButton *m_pickParent = nullptr;
    // The progress dialog left beneath the add-student step by "Continuer".
    QPointer<QWidget> m_progress;
};

} // namespace vantora
