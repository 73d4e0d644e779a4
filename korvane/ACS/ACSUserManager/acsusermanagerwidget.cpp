#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QMetaType>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyle>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

namespace {

constexpr int kStripPiece = 18;

} // namespace

ACSUserManagerWidget::ACSUserManagerWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new ACSUserManagerWidgetForm)
{
    m_pUi->setupUi(this);
    m_pUi->lineEditCardNo->setShowClearButton(true);
}

ACSUserManagerWidget::~ACSUserManagerWidget()
{
    RemoveAllRows();
    delete m_pItemModel;
    m_pItemModel = nullptr;
    delete m_pUi;
}

void ACSUserManagerWidget::Init()
{
    if (m_bInit)
        return;
    m_bInit = true;
    ACSUserManagerWidgetForm& ui = *m_pUi;

    ui.m_btnAutoSendCard->setToolTip(tr("Mass Send Card"));
    ui.m_btnManaualSendCard->setToolTip(tr("Manual Add"));
    ui.m_btnEdit->setToolTip(tr("Mass edit"));
    ui.m_btnDelete->setToolTip(QObject::tr("Delete"));
    ui.m_btnExport->setToolTip(QObject::tr("Export"));
    ui.m_btnImport->setToolTip(QObject::tr("Import"));

    connect(ui.m_btnAutoSendCard, &QPushButton::clicked, this, &ACSUserManagerWidget::OnAutoSendCard);
    connect(ui.m_btnManaualSendCard, &QPushButton::clicked, this, &ACSUserManagerWidget::OnManualSendCard);
    connect(ui.m_btnEdit, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickEdit);
    connect(ui.m_btnExport, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickExport);
    connect(ui.m_btnImport, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickImport);
    connect(ui.m_btnDelete, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickDelete);
    connect(ui.m_pAcsDepTreeWidget, &AccessControlUI::DepTreeWidget::SignalUpdatePersonSize, this,
            &ACSUserManagerWidget::OnUpdatePersonSize);

    InitPersonTable();

    // Loads the departments and the card type, or, while another program holds the store, leaves them to
    // the moment it can be read.
    WaitForStore();
    connect(ui.m_pAcsDepTreeWidget, &AccessControlUI::DepTreeWidget::sgnClickDepItem, this,
            &ACSUserManagerWidget::OnClickDepTreeItem);

    qRegisterMetaType<MeridModel::Department_NodeInfo_t>("Department_NodeInfo_t");
    qRegisterMetaType<MeridModel::Department_NodeInfo_t>("MeridModel::Department_NodeInfo_t");
    connect(ui.m_pAcsDepTreeWidget, &AccessControlUI::DepTreeWidget::sgnUpdateDep, this,
            &ACSUserManagerWidget::OnSlotUpdateDep, Qt::QueuedConnection);

    connect(ui.btnCardType, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickSetCardType);

    if (m_services.rightManager) {
        connect(m_services.rightManager, &RightManagerAnalyse::SignalRefreshPerson, this,
                &ACSUserManagerWidget::OnRefreshPersonByExceptionDown);
        // The failure badge is filled with the departments (WaitForStore): its counts read the same file.
    }
    if (m_services.personStore)
        connect(m_services.personStore, &MeridModel::ACSUserDataManager::SignalRefreshPerson, this,
                &ACSUserManagerWidget::OnRefreshPerson);
    connect(ui.m_pPersonTablelist, &MeridComponent::TalTableView::SignalRowDoubleClicked, this,
            &ACSUserManagerWidget::OnRowDoubleClicked);
    connect(ui.btnHighSearch, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickHighSearchBtn);
    connect(ui.m_btnQuery, &QPushButton::clicked, this, &ACSUserManagerWidget::OnClickQueryBtn);

    ui.btnHighSearch->setFixedSize(kStripPiece, kStripPiece);
    SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));

    ui.timelabel->hide();
    ui.endDateTime->hide();
    ui.btnRestore->hide();
    ui.defaultSearchLabel->hide();
    ui.lineEditCardNo->clear();
    ui.lineEditCardNo->setPlaceholderText(tr("Num/Name/Card/Cert"));

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSUserManagerWidget.css"), QStringLiteral("theme1/ACS"));
}

void ACSUserManagerWidget::InitCardTypeButton()
{
    int type = 0;
    QString password;
    int samIndex = 0;
    ReadCardIssuerType(type, password, samIndex);
    // The issuer works in the stored mode, or in the defaults when none is stored.
    if (m_services.cardIssuer)
        m_services.cardIssuer->SetSendCardMode(type, password, samIndex);
    ShowCardIssuerType(type);
}

void ACSUserManagerWidget::ShowCardIssuerType(int type)
{
    QString tip;
    switch (type) {
    case 1:
        tip = tr("IC card");
        break;
    case 2:
        tip = tr("CPU card");
        break;
    case 3:
        tip = tr("China ID card");
        break;
    default:
        tip = tr("ID card");
        type = 0;
        break;
    }
    QPushButton* button = m_pUi->btnCardType;
    button->setToolTip(tip);
    button->setProperty("ButtonType", type);
    style()->unpolish(button);
    style()->polish(button);
    button->update();
}

void ACSUserManagerWidget::SetHighSearchImages(const QString& strip)
{
    QPixmap images;
    images.load(strip, "PNG");
    const auto piece = [&images](int index) {
        return images.isNull() ? QPixmap() : images.copy(index * kStripPiece, 0, kStripPiece, kStripPiece);
    };
    m_pUi->btnHighSearch->SetPixmaps(piece(0), piece(1), piece(2), piece(3), QPixmap());
}

void ACSUserManagerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    static const int kWidths[ColCount] = {40, 100, 110, 110, 90, 160, 200, 100};
    for (int column = 0; column < ColCount; ++column)
        m_pUi->m_pPersonTablelist->SetColumnWidth(column, kWidths[column]);
}

void ACSUserManagerWidget::ShowPrompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

void ACSUserManagerWidget::OnSetCardIDOk()
{
    if (m_uCurDepID != 0)
        RefreshPersonList();
}
