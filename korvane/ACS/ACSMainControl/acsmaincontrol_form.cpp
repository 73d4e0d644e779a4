#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "meridcomponent/splittoolbar.h"

namespace {

QWidget* NamedWidget(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <class T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

void Spacer(QBoxLayout* layout, int width)
{
    layout->addSpacerItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void Stretch(QBoxLayout* layout)
{
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

void ACSMainControl::SetupForm()
{
    setObjectName(QStringLiteral("ACSMainControl"));
    setWindowTitle(QStringLiteral("Form"));
    resize(943, 722);
    auto* grid = Named(new QGridLayout(this), "gridLayout_3");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* columns = Named(new QHBoxLayout(), "horizontalLayout_12");
    columns->setSpacing(0);
    grid->addLayout(columns, 0, 0);
    SetupLeftColumn(columns);
    SetupRightColumn(columns);
}

void ACSMainControl::SetupLeftColumn(QHBoxLayout* columns)
{
    auto* column = Named(new QVBoxLayout(), "verticalLayout");
    column->setSpacing(0);
    column->setContentsMargins(1, 0, 0, 0);
    columns->addLayout(column);

    m_widgetTreeChange = NamedWidget(this, "widgetTreeChange");
    m_widgetTreeChange->setMinimumSize(199, 40);
    m_widgetTreeChange->setMaximumSize(200, 40);
    auto* treeRow = Named(new QHBoxLayout(m_widgetTreeChange), "horizontalLayout_9");
    Spacer(treeRow, 5);
    m_lblTree = Named(new QLabel(tr("Tree"), m_widgetTreeChange), "lblTree");
    m_lblTree->setFixedSize(80, 27);
    treeRow->addWidget(m_lblTree);
    m_btnTreeChange = Named(new PixmapButtonEx(m_widgetTreeChange), "btnTreeChange");
    m_btnTreeChange->setFixedSize(12, 12);
    treeRow->addWidget(m_btnTreeChange);
    Stretch(treeRow);
    column->addWidget(m_widgetTreeChange);

    m_wgtDevTreeCtrl = NamedWidget(this, "wgtDevTreeCtrl");
    m_wgtDevTreeCtrl->setFixedWidth(200);
    auto* treeArea = Named(new QVBoxLayout(m_wgtDevTreeCtrl), "verticalLayout_5");
    treeArea->setContentsMargins(1, 1, 2, 1);
    column->addWidget(m_wgtDevTreeCtrl, 1);

    m_widgetText = NamedWidget(this, "widgetText");
    m_widgetText->setFixedSize(201, 40);
    auto* textRow = Named(new QHBoxLayout(m_widgetText), "horizontalLayout_3");
    Spacer(textRow, 5);
    m_lblGlobalControl = Named(new QLabel(tr("Global control"), m_widgetText), "lblGlobalControl");
    m_lblGlobalControl->setMinimumSize(100, 27);
    m_lblGlobalControl->setMaximumSize(160, 27);
    textRow->addWidget(m_lblGlobalControl);
    Stretch(textRow);
    column->addWidget(m_widgetText);

    // The two global commands are one above the other: side by side their texts do not fit the column.
    m_widgetBtn = NamedWidget(this, "widgetBtn");
    m_widgetBtn->setFixedWidth(200);
    auto* buttonColumn = Named(new QVBoxLayout(m_widgetBtn), "verticalLayout_buttons");
    buttonColumn->setContentsMargins(10, 4, 10, 8);
    buttonColumn->setSpacing(6);
    m_btnAlwaysOpen = Named(new Facetta::LXImpPushButton(m_widgetBtn), "btnAlwaysOpen");
    m_btnAlwaysClose = Named(new Facetta::LXImpPushButton(m_widgetBtn), "btnAlwaysClose");
    for (Facetta::LXImpPushButton* button : {m_btnAlwaysOpen, m_btnAlwaysClose}) {
        // As wide as the text needs (at least the form's 80), at most the column; a longer text is cut and
        // shown whole in the tool tip.
        button->setFixedHeight(24);
        button->setMinimumWidth(80);
        button->setMaximumWidth(180);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttonColumn->addWidget(button, 0, Qt::AlignHCenter);
    }
    SetAlwaysButtonText(m_btnAlwaysOpen, tr("Click Always Open"));
    SetAlwaysButtonText(m_btnAlwaysClose, tr("Click Always Close"));
    column->addWidget(m_widgetBtn);
}

void ACSMainControl::SetAlwaysButtonText(QPushButton* button, const QString& text)
{
    button->setText(text);
    button->setToolTip(text);
}

void ACSMainControl::SetupRightColumn(QHBoxLayout* columns)
{
    auto* column = Named(new QVBoxLayout(), "verticalLayout_6");
    column->setSpacing(0);
    columns->addLayout(column, 1);

    m_stackedWidget = Named(new QStackedWidget(this), "MainControlStackedWidget");
    ACSDoorContext doors;
    doors.deviceManager = m_services.deviceManager;
    // Door commands: a door is shown while its reader record keeps it in use.
    if (RightManagerAnalyse* rights = m_services.rightManager) {
        doors.doorEnabled = [rights](int64_t channelId) {
            MeridModel::_AcsReaderInfo reader;
            rights->GetDoorReaderInfo(static_cast<uint64_t>(channelId), reader);
            return reader.bEnable;
        };
    }
    doors.treeExpand = m_services.treeExpand;
    m_doorView = Named(new EntranceGuardWidget(doors, m_stackedWidget), "pEntranceGuardWidget");
    m_doorView->setStyleSheet(QStringLiteral("background:rgb(29, 31, 35);\nborder: none;"));
    m_stackedWidget->addWidget(m_doorView);
    m_realPlayCtrl = Named(new QRealPlayCtrlWithPageBar(m_stackedWidget), "wgtRealPlayCtrl");
    m_stackedWidget->addWidget(m_realPlayCtrl);
    m_stackedWidget->setCurrentIndex(1);
    column->addWidget(m_stackedWidget, 1);

    auto* bar = Named(new QHBoxLayout(), "horizontalLayout");
    bar->setSpacing(0);
    Spacer(bar, 20);
    m_btnList = Named(new QPushButton(this), "btnList");
    m_btnWindow = Named(new QPushButton(this), "btnWindow");
    for (QPushButton* button : {m_btnList, m_btnWindow}) {
        button->setFixedSize(71, 26);
        button->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(button);
    }
    auto* label = Named(new QLabel(this), "label");
    label->setFixedHeight(34);
    bar->addWidget(label);
    Stretch(bar);
    m_wgtSplitBar = Named(new MeridComponent::SplitToolBar(this), "wgtSplitBar");
    m_wgtSplitBar->setMinimumSize(200, 30);
    bar->addWidget(m_wgtSplitBar);
    Spacer(bar, 5);
    m_btnShow = Named(new PixmapButtonEx(this), "btnShow");
    m_btnShow->setFixedSize(8, 8);
    bar->addWidget(m_btnShow);
    Spacer(bar, 10);
    column->addLayout(bar);

    SetupEventList(column);
}

void ACSMainControl::SetupEventList(QVBoxLayout* column)
{
    m_wgtEventList = NamedWidget(this, "wgtEventList");
    auto* grid = Named(new QGridLayout(m_wgtEventList), "gridLayout_4");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* titleRow = Named(new QHBoxLayout(), "horizontalLayout_4");
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* widgetEventInfo = NamedWidget(m_wgtEventList, "widgetEventInfo");
    widgetEventInfo->setFixedHeight(40);
    auto* filters = Named(new QHBoxLayout(widgetEventInfo), "horizontalLayout_13");
    filters->setSpacing(10);
    Spacer(filters, 30);
    auto* caption = Named(new QLabel(tr("Event info"), widgetEventInfo), "label_3");
    caption->setFixedWidth(80);
    filters->addWidget(caption);
    Spacer(filters, 10);
    auto makeBox = [&](const char* name, const QString& text) {
        auto* box = Named(new LXGUI::LXCheckBox(widgetEventInfo), name);
        box->setText(text);
        box->setFixedSize(80, 20);
        box->setFocusPolicy(Qt::NoFocus);
        filters->addWidget(box);
        return box;
    };
    m_checkBoxAll = makeBox("checkBoxAll", tr("All"));
    m_checkBoxAlarm = makeBox("checkBoxAlarm", tr("Alarm"));
    m_checkBoxAbnormal = makeBox("checkBoxAbnormal", tr("Abnormal"));
    m_checkBoxNormal = makeBox("checkBoxNormal", tr("Normal"));
    Stretch(filters);
    m_btnLockInfo = Named(new PixmapButtonEx(widgetEventInfo), "btnLockInfo");
    m_btnLockInfo->setFixedSize(18, 18);
    filters->addWidget(m_btnLockInfo);
    Spacer(filters, 5);
    m_btnDelete = Named(new PixmapButtonEx(widgetEventInfo), "btnDelete");
    m_btnDelete->setFixedSize(18, 18);
    filters->addWidget(m_btnDelete);
    Spacer(filters, 20);
    titleRow->addWidget(widgetEventInfo);
    grid->addLayout(titleRow, 0, 0);

    auto* listRow = Named(new QHBoxLayout(), "horizontalLayout_11");
    listRow->setContentsMargins(0, 0, 0, 0);
    m_tableEventInfoList = Named(new LXGUI::LXTableView(m_wgtEventList), "tableEventInfoList");
    m_tableEventInfoList->setMinimumSize(299, 220);
    m_tableEventInfoList->setStyleSheet(
        QStringLiteral("LXGUI--LXTableView#tableEventInfoList:focus{\noutline:none;\n}"));
    m_tableEventInfoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableEventInfoList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableEventInfoList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableEventInfoList->setTextElideMode(Qt::ElideRight);
    listRow->addWidget(m_tableEventInfoList, 1);

    m_infoWidget = NamedWidget(m_wgtEventList, "InfoWidget");
    m_infoWidget->setMinimumSize(304, 220);
    m_infoWidget->setMaximumSize(330, 220);
    auto* info = Named(new QGridLayout(m_infoWidget), "gridLayout_2");
    info->setContentsMargins(0, 2, 2, 2);
    m_picDeviceEventIcon = Named(new QLabel(m_infoWidget), "picDeviceEventIcon");
    m_picFaceIcon = Named(new QLabel(m_infoWidget), "picFaceIcon");
    m_picDeviceEventIcon->setFixedSize(110, 110);
    m_picFaceIcon->setFixedSize(110, 110);
    info->addWidget(m_picDeviceEventIcon, 0, 0);
    info->addWidget(m_picFaceIcon, 0, 1);
    struct Row
    {
        const char* caption;
        const char* value;
        const char* text;
    };
    const Row rows[] = {{"lblID", "lblIDText", QT_TR_NOOP(" ID:")},
                        {"lblName", "lblNameText", QT_TR_NOOP(" Name:")},
                        {"lblDepartment", "lblDepartmentText", QT_TR_NOOP(" Department:")},
                        {"lblTel", "lblTelText", QT_TR_NOOP(" Tel:")}};
    int line = 1;
    for (const Row& row : rows) {
        auto* captionLabel = Named(new QLabel(tr(row.text), m_infoWidget), row.caption);
        captionLabel->setFixedSize(80, 30);
        auto* value = Named(new QLabel(m_infoWidget), row.value);
        value->setMinimumSize(110, 30);
        value->setMaximumSize(160, 30);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* pair = new QHBoxLayout();
        pair->addWidget(captionLabel);
        pair->addWidget(value);
        info->addLayout(pair, line++, 0, 1, 2);
    }
    info->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), line, 0);
    listRow->addWidget(m_infoWidget);
    grid->addLayout(listRow, 1, 0);

    column->addWidget(m_wgtEventList);
}
