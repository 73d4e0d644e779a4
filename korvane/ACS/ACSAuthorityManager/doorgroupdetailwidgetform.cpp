#include "ACS/ACSAuthorityManager/doorgroupdetailwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"

namespace {

QLabel* FieldLabel(QWidget* parent, const char* name, int minWidth, int maxWidth, bool expanding)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(minWidth, 22);
    label->setMaximumSize(maxWidth, 22);
    if (expanding)
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return label;
}

// A title strip with a fixed spacer before its label, as both table frames have it.
QWidget* TitleStrip(QWidget* parent, const char* name, const char* layoutName, int indent, QLabel*& label,
                    const char* labelName, int labelHeight, QHBoxLayout*& layout)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setFixedHeight(28);
    layout = new QHBoxLayout(strip);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(indent, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label = new QLabel(strip);
    label->setObjectName(QLatin1String(labelName));
    label->setFixedHeight(labelHeight);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setMargin(0);
    layout->addWidget(label);
    return strip;
}

QFrame* TableFrame(QWidget* parent, const char* name, const char* layoutName, QVBoxLayout*& layout)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Sunken);
    layout = new QVBoxLayout(frame);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(11, 11, 11, 11);
    return frame;
}

} // namespace

void DoorGroupDetailWidgetForm::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("DoorGroupDetailWidget"));
    form->resize(718, 635);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    gbBasicInfo = new QWidget(form);
    gbBasicInfo->setObjectName(QStringLiteral("gbBasicInfo"));
    gbBasicInfo->setMinimumHeight(50);
    verticalLayout_5 = new QVBoxLayout(gbBasicInfo);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(11, 11, 11, 11);

    DoorGroupDetailTop = new QWidget(gbBasicInfo);
    DoorGroupDetailTop->setObjectName(QStringLiteral("DoorGroupDetailTop"));
    DoorGroupDetailTop->setFixedHeight(24);
    DoorGroupDetailTop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    DoorGroupDetailTop->setLayoutDirection(Qt::LeftToRight);
    DoorGroupDetailTop->setAutoFillBackground(false);
    horizontalLayout_3 = new QHBoxLayout(DoorGroupDetailTop);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(10, 0, 0, 0);
    lbDoorGroupInfo = new QLabel(DoorGroupDetailTop);
    lbDoorGroupInfo->setObjectName(QStringLiteral("lbDoorGroupInfo"));
    lbDoorGroupInfo->setFixedHeight(22);
    horizontalLayout_3->addWidget(lbDoorGroupInfo);
    verticalLayout_5->addWidget(DoorGroupDetailTop);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(0);
    gridLayout->setContentsMargins(0, -1, 0, -1);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(10, -1, -1, -1);
    lbDoorGroupName = FieldLabel(gbBasicInfo, "lbDoorGroupName", 40, 80, false);
    horizontalLayout_4->addWidget(lbDoorGroupName);
    lineDoorGroupName = FieldLabel(gbBasicInfo, "lineDoorGroupName", 120, 200, true);
    horizontalLayout_4->addWidget(lineDoorGroupName);
    horizontalLayout_4->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_4, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    lbDoorGroupTimeZone = FieldLabel(gbBasicInfo, "lbDoorGroupTimeZone", 40, 80, false);
    horizontalLayout->addWidget(lbDoorGroupTimeZone);
    lineDoorTimeZoneName = FieldLabel(gbBasicInfo, "lineDoorTimeZoneName", 120, 200, true);
    horizontalLayout->addWidget(lineDoorTimeZoneName);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 0, 1);

    frmDoor = TableFrame(gbBasicInfo, "frmDoor", "verticalLayout_2", verticalLayout_2);
    frmDoor->setStyleSheet(QString());
    DoorInfoTitle = TitleStrip(frmDoor, "DoorInfoTitle", "horizontalLayout_2", 10, lbDoorsInfo, "lbDoorsInfo", 22,
                               horizontalLayout_2);
    lbDoorsInfo->setFrameShadow(QFrame::Sunken);
    lbDoorsInfo->setLineWidth(0);
    verticalLayout_2->addWidget(DoorInfoTitle);
    tbvDoors = new LXGUI::LXTableView(frmDoor);
    tbvDoors->setObjectName(QStringLiteral("tbvDoors"));
    verticalLayout_2->addWidget(tbvDoors);
    gridLayout->addWidget(frmDoor, 1, 0);

    frmUser = TableFrame(gbBasicInfo, "frmUser", "verticalLayout_3", verticalLayout_3);
    UserInfoTitle = TitleStrip(frmUser, "UserInfoTitle", "horizontalLayout_5", 7, lbUsersInfo, "lbUsersInfo", 23,
                               horizontalLayout_5);
    verticalLayout_3->addWidget(UserInfoTitle);
    tbvUsers = new LXGUI::LXTableView(frmUser);
    tbvUsers->setObjectName(QStringLiteral("tbvUsers"));
    verticalLayout_3->addWidget(tbvUsers);
    gridLayout->addWidget(frmUser, 1, 1);

    verticalLayout_5->addLayout(gridLayout);
    verticalLayout->addWidget(gbBasicInfo);
    RetranslateUi(form);
}

void DoorGroupDetailWidgetForm::RetranslateUi(QWidget* form)
{
    form->setWindowTitle(QStringLiteral("DoorGroupDetailWidget"));
    lbDoorGroupInfo->setText(QCoreApplication::translate("DoorGroupDetailWidget", "DoorGroupDetail"));
    lbDoorGroupName->setText(QCoreApplication::translate("DoorGroupDetailWidget", "DoorGroupName:"));
    lbDoorGroupTimeZone->setText(QCoreApplication::translate("DoorGroupDetailWidget", "TimeZone:"));
    lbDoorsInfo->setText(QCoreApplication::translate("DoorGroupDetailWidget", "DoorGroup"));
    lbUsersInfo->setText(QCoreApplication::translate("DoorGroupDetailWidget", "Person List"));
}
