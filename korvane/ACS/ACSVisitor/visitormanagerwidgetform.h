#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class PixmapButtonEx;
class VisitorDetailInfoWidget;
struct ACSServices;
namespace Facetta {
class LXImpPushButton;
class VoNoImpPushButton;
}
namespace LXGUI {
class LXDateTimeEdit;
class LXLineEdit;
class LXPushButton;
}
namespace MeridComponent {
class TalTableView;
}

// The widget tree of the visitor page, "VisitorManagerWidget": the tool and search bar above the paged
// visitor table, and beside both the detail panel with the registration form and its Edit, Ok and Cancel
// buttons.
class VisitorManagerWidgetForm
{
public:
    // The registration form takes its services from the page's.
    void setupUi(QWidget* page, const ACSServices& services);
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wgtTitle = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* labelDetailTitle = nullptr;
    VisitorDetailInfoWidget* VisitorDetailWidget = nullptr;
    QWidget* widgetBtn = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXPushButton* btnEdit = nullptr;
    LXGUI::LXPushButton* btnOK = nullptr;
    Facetta::VoNoImpPushButton* btnCancel = nullptr;
    MeridComponent::TalTableView* m_pPersonTablelist = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QPushButton* m_btnAutoSendCard = nullptr;
    QPushButton* m_btnManaualSendCard = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnImport = nullptr;
    QPushButton* m_btnExport = nullptr;
    QPushButton* btnCardType = nullptr;
    QPushButton* btnASHDeviceSet = nullptr;
    QLabel* timelabel_2 = nullptr;
    LXGUI::LXLineEdit* lineEditCardNo = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_11 = nullptr;
    PixmapButtonEx* btnHighSearch = nullptr;
    Facetta::LXImpPushButton* m_btnQuery = nullptr;
    QLabel* timelabel = nullptr;
    LXGUI::LXDateTimeEdit* visitStartDateTime = nullptr;
    LXGUI::LXDateTimeEdit* visitEndDateTime = nullptr;
};
