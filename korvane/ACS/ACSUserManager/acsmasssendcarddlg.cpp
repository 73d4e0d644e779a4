#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRegExpValidator>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/popuptree.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

namespace {
constexpr int kSearchKeyMaxLength = 36;
constexpr int kDeleteButtonType = 1;
const char* const kDateTimeFormat = "yyyy-MM-dd hh:mm:ss";
} // namespace

ACSMassSendCardDlg::ACSMassSendCardDlg(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
    , m_services(services)
    , m_pUi(new ACSMassSendCardDlgForm)
    , m_pTableModel(new QStandardItemModel(0, ColCount))
    , m_pTableProxy(new QListSortFilterProxyModel(this))
{
    m_pUi->setupUi(GetCentralWidget());
    SetTitle(tr("Mass Send Card"));
    setFixedSize(660, 550);

    m_pUi->cboSendCardType->setEditable(true);
    m_pUi->cboSendToType->setEditable(true);
    // Connected before the items go in: the first item runs the source change once.
    connect(m_pUi->cboSendCardType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSMassSendCardDlg::OnSelCboItem);
    m_pUi->cboSendCardType->addItem(QObject::tr("Readding Card"));
    m_pUi->cboSendCardType->addItem(QObject::tr("Controller"));
    m_pUi->cboSendCardType->setCurrentIndex(SourceCardIssuer);
    m_pUi->cboSendToType->setEditText(tr("Select Reader"));

    m_pUi->btnEnableSearch->setToggle(false);
    connect(m_pUi->tableWidgetPerson, &QAbstractItemView::clicked, this, &ACSMassSendCardDlg::OnTableViewSelectRow);
    connect(m_pUi->btnEnableSearch, &QAbstractButton::toggled, this, &ACSMassSendCardDlg::OnEnableSearchPerson);
    connect(m_pUi->BtnGetInfo, &QPushButton::clicked, this, &ACSMassSendCardDlg::OnClickGetPersonInfoBtn);
    connect(m_pUi->cboSendToType, &Facetta::VoComboBox::SignalMousePress, this,
            &ACSMassSendCardDlg::OnSelectCmbController);
    connect(m_pUi->treeWidgetController, &QTreeWidget::itemClicked, this,
            &ACSMassSendCardDlg::OnClickControllerTreeItem);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSMassSendCardDlg::OnClickOKBtn);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSMassSendCardDlg::OnClickCancelBtn);
    connect(m_pUi->btnStartRead, &QPushButton::clicked, this, &ACSMassSendCardDlg::OnClickStartRead);
    // Wired once here: every start of issuing from the desk only restarts the timer.
    connect(&m_pollTimer, &QTimer::timeout, this, &ACSMassSendCardDlg::OnTimerReadCard);

    m_pTableModel->setHorizontalHeaderLabels(
        {tr("Person ID"), tr("Name"), QObject::tr("Card No."), tr("Operation")});
    m_pTableProxy->setSourceModel(m_pTableModel);
    LXGUI::LXTableView* view = m_pUi->tableWidgetPerson;
    view->setModel(m_pTableProxy);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(true);
    view->setColumnWidth(ColPersonId, 90);
    view->setColumnWidth(ColName, 90);
    view->setColumnWidth(ColCardNo, 90);
    view->setColumnWidth(ColOperation, 30);

    QTreeWidget* tree = m_pUi->treeWidgetController;
    SetUpPopupTree(tree);

    // Nothing in a run offers a resend.
    m_pUi->btnReSend->hide();

    connect(this, &ACSMassSendCardDlg::SignalHandleFinger, this, &ACSMassSendCardDlg::OnSlotHandleFinger,
            Qt::QueuedConnection);

    m_pUi->lineEditSearchKey->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[0-9a-zA-Z]*$"), Qt::CaseSensitive), m_pUi->lineEditSearchKey));
    m_pUi->lineEditSearchKey->setMaxLength(kSearchKeyMaxLength);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSMassSendCardDlg.css"), QStringLiteral("theme1/ACS"));
}

ACSMassSendCardDlg::~ACSMassSendCardDlg()
{
    m_pUi->tableWidgetPerson->setModel(nullptr);
    delete m_pTableProxy;
    delete m_pTableModel;
    DetachEventListener();
    delete m_pUi;
}

