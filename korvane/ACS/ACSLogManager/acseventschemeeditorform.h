#pragma once

class QAlarmListItemView;
class QButtonGroup;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/schemesettingscolumn.h"

// The widgets of the event linkage page, built in code; the page owns it.
struct ACSEventSchemeEditor::Form : SchemeSettingsColumn
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wndDevTree = nullptr;
    QWidget* wndOption = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* btnAlarm = nullptr;
    QPushButton* btnAbnormal = nullptr;
    QPushButton* btnNormal = nullptr;
    QPushButton* btnExternalAlarm = nullptr;
    QButtonGroup* buttonGroupType = nullptr;
    QWidget* wndContainer = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QAlarmListItemView* listAlarm = nullptr;
    QAlarmListItemView* listAbnormal = nullptr;
    QAlarmListItemView* listNormal = nullptr;
    QTreeWidget* treeAlarmIn = nullptr;
    QPushButton* btnNotify = nullptr;
    QPushButton* btnVideo = nullptr;
    QPushButton* btnDefTime = nullptr;

    void setupUi(QFrame* page);
    void retranslateUi(QFrame* page);
};
