#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
class PixmapButtonEx;
class AcsExceptionalPromptWidget;
namespace AccessControlUI {
class DepTreeWidget;
}
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXDateTimeEdit;
class LXLineEdit;
class LXPushButton;
}
namespace MeridComponent {
class TalTableView;
}

// The widget tree of the persons page, "ACSUserManagerWidgetDlg": the department tree on the left, the
// tool and search bar above the paged persons table on the right.
class ACSUserManagerWidgetForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wgtTitle = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label = nullptr;
    AccessControlUI::DepTreeWidget* m_pAcsDepTreeWidget = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* m_btnAutoSendCard = nullptr;
    QPushButton* m_btnManaualSendCard = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnImport = nullptr;
    QPushButton* m_btnExport = nullptr;
    QPushButton* btnCardType = nullptr;
    AcsExceptionalPromptWidget* btnException = nullptr;
    QLabel* timelabel = nullptr;
    LXGUI::LXDateTimeEdit* endDateTime = nullptr;
    QLabel* defaultSearchLabel = nullptr;
    LXGUI::LXLineEdit* lineEditCardNo = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_11 = nullptr;
    PixmapButtonEx* btnHighSearch = nullptr;
    Facetta::LXImpPushButton* m_btnQuery = nullptr;
    LXGUI::LXPushButton* btnRestore = nullptr;
    MeridComponent::TalTableView* m_pPersonTablelist = nullptr;
    // Shown over the table while the person store cannot be read.
    QLabel* lblStoreBusy = nullptr;
};
