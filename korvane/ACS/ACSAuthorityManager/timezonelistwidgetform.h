#pragma once

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class RightManagerAnalyse;
class TimeZoneSpecialDayWidget;
class TimeZoneWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the time-zone page: Add and Delete on a bar on top, the zones' table on the left and, on
// the right, a header row with the type buttons above the week and the special-day editors.
struct TimeZoneListWidgetForm
{
    // The editors find the page as their parent's parent and take the holidays from the database.
    void SetupUi(QWidget* widget, RightManagerAnalyse* database);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget_2 = nullptr;
    QHBoxLayout* barLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    LXGUI::LXTableView* m_listTimeZone = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    QWidget* widget = nullptr;
    QLabel* m_lblTimeZoneDetails = nullptr;
    Facetta::LXImpPushButton* m_btnNormal = nullptr;
    Facetta::LXImpPushButton* m_btnSpecial = nullptr;
    TimeZoneWidget* m_clsTimeZoneInfoShow = nullptr;
    TimeZoneSpecialDayWidget* m_clsTimeZoneSpecialDayInfoShow = nullptr;
};