void ACSMassSendCardDlg::SetPersonList(const std::vector<unsigned long>& personCodes)
{
    m_pUi->btnEnableSearch->setToggle(false);
    m_pUi->lineEditSearchKey->clear();
    m_pUi->btnStartRead->setText(tr("Start Issue Card"));

    m_pUi->cboSendCardType->setCurrentIndex(SourceCardIssuer);
    m_pUi->cboSendToType->hide();
    m_pUi->lbSearchKey->hide();
    m_pUi->lineEditSearchKey->hide();
    m_pUi->BtnGetInfo->hide();

    m_strLastCard.clear();
    m_lSelectedController = 0;
    m_mapPersons.clear();
    if (m_services.personStore) {
        for (unsigned long code : personCodes) {
            MeridModel::_PERSON person;
            if (!m_services.personStore->GetPersonByID(static_cast<qint64>(code), person))
                continue;
            if (person.personCode != static_cast<qint64>(code) || !person.cardNo.isEmpty())
                continue;
            m_mapPersons.insert(person.personId, person);
        }
    }

    ClearDetail();
    RefreshPersonTable();

    m_pUi->treeWidgetController->hide();
    BuildControllerTree();
    m_iSelectedReader = -1;
}

void ACSMassSendCardDlg::ClearDetail()
{
    m_pUi->lineEditID->clear();
    m_pUi->lineEditName->clear();
    m_pUi->lineEditCard->clear();
    m_pUi->lineEditDep->clear();
    m_pUi->lineEditStartTm->clear();
    m_pUi->lineEditEndTm->clear();
    m_pUi->lblPrompt->clear();
    m_pUi->cboSendToType->setEditText(QString());
}

void ACSMassSendCardDlg::RefreshPersonTable()
{
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    m_pUi->lblNoCardTypePersonCount->setText(tr("The rest:") + QString::number(m_mapPersons.size()));
    if (m_mapPersons.isEmpty())
        return;
    LXGUI::LXTableView* view = m_pUi->tableWidgetPerson;
    for (auto it = m_mapPersons.cbegin(); it != m_mapPersons.cend(); ++it) {
        auto* id = new QStandardItem(it->personId);
        id->setData(QVariant::fromValue<quint64>(static_cast<quint64>(it->personCode)), Qt::UserRole);
        m_pTableModel->appendRow({id, new QStandardItem(it->name), new QStandardItem(it->cardNo), new QStandardItem});
        const int row = m_pTableModel->rowCount() - 1;
        auto* cell = new ACSListOperationBtn(nullptr, kDeleteButtonType);
        connect(cell->GetFirstButton(), &QAbstractButton::clicked, this, &ACSMassSendCardDlg::OnClickListDeleteBtn);
        view->setIndexWidget(m_pTableProxy->index(row, ColOperation), cell);
    }
    SelectRow(0);
    ShowPersonDetail();
}

void ACSMassSendCardDlg::SelectRow(int row)
{
    QItemSelectionModel* selection = m_pUi->tableWidgetPerson->selectionModel();
    if (!selection)
        return;
    const QItemSelection cells(m_pTableProxy->index(row, 0), m_pTableProxy->index(row, ColCount - 1));
    selection->select(cells, QItemSelectionModel::ClearAndSelect);
}

void ACSMassSendCardDlg::OnTableViewSelectRow(const QModelIndex& index)
{
    Q_UNUSED(index);
    ShowPersonDetail();
}

void ACSMassSendCardDlg::ShowPersonDetail()
{
    if (m_pTableModel->rowCount() == 0)
        return;
    const QModelIndex current = m_pUi->tableWidgetPerson->currentIndex();
    const int row = current.isValid() ? m_pTableProxy->mapToSource(current).row() : 0;
    const QStandardItem* idItem = m_pTableModel->item(row, ColPersonId);
    const QString personId = idItem ? idItem->text().trimmed() : QString();
    if (personId.isEmpty() || !m_mapPersons.contains(personId))
        return;
    const MeridModel::_PERSON& person = m_mapPersons[personId];
    m_pUi->lineEditID->setText(person.personId);
    m_pUi->lineEditName->setText(person.name);
    m_pUi->lineEditCard->setText(person.cardNo);
    // An unknown department leaves the record empty, and so the field.
    MeridModel::_DepartmentnodeInfo department;
    if (m_services.personStore)
        m_services.personStore->GetDepartmentByDepID(person.departmentId, department);
    m_pUi->lineEditDep->setText(ACSUserBasicInfoWidget::GetDepartmentShowName(department));
    m_pUi->lineEditStartTm->setText(person.validFrom.toString(QLatin1String(kDateTimeFormat)));
    m_pUi->lineEditEndTm->setText(person.validTo.toString(QLatin1String(kDateTimeFormat)));
}

