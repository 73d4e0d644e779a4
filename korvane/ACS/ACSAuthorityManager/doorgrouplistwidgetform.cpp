#include "ACS/ACSAuthorityManager/doorgrouplistwidgetform.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"

namespace {

QLabel* QueryLabel(QWidget* parent, const char* name, int minWidth)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumSize(minWidth, 22);
    label->setMaximumSize(220, 22);
    return label;
}

} // namespace

void DoorGroupListWidgetForm::SetupUi(QWidget* page, const ACSServices& services)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("DoorGroupListWidget"));
    page->resize(912, 574);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 9);

    frmTopQuery = new QFrame(page);
    frmTopQuery->setObjectName(QStringLiteral("frmTopQuery"));
    horizontalLayout_2 = new QHBoxLayout(frmTopQuery);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(-1, 10, -1, -1);
    lbDoorGroupName = QueryLabel(frmTopQuery, "lbDoorGroupName", 72);
    horizontalLayout_2->addWidget(lbDoorGroupName);
    lineDoorGroupName = new LXGUI::LXLineEdit(frmTopQuery);
    lineDoorGroupName->setObjectName(QStringLiteral("lineDoorGroupName"));
    lineDoorGroupName->setFixedSize(200, 22);
    horizontalLayout_2->addWidget(lineDoorGroupName);
    lbDoorGroupTimeZone = QueryLabel(frmTopQuery, "lbDoorGroupTimeZone", 62);
    horizontalLayout_2->addWidget(lbDoorGroupTimeZone);
    cmbTimeZoneSelect = new LXGUI::LXComboBox(frmTopQuery);
    cmbTimeZoneSelect->setObjectName(QStringLiteral("cmbTimeZoneSelect"));
    cmbTimeZoneSelect->setFixedSize(200, 22);
    horizontalLayout_2->addWidget(cmbTimeZoneSelect);
    btnQuery = new Facetta::LXImpPushButton(frmTopQuery);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    btnQuery->setFixedSize(75, 24);
    horizontalLayout_2->addWidget(btnQuery);
    btnException = new AcsExceptionalPromptWidget(frmTopQuery);
    btnException->setObjectName(QStringLiteral("btnException"));
    btnException->setMinimumSize(60, 38);
    btnException->SetRightManager(services.rightManager);
    horizontalLayout_2->addWidget(btnException);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(frmTopQuery);

    frmTopOperator = new QFrame(page);
    frmTopOperator->setObjectName(QStringLiteral("frmTopOperator"));
    horizontalLayout = new QHBoxLayout(frmTopOperator);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(18, 10, -1, 10);
    QFont buttonFont;
    buttonFont.setPointSize(9);
    for (Facetta::LXImpPushButton** button : {&m_btnAdd, &m_btnDel}) {
        *button = new Facetta::LXImpPushButton(frmTopOperator);
        (*button)->setFixedSize(90, 24);
        (*button)->setFont(buttonFont);
        horizontalLayout->addWidget(*button);
    }
    m_btnAdd->setObjectName(QStringLiteral("m_btnAdd"));
    m_btnDel->setObjectName(QStringLiteral("m_btnDel"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(frmTopOperator);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(0, -1, -1, -1);
    m_pDGTablelist = new MeridComponent::TalTableView(page);
    m_pDGTablelist->setObjectName(QStringLiteral("m_pDGTablelist"));
    m_pDGTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pDGTablelist->setMinimumWidth(400);
    m_pDGTablelist->setMaximumWidth(450);
    horizontalLayout_3->addWidget(m_pDGTablelist);
    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 40);
    m_clsDoorGroupInfoShow = new DoorGroupDetailWidget(services, widget);
    m_clsDoorGroupInfoShow->setObjectName(QStringLiteral("m_clsDoorGroupInfoShow"));
    verticalLayout_2->addWidget(m_clsDoorGroupInfoShow);
    horizontalLayout_3->addWidget(widget);
    verticalLayout->addLayout(horizontalLayout_3);

    RetranslateUi(page);
}

void DoorGroupListWidgetForm::RetranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("DoorGroupListWidget"));
    lbDoorGroupName->setText(QCoreApplication::translate("DoorGroupListWidget", "DoorGroupName:"));
    lbDoorGroupTimeZone->setText(QCoreApplication::translate("DoorGroupListWidget", "TimeZone:"));
    btnQuery->setText(QCoreApplication::translate("DoorGroupListWidget", "Query"));
}
