#pragma once

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace LXGUI {
class LXDateTimeEdit;
}

// The visit export range dialog's widget tree: "Export time:" beside the begin and end day fields,
// centred between spacers on the dialog's content widget.
class OutputVisitDataDlgForm
{
public:
    void SetupUi(QWidget* form);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* timelabel = nullptr;
    LXGUI::LXDateTimeEdit* exportBeginTime = nullptr;
    LXGUI::LXDateTimeEdit* exportEndTime = nullptr;
};