void ACSMassSendCardDlg::UpdateRestCount()
{
    int rest = 0;
    for (const MeridModel::_PERSON& person : m_mapPersons) {
        if (person.cardNo.isEmpty())
            ++rest;
    }
    m_pUi->lblNoCardTypePersonCount->setText(tr("The rest:") + QString::number(rest));
}

void ACSMassSendCardDlg::OnEnableSearchPerson(bool bEnable)
{
    m_pUi->lbSearchKey->setVisible(bEnable);
    m_pUi->lineEditSearchKey->setVisible(bEnable);
    m_pUi->BtnGetInfo->setVisible(bEnable);
}

void ACSMassSendCardDlg::OnClickGetPersonInfoBtn()
{
    if (!m_pUi->btnEnableSearch->isToggled())
        return;
    m_mapPersons.clear();
    if (m_services.personStore)
        m_services.personStore->GetNoCardPersonByKeyValue(m_pUi->lineEditSearchKey->text().trimmed(), m_mapPersons);
    RefreshPersonTable();
}

void ACSMassSendCardDlg::OnClickListDeleteBtn()
{
    LXGUI::LXTableView* view = m_pUi->tableWidgetPerson;
    auto* source = qobject_cast<QWidget*>(sender());
    if (QWidget* cell = source ? source->parentWidget() : nullptr) {
        const QModelIndex index = view->indexAt(cell->geometry().topLeft());
        if (index.isValid())
            view->setCurrentIndex(index);
    }
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    const int row = m_pTableProxy->mapToSource(current).row();
    if (const QStandardItem* idItem = m_pTableModel->item(row, ColPersonId))
        m_mapPersons.remove(idItem->text().trimmed());
    const QStandardItem* cardItem = m_pTableModel->item(row, ColCardNo);
    const QString card = cardItem ? cardItem->text() : QString();
    if (!card.isEmpty()) {
        // The card goes back to being unused: the same card may be read again at once.
        if (m_services.cardIssuer)
            m_services.cardIssuer->ClearPreCardNo();
        if (card == m_strLastCard)
            m_strLastCard.clear();
    }
    m_pTableModel->removeRow(row);
    UpdateRestCount();
}

int ACSMassSendCardDlg::RowOfCard(const QString& card) const
{
    for (int row = 0; row < m_pTableModel->rowCount(); ++row) {
        const QStandardItem* cardItem = m_pTableModel->item(row, ColCardNo);
        if (cardItem && cardItem->text() == card)
            return row;
    }
    return -1;
}

// The table only: the caller keeps the person list.
void ACSMassSendCardDlg::RemoveRowByCard(const QString& card)
{
    const int row = RowOfCard(card);
    if (row >= 0)
        m_pTableModel->removeRow(row);
}

// The table only: the caller keeps the person list.
void ACSMassSendCardDlg::ClearRowCard(const QString& card)
{
    const int row = RowOfCard(card);
    if (row >= 0)
        m_pTableModel->item(row, ColCardNo)->setText(QString());
}

bool ACSMassSendCardDlg::ConfirmCancel()
{
    if (m_pTableModel->rowCount() == 0)
        return true;
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to cancel?"),
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
           LXGUI::LXMessageBox::Ok;
}

void ACSMassSendCardDlg::CloseRun()
{
    EndIssuing();
    m_iSelectedReader = -1;
    m_lSelectedController = 0;
    hide();
}

void ACSMassSendCardDlg::OnClickCancelBtn()
{
    if (!ConfirmCancel())
        return;
    ClearDetail();
    CloseRun();
}

void ACSMassSendCardDlg::OnCloseBtmClicked()
{
    if (!ConfirmCancel())
        return;
    CloseRun();
}

void ACSMassSendCardDlg::ShowNotice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

int ACSMassSendCardDlg::AttachEventListener(QSharedPointer<AlarmEventManager> hub,
                                            QSharedPointer<AlarmSchemeManager> schemes)
{
    if (hub.isNull() || schemes.isNull())
        return -1;
    m_alarmHub = hub;
    m_schemeManager = schemes;
    m_alarmHub->AddACSListener(this);
    return 0;
}

void ACSMassSendCardDlg::DetachEventListener()
{
    if (m_alarmHub)
        m_alarmHub->RemoveACSListener(this);
    m_alarmHub.reset();
    m_schemeManager.reset();
}

void ACSMassSendCardDlg::mousePressEvent(QMouseEvent* event)
{
    m_pUi->treeWidgetController->hide();
    // The title bar is dragged through the base.
    LXGUI::LXCustomDialog::mousePressEvent(event);
}

void ACSMassSendCardDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}
