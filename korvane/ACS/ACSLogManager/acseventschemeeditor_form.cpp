// The widgets of the event linkage page, as one form built into the page.

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// The parent owns the button, and the group makes the kinds exclusive, so checking one unchecks
// the others.
QPushButton* NewKindButton(QWidget* parent, const char* name, QButtonGroup* group)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(40);
    button->setFocusPolicy(Qt::NoFocus);
    // Needed because the page finds the kind in use through isChecked and checkedButton, which
    // ignore a button that cannot be checked.
    button->setCheckable(true);
    group->addButton(button);
    return button;
}

// Makes an empty list; FillEventTypeLists adds the event types later, when Init runs.
QAlarmListItemView* NewTypeList(QWidget* parent, const char* name, Qt::FocusPolicy focus)
{
    auto* list = new QAlarmListItemView(parent);
    list->setObjectName(QLatin1String(name));
    list->setFocusPolicy(focus);
    return list;
}

// Places the button by hand, as no layout manages it here. With a width of 120, the offsets 0, 130
// and 260 leave gaps of 10 pixels. LayoutTabButtons later hands the whole group to
// SchemeTabStrip::Layout.
QPushButton* NewTabButton(QWidget* parent, const char* name, int x, QButtonGroup* group)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 10, 120, 23);
    button->setFixedWidth(120);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    group->addButton(button);
    return button;
}
} // namespace

// Builds the page from left to right: device tree, option column, then heading, tabs and pages.
// The widgets are parented below the page, which deletes them. The constructor runs it once,
// before Init connects any signal.
void ACSEventSchemeEditor::Form::setupUi(QFrame* page)
{
    // A name the caller has already set is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ACSEventSchemeEditor"));
    page->resize(1061, 820);
    page->setWindowTitle(QStringLiteral("Form"));
    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 10, 10, 10);

    wndDevTree = new QWidget(page);
    wndDevTree->setObjectName(QStringLiteral("wndDevTree"));
    // Equal minimum and maximum widths fix this column at 200 pixels, like the option column, so
    // extra width goes to the settings side.
    wndDevTree->setMinimumSize(200, 0);
    wndDevTree->setMaximumSize(200, QWIDGETSIZE_MAX);
    horizontalLayout->addWidget(wndDevTree);

    wndOption = new QWidget(page);
    wndOption->setObjectName(QStringLiteral("wndOption"));
    wndOption->setFixedWidth(200);
    gridLayout = new QGridLayout(wndOption);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // One group spans doors and controllers alike, so a door kind and the external kind are never
    // checked together.
    buttonGroupType = new QButtonGroup(page);
    buttonGroupType->setObjectName(QStringLiteral("buttonGroupType"));
    btnAlarm = NewKindButton(wndOption, "btnAlarm", buttonGroupType);
    // Init reads this as the starting kind. Nothing is connected to the group yet, so no slot
    // runs.
    btnAlarm->setChecked(true);
    btnAbnormal = NewKindButton(wndOption, "btnAbnormal", buttonGroupType);
    btnNormal = NewKindButton(wndOption, "btnNormal", buttonGroupType);
    btnExternalAlarm = NewKindButton(wndOption, "btnExternalAlarm", buttonGroupType);
    btnExternalAlarm->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Checkable only once a controller has been chosen.
    btnExternalAlarm->setCheckable(false);
    wndContainer = new QWidget(wndOption);
    wndContainer->setObjectName(QStringLiteral("wndContainer"));
    // The three type lists and the alarm input tree share this column; OnOptionBtnClicked shows
    // one of them and hides the rest.
    verticalLayout_5 = NewColumn(wndContainer, "verticalLayout_5", 0);
    listAlarm = NewTypeList(wndContainer, "listAlarm", Qt::StrongFocus);
    verticalLayout_5->addWidget(listAlarm);
    listAbnormal = NewTypeList(wndContainer, "listAbnormal", Qt::StrongFocus);
    verticalLayout_5->addWidget(listAbnormal);
    listNormal = NewTypeList(wndContainer, "listNormal", Qt::NoFocus);
    verticalLayout_5->addWidget(listNormal);
    treeAlarmIn = NewAlarmInTree(wndContainer);
    verticalLayout_5->addWidget(treeAlarmIn);
    // The buttons take rows 0 to 3 and the container row 4. RebuildOptionPanel assigns the rows
    // anew whenever a kind is clicked.
    int row = 0;
    for (QWidget* widget : {static_cast<QWidget*>(btnAlarm), static_cast<QWidget*>(btnAbnormal),
                            static_cast<QWidget*>(btnNormal), static_cast<QWidget*>(btnExternalAlarm), wndContainer})
        gridLayout->addWidget(widget, row++, 0);
    horizontalLayout->addWidget(wndOption);

    // Has to come before the tab buttons, which need wndTabContainer as parent and buttonGroupTab
    // as group.
    BuildHeadingAndTabs(page, false);
    btnNotify = NewTabButton(wndTabContainer, "btnNotify", 0, buttonGroupTab);
    // Makes the notify page the one OnTabBtnClicked shows when Init calls it.
    btnNotify->setChecked(true);
    btnVideo = NewTabButton(wndTabContainer, "btnVideo", 130, buttonGroupTab);
    btnDefTime = NewTabButton(wndTabContainer, "btnDefTime", 260, buttonGroupTab);
    BuildPagesAndButtons(horizontalLayout);

    // Comes last because it sets texts on the buttons of every step above, btnCopyTo and btnSave
    // included.
    retranslateUi(page);
}

void ACSEventSchemeEditor::Form::retranslateUi(QFrame* /*page*/)
{
    // Translations are looked up by this context together with the English text, so changing
    // either loses the translation and shows the English text.
    const char* context = "ACSEventSchemeEditor";
    btnAlarm->setText(QCoreApplication::translate(context, "Alarm Event"));
    btnAbnormal->setText(QCoreApplication::translate(context, "Abnormal Event"));
    btnNormal->setText(QCoreApplication::translate(context, "Normal Event"));
    btnExternalAlarm->setText(QCoreApplication::translate(context, "External Event"));
    btnNotify->setText(QCoreApplication::translate(context, "Notify"));
    btnVideo->setText(QCoreApplication::translate(context, "Link Video"));
    btnDefTime->setText(QCoreApplication::translate(context, "Defence Time"));
    btnCopyTo->setText(QCoreApplication::translate(context, "Copy to"));
    btnSave->setText(QCoreApplication::translate(context, "Save"));
}
