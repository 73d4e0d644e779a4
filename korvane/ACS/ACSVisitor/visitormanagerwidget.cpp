#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QMetaType>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSVisitor/addachdevice.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vonoimppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/usermodel.h"
#include "meridmodel/userproxymodel.h"
#include "misc/cardixcardissuer.h"

namespace {

constexpr int kStripPiece = 18;

} // namespace

VisitorManagerWidget::VisitorManagerWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new VisitorManagerWidgetForm)
{
    VisitorManagerWidgetForm& ui = *m_pUi;
    ui.setupUi(this, m_services);
    ui.m_btnAutoSendCard->setToolTip(tr("Mass Send Card"));
    ui.m_btnManaualSendCard->setToolTip(tr("Manual Add"));
    ui.btnASHDeviceSet->setToolTip(tr("ACH Device set"));
    ui.m_btnEdit->setToolTip(tr("Mass edit"));
    ui.m_btnDelete->setToolTip(tr("Delete"));
    ui.m_btnExport->setToolTip(tr("Export"));
    ui.m_btnImport->setToolTip(tr("Import"));

    connect(ui.m_btnManaualSendCard, &QPushButton::clicked, this, &VisitorManagerWidget::OnManualSendCard);
    connect(ui.m_btnDelete, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickDelete);
    connect(ui.m_btnExport, &QPushButton::clicked, this, &VisitorManagerWidget::OnOutputVisitData);
    connect(ui.btnASHDeviceSet, &QPushButton::clicked, this, &VisitorManagerWidget::OnASHDeviceSet);
    connect(ui.btnEdit, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickDetail);
    connect(ui.btnOK, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickDetail);
    connect(ui.btnCancel, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickDetail);
    connect(ui.btnHighSearch, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickHighSearchBtn);
    connect(ui.m_btnQuery, &QPushButton::clicked, this, &VisitorManagerWidget::OnClickQueryBtn);
    connect(ui.m_pPersonTablelist, &MeridComponent::TalTableView::SignalRowDoubleClicked, this,
            &VisitorManagerWidget::OnRowDoubleClicked);

    SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));

    ui.timelabel->hide();
    ui.lineEditCardNo->clear();
    ui.lineEditCardNo->setPlaceholderText(tr("Name/Phone/Identity Card"));
    ui.lineEditCardNo->setShowClearButton(true);

    // The page paints its own background from the style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("VisitorManagerWidget.css"), QStringLiteral("theme1/ACS"));

    m_pCardIssuer.reset(new Cardix::CardIssuer);

    SetDefaultVisitRange();
    ui.visitStartDateTime->hide();
    ui.visitEndDateTime->hide();
}

VisitorManagerWidget::~VisitorManagerWidget()
{
    if (m_bActivated)
        Cardix::ACHPersonIDReader::Instance()->RemoveListener(this);
    DestroyRowWidgets();
    m_pCardIssuer.reset();
    // The view may still show the proxy while the page's children go: it lets go of it first.
    if (m_pUi->m_pPersonTablelist)
        m_pUi->m_pPersonTablelist->SetModel(nullptr);
    delete m_pProxyModel;
    m_pProxyModel = nullptr;
    delete m_pUserModel;
    m_pUserModel = nullptr;
    delete m_pAddACHDevice;
    m_pAddACHDevice = nullptr;
    delete m_pUi;
}

void VisitorManagerWidget::SetHighSearchImages(const QString& strip)
{
    QPixmap images;
    images.load(strip, "PNG");
    const auto piece = [&images](int index) {
        return images.isNull() ? QPixmap() : images.copy(index * kStripPiece, 0, kStripPiece, kStripPiece);
    };
    m_pUi->btnHighSearch->SetPixmaps(piece(0), piece(1), piece(2), piece(3), QPixmap());
}

