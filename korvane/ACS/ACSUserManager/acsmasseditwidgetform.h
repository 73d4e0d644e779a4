#pragma once

class QLabel;
class QVBoxLayout;
class QWidget;
class ACSTreeWidget;

namespace Facetta {
class VoComboBox;
}
namespace LXGUI {
class LXCheckBox;
class LXDateTimeEdit;
}

// The mass-edit dialog's widget tree: the department picker with its drop-down tree and the validity
// period, placed at fixed positions on the dialog's content widget.
class ACSMassEditWidgetForm
{
public:
    void SetupUi(QWidget* form);
    void RetranslateUi(QWidget* form);

    QLabel* label = nullptr;
    QLabel* label_9 = nullptr;
    LXGUI::LXCheckBox* chkInvalidTm = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    Facetta::VoComboBox* cboPersonDep = nullptr;
    LXGUI::LXDateTimeEdit* dtTimeStartTm = nullptr;
    LXGUI::LXDateTimeEdit* dtTimeEndTm = nullptr;
    ACSTreeWidget* treeDepartment = nullptr;
};
