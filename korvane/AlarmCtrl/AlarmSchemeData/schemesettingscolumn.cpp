/*
 * Creates the widgets of the settings column in two steps and stores them in the struct's fields.
 * BuildHeadingAndTabs has to run first, because BuildPagesAndButtons adds to the layouts and
 * containers it made. Between the two calls the form can fill the tab container. The Qt parents
 * own the widgets and layouts, so the struct only points at them and must not be used after the
 * page is gone.
 */
#include "AlarmCtrl/AlarmSchemeData/schemesettingscolumn.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"

// Giving the parent to the constructor installs the layout on it, so parent must not have a layout
// already. The margin applies to all four sides.
QVBoxLayout* SchemeSettingsColumn::NewColumn(QWidget* parent, const char* name, int margin)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

void SchemeSettingsColumn::BuildHeadingAndTabs(QFrame* page, bool boldHeading)
{
    wndSettings = new QWidget(page);
    wndSettings->setObjectName(QStringLiteral("wndSettings"));
    verticalLayout_2 = NewColumn(wndSettings, "verticalLayout_2", 1);
    wndSetingsHeader = new QWidget(wndSettings);
    wndSetingsHeader->setObjectName(QStringLiteral("wndSetingsHeader"));
    wndSetingsHeader->setFixedHeight(40);
    horizontalLayout_2 = new QHBoxLayout(wndSetingsHeader);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lblSettingType = new QLabel(wndSetingsHeader);
    lblSettingType->setObjectName(QStringLiteral("lblSettingType"));
    lblSettingType->setText(QStringLiteral("SettingType"));
    if (boldHeading) {
        // Bold set here rather than by the style sheet, so the label's size follows the font it draws with.
        QFont heading = lblSettingType->font();
        heading.setBold(true);
        lblSettingType->setFont(heading);
    }
    horizontalLayout_2->addWidget(lblSettingType);
    btnOpenStatus = new LXGUI::LXSwitchButton(wndSetingsHeader);
    btnOpenStatus->setObjectName(QStringLiteral("btnOpenStatus"));
    btnOpenStatus->setFixedWidth(36);
    horizontalLayout_2->addWidget(btnOpenStatus);
    horizontalLayout_2->addStretch();
    verticalLayout_2->addWidget(wndSetingsHeader);

    wndSettingDetail = new QWidget(wndSettings);
    wndSettingDetail->setObjectName(QStringLiteral("wndSettingDetail"));
    verticalLayout_3 = NewColumn(wndSettingDetail, "verticalLayout_3", 0);
    // Created here but added to verticalLayout_3 only in the second step. It gets no layout of its
    // own here, which leaves its tabs free to be placed by position and to overlap.
    wndTabContainer = new QWidget(wndSettingDetail);
    wndTabContainer->setObjectName(QStringLiteral("wndTabContainer"));
    wndTabContainer->setFixedHeight(38);
    // The group belongs to the page rather than to the tab container; it only manages the checked
    // state and does not own or place the buttons.
    buttonGroupTab = new QButtonGroup(page);
    buttonGroupTab->setObjectName(QStringLiteral("buttonGroupTab"));
}

void SchemeSettingsColumn::BuildPagesAndButtons(QHBoxLayout* pageLayout)
{
    // The order of the addWidget calls is the order from top to bottom: tabs, sub-pages, button
    // bar.
    verticalLayout_3->addWidget(wndTabContainer);
    wndSubSetting = new QWidget(wndSettingDetail);
    wndSubSetting->setObjectName(QStringLiteral("wndSubSetting"));
    // The expanding height lets the sub-pages take the room left over by the tab strip, which is
    // fixed at 38, and the button bar.
    wndSubSetting->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout_3->addWidget(wndSubSetting);
    widget = new QWidget(wndSettingDetail);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // The leading stretch pushes both buttons to the right-hand end of the bar.
    horizontalLayout_3->addStretch();
    btnCopyTo = new LXGUI::LXPushButton(widget);
    btnCopyTo->setObjectName(QStringLiteral("btnCopyTo"));
    btnCopyTo->setMinimumSize(70, 24);
    btnCopyTo->setFixedHeight(24);
    btnCopyTo->setProperty("bHover", false);
    btnCopyTo->setProperty("bPressed", false);
    horizontalLayout_3->addWidget(btnCopyTo);
    btnSave = new Facetta::LXImpPushButton(widget);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setFixedSize(70, 24);
    horizontalLayout_3->addWidget(btnSave);
    verticalLayout_3->addWidget(widget);
    verticalLayout_2->addWidget(wndSettingDetail);
    pageLayout->addWidget(wndSettings);
}