void VisitorManagerWidget::DefaultVisitRange(const QDate& today, QDateTime& begin, QDateTime& end)
{
    // addMonths keeps the day when the month before has it, else takes that month's last day; January
    // goes back to December of the year before.
    begin = QDateTime(today.addMonths(-1), QTime(0, 0, 0));
    end = QDateTime(today, QTime(23, 59, 59));
}

void VisitorManagerWidget::SetDefaultVisitRange()
{
    QDateTime begin;
    QDateTime end;
    DefaultVisitRange(QDate::currentDate(), begin, end);
    m_pUi->visitStartDateTime->setDateTime(begin);
    m_pUi->visitEndDateTime->setDateTime(end);
}

void VisitorManagerWidget::ActivatePage()
{
    if (m_bActivated)
        return;
    m_bActivated = true;
    VisitorManagerWidgetForm& ui = *m_pUi;
    ui.m_btnImport->hide();
    ui.btnCardType->hide();
    ui.m_btnAutoSendCard->hide();
    ui.m_btnEdit->hide();
    ui.m_btnExport->show();
    ui.labelDetailTitle->setText(tr("Visitor Detail Info"));
    ui.btnEdit->hide();
    ui.btnOK->hide();
    ui.btnCancel->hide();

    if (m_services.personStore) {
        int type = 0;
        QString stored;
        int flag = 0;
        // The page's own issuer takes the store's defaults only while the store holds no issuer setting.
        if (!m_services.personStore->GetCardIssuerType(type, stored, flag))
            m_pCardIssuer->SetSendCardMode(type, stored, flag);
    }

    CreateModels();

    if (m_services.personStore)
        m_services.personStore->GetAchConnectInfo(m_iDevicePort, m_strDeviceAddress, m_strDeviceUser,
                                                  m_strDevicePassword);
    QSharedPointer<Cardix::ACHPersonIDReader> reader = Cardix::ACHPersonIDReader::Instance();
    reader->SetSDKEntity(m_services.sdkEntity);
    reader->AddListener(this);
    ConnectDevice();
}

void VisitorManagerWidget::CreateModels()
{
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    m_pTableView = table->GetQtableview();
    m_pUserModel = new MeridModel::UserModel(m_services.personStore, 1, this);
    m_pProxyModel = new MeridModel::UserProxyModel(this);
    m_pProxyModel->setSourceModel(m_pUserModel);
    table->SetModel(m_pProxyModel);

    QHeaderView* header = m_pTableView->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(true);
    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pTableView->setAlternatingRowColors(true);
    m_pTableView->setColumnWidth(kCheckColumn, 40);

    connect(m_pTableView, &QAbstractItemView::clicked, this, &VisitorManagerWidget::OnTableViewSelect);
    connect(m_pTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VisitorManagerWidget::OnTableViewCurrentRowChanged);
    connect(table, &MeridComponent::TalTableView::SignalOnPerPage, this, &VisitorManagerWidget::OnPerPage);
    connect(table, &MeridComponent::TalTableView::SignalOnPage, this, &VisitorManagerWidget::OnPage);

    qRegisterMetaType<Cardix::PersonIDEvent_t>("Cardix::PersonIDEvent_t");
    connect(this, &VisitorManagerWidget::SignalTextNotification, this, &VisitorManagerWidget::OnTextNotification);
    connect(this, &VisitorManagerWidget::SignalPersonIDEventOccur, this, &VisitorManagerWidget::OnIDEventOccur);
}

void VisitorManagerWidget::ConnectDevice()
{
    // An empty address is no device: nothing to connect.
    if (!m_strDeviceAddress.isEmpty())
        Cardix::ACHPersonIDReader::Instance()->AddDevice(m_strDeviceAddress, m_iDevicePort, m_strDeviceUser,
                                                         m_strDevicePassword);
}

void VisitorManagerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    static const int kWidths[kColumnCount] = {40, 110, 110, 90, 160, 160, 160, 100};
    for (int column = 0; column < kColumnCount; ++column)
        m_pUi->m_pPersonTablelist->SetColumnWidth(column, kWidths[column]);
}
