#include "ACS/ACSVisitor/usersingleselectdlgform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsearchedit.h"

void UserSingleSelectDlgForm::SetupUi(QWidget* form, MeridModel::ACSUserDataManager* store)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UserSingleSelectDlg"));
    form->resize(521, 519);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(2);
    policy.setVerticalStretch(2);
    form->setSizePolicy(policy);
    form->setWindowTitle(QString());
    form->setToolTip(QString());
    form->setStatusTip(QString());
    form->setWhatsThis(QString());

    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(1, 1, 1, 1);
    gbUsersInfo = new QWidget(form);
    gbUsersInfo->setObjectName(QStringLiteral("gbUsersInfo"));
    QSizePolicy infoPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    infoPolicy.setHorizontalStretch(1);
    infoPolicy.setVerticalStretch(1);
    gbUsersInfo->setSizePolicy(infoPolicy);
    verticalLayout_4 = new QVBoxLayout(gbUsersInfo);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(1, 1, 1, 1);

    wdtUnSelect = new QWidget(gbUsersInfo);
    wdtUnSelect->setObjectName(QStringLiteral("wdtUnSelect"));
    wdtUnSelect->setStyleSheet(QString());
    verticalLayout_3 = new QVBoxLayout(wdtUnSelect);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    wdtChooseBg = new QWidget(wdtUnSelect);
    wdtChooseBg->setObjectName(QStringLiteral("wdtChooseBg"));
    wdtChooseBg->setFixedHeight(30);
    horizontalLayout_5 = new QHBoxLayout(wdtChooseBg);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(1);
    horizontalLayout_5->setContentsMargins(1, 2, 10, 1);
    horizontalLayout_5->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    cmbDeptSelect = new AcsDeptComboBox(wdtChooseBg, store);
    cmbDeptSelect->setObjectName(QStringLiteral("cmbDeptSelect"));
    cmbDeptSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cmbDeptSelect->setMinimumSize(100, 22);
    cmbDeptSelect->setMaximumSize(220, 22);
    horizontalLayout_5->addWidget(cmbDeptSelect);
    horizontalLayout_5->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSearchListBar = new LXGUI::LXSearchEdit(wdtChooseBg);
    m_pSearchListBar->setObjectName(QStringLiteral("m_pSearchListBar"));
    m_pSearchListBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSearchListBar->setMinimumSize(100, 22);
    m_pSearchListBar->setMaximumSize(160, 22);
    horizontalLayout_5->addWidget(m_pSearchListBar);
    verticalLayout_3->addWidget(wdtChooseBg);

    tbvUnSelectedUsers = new LXGUI::LXTableView(wdtUnSelect);
    tbvUnSelectedUsers->setObjectName(QStringLiteral("tbvUnSelectedUsers"));
    tbvUnSelectedUsers->setMinimumWidth(100);
    tbvUnSelectedUsers->setFrameShape(QFrame::NoFrame);
    tbvUnSelectedUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbvUnSelectedUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalLayout_3->addWidget(tbvUnSelectedUsers);
    verticalLayout_4->addWidget(wdtUnSelect);
    gridLayout->addWidget(gbUsersInfo, 0, 0);
    RetranslateUi();
}

void UserSingleSelectDlgForm::RetranslateUi()
{
}
