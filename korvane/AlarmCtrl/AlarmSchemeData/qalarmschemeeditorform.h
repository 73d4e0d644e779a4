/*
 * Groups the page's child widgets as plain pointers, null until set, on top of the settings column
 * it derives from.
 */
#pragma once

class QAlarmListItemView;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/schemesettingscolumn.h"

// The widgets of the event configuration page, built in code; the page owns it.
struct QAlarmSchemeEditor::Form : SchemeSettingsColumn
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wndDevTree = nullptr;
    QWidget* wndOption = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnChnnel = nullptr;
    QPushButton* btnAlarmHost = nullptr;
    QPushButton* btnAlarmIn = nullptr;
    QPushButton* btnDevError = nullptr;
    // The checked button decides which list, or treeAlarmIn, the page shows, and so where the
    // alarm type or source comes from.
    QButtonGroup* buttonGroupType = nullptr;
    QWidget* wndContainer = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QAlarmListItemView* listChannel = nullptr;
    // Each item's source key is read from Qt::UserRole of column 0; without a current item the
    // settings are disabled.
    QTreeWidget* treeAlarmIn = nullptr;
    QAlarmListItemView* listDefence = nullptr;
    QAlarmListItemView* listAlarmHost = nullptr;
    QAlarmListItemView* listDevError = nullptr;
    QPushButton* btnNotify = nullptr;
    QPushButton* btnVideo = nullptr;
    QPushButton* btnAlarmOut = nullptr;
    QPushButton* btnDefTime = nullptr;

    void setupUi(QFrame* page);
    void retranslateUi(QFrame* page);
};
