/*
 * Creates the editor's widgets and layouts in code and sets their texts. SetupUi stacks a grid
 * with the name and time-zone rows above a box holding a title strip and the door tree, then calls
 * RetranslateUi for the texts. Widgets get a Qt parent as they are created, so the struct only
 * points at them and frees nothing.
 */
#include "ACS/ACSAuthorityManager/doorgroupeditwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/grouptreectrl.h"

void DoorGroupEditWidgetForm::SetupUi(QWidget* form)
{
    // A name the caller has already given is kept. The editor passes an unnamed widget, which
    // therefore gets this one.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("DoorGroupEditWidget"));
    form->resize(448, 504);

    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    // At the form's own size the side margins leave 448 - 36 = 412 pixels of width, and the top
    // and bottom ones 504 - 28 = 476 of height.
    verticalLayout->setContentsMargins(18, 10, 18, 18);

    // Created without a parent; addLayout below hands it to verticalLayout, which owns it from
    // then on.
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Replaced in both directions by the next two calls, so columns touch and rows lie 10 pixels
    // apart.
    gridLayout->setSpacing(6);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(10);
    // A margin of -1 means the default, which Qt takes as 0 for a layout nested in another; only
    // the bottom gets a real gap.
    gridLayout->setContentsMargins(-1, -1, -1, 10);
    // Gives both captions the same size limits, so the fields beside them line up. The captured
    // form becomes each label's parent.
    auto fieldLabel = [form](const char* name) {
        auto* label = new QLabel(form);
        label->setObjectName(QLatin1String(name));
        label->setMinimumSize(60, 22);
        label->setMaximumSize(100, 22);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        return label;
    };
    lbDoorGroupName = fieldLabel("lbDoorGroupName");
    gridLayout->addWidget(lbDoorGroupName, 0, 0);
    lineDoorGroupName = new Facetta::LXLineEditEx(form);
    lineDoorGroupName->setObjectName(QStringLiteral("lineDoorGroupName"));
    lineDoorGroupName->setFixedSize(160, 22);
    gridLayout->addWidget(lineDoorGroupName, 0, 1);
    // Takes the width left beside the fixed 160-pixel fields, so they stay at the left when the
    // form grows.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    lbDoorGroupTimeZone = fieldLabel("lbDoorGroupTimeZone");
    gridLayout->addWidget(lbDoorGroupTimeZone, 1, 0);
    cmbTimeZoneSelect = new LXGUI::LXComboBox(form);
    cmbTimeZoneSelect->setObjectName(QStringLiteral("cmbTimeZoneSelect"));
    cmbTimeZoneSelect->setFixedSize(160, 22);
    gridLayout->addWidget(cmbTimeZoneSelect, 1, 1);
    verticalLayout->addLayout(gridLayout);

    gbDeviceTree = new QWidget(form);
    gbDeviceTree->setObjectName(QStringLiteral("gbDeviceTree"));
    // With the 30-pixel title strip and the one-pixel margins, this leaves the tree at least 310 -
    // 32 = 278 pixels, well above its own minimum of 100.
    gbDeviceTree->setMinimumHeight(310);
    verticalLayout_2 = new QVBoxLayout(gbDeviceTree);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(1, 1, 1, 1);

    DeviceTreeTop = new QFrame(gbDeviceTree);
    DeviceTreeTop->setObjectName(QStringLiteral("DeviceTreeTop"));
    DeviceTreeTop->setFrameShape(QFrame::StyledPanel);
    DeviceTreeTop->setFrameShadow(QFrame::Raised);
    DeviceTreeTop->setLineWidth(0);
    DeviceTreeTop->setMidLineWidth(0);
    DeviceTreeTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    DeviceTreeTop->setFixedHeight(30);
    horizontalLayout_8 = new QHBoxLayout(DeviceTreeTop);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setSpacing(10);
    horizontalLayout_8->setContentsMargins(0, 0, 0, 1);
    // The fixed spacer sets the title off the left edge, and the expanding one after the label
    // keeps it there as the strip widens.
    horizontalLayout_8->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    lbDeviceInfo = new QLabel(DeviceTreeTop);
    lbDeviceInfo->setObjectName(QStringLiteral("lbDeviceInfo"));
    lbDeviceInfo->setMinimumSize(100, 24);
    lbDeviceInfo->setMaximumSize(150, 24);
    horizontalLayout_8->addWidget(lbDeviceInfo);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(DeviceTreeTop);

    tvDevice = new MeridComponent::GroupTreeCtrl(gbDeviceTree);
    tvDevice->setObjectName(QStringLiteral("tvDevice"));
    // The title strip has a fixed height, so the tree takes all the height the box gains.
    tvDevice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    tvDevice->setMinimumHeight(100);
    verticalLayout_2->addWidget(tvDevice);
    verticalLayout->addWidget(gbDeviceTree);

    // Comes last because it writes to labels that must already exist.
    RetranslateUi(form);
}

// Can be called again after a language change, but only once SetupUi has run. The first argument
// of translate is the context under which the translation files list these texts, so changing it
// loses the translations.
void DoorGroupEditWidgetForm::RetranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("DoorGroupEditWidget", "DoorGroupEditWidget"));
    lbDoorGroupName->setText(QCoreApplication::translate("DoorGroupEditWidget", "DoorGroupName:"));
    lbDoorGroupTimeZone->setText(QCoreApplication::translate("DoorGroupEditWidget", "TimeZone:"));
    lbDeviceInfo->setText(QCoreApplication::translate("DoorGroupEditWidget", "DeviceInfo"));
}
