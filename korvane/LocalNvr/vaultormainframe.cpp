#include "LocalNvr/vaultormainframe.h"

#include <QFile>
#include <QGridLayout>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qvaultorctrlex.h"
#include "LocalNvr/qvaultormaindlg.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"

VAULTORMainFrame::VAULTORMainFrame(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VAULTORMainFrame"));
    resize(400, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    pVaultorManinDlg = new QVaultorMainDlg(this);
    pVaultorManinDlg->setObjectName(QStringLiteral("pVaultorManinDlg"));
    pVaultorManinDlg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout->addWidget(pVaultorManinDlg, 0, 0);
    pVaultorCtrlEx = new QVaultorCtrlEx(this);
    pVaultorCtrlEx->setObjectName(QStringLiteral("pVaultorCtrlEx"));
    pVaultorCtrlEx->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout->addWidget(pVaultorCtrlEx, 0, 1);

    QFile sheet(QStringLiteral("./Skin/theme1/Vaultor/VAULTORMainFrame.css"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    ShowMainDlg(!(pVaultorCtrlEx->FindLocalVaultor() && IsLocalVaultorInstalled()));
}

VAULTORMainFrame::~VAULTORMainFrame() = default;

void VAULTORMainFrame::ShowMainDlg(bool show)
{
    if (show) {
        pVaultorCtrlEx->hide();
        pVaultorManinDlg->show();
    } else {
        pVaultorCtrlEx->show();
        pVaultorManinDlg->hide();
    }
}

void VAULTORMainFrame::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, STORAGE_MODULE, !isHidden());
}
