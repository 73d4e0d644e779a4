#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"

#include <QVBoxLayout>

#include "ACS/ACSUserManager/deptreewidget.h"

AcsDepTreeDlg::AcsDepTreeDlg(QWidget* parent) : QDialog(parent)
{
    SetupUi();
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void AcsDepTreeDlg::SetupUi()
{
    setObjectName(QStringLiteral("ACSDepComboxTree"));
    resize(327, 267);
    setWindowTitle(QString());
    setToolTip(QString());
    setStatusTip(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("#widget{border: 1px solid rgb(128,128,128);background:rgb(42,46,51);}"));
    auto* inner = new QVBoxLayout(frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(1, 1, 1, 1);
    m_tree = new AccessControlUI::DepTreeWidget(frame);
    m_tree->setObjectName(QStringLiteral("deptreeDepartment"));
    m_tree->setProperty("lineWidth", 0);
    inner->addWidget(m_tree);
    layout->addWidget(frame);
}
