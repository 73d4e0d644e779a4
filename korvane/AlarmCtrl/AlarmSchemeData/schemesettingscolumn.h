#pragma once

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXPushButton;
class LXSwitchButton;
}

// The right-hand column of a scheme editor's form (the general one and the access-control one): the heading
// with the type in use and its arming switch, the tab strip, the area of the sub-pages and the
// "Copy to" / "Save" bar. A form builds it in two steps around its own tab buttons.
struct SchemeSettingsColumn
{
    QWidget* wndSettings = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* wndSetingsHeader = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lblSettingType = nullptr;
    LXGUI::LXSwitchButton* btnOpenStatus = nullptr;
    QWidget* wndSettingDetail = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* wndTabContainer = nullptr;
    QButtonGroup* buttonGroupTab = nullptr;
    QWidget* wndSubSetting = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    LXGUI::LXPushButton* btnCopyTo = nullptr;
    Facetta::LXImpPushButton* btnSave = nullptr;

    // A column layout without spacing, as the scheme forms lay out their panels.
    static QVBoxLayout* NewColumn(QWidget* parent, const char* name, int margin);

    // Up to the empty tab strip; the form then puts its tab buttons into wndTabContainer and buttonGroupTab.
    void BuildHeadingAndTabs(QFrame* page, bool boldHeading);
    // The sub-page area and the button bar below the tabs; the column goes last into pageLayout.
    void BuildPagesAndButtons(QHBoxLayout* pageLayout);
};
