#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSound>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSUserManager/clstreeitemdelegate.h"
#include "ACS/ACSUserManager/popuptree.h"
#include "View/MainForm/mywait.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "System/qsystem.h"
#include "facetta/vocombobox.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/ilogicmodules.h"

namespace {

const char kFingersPicture[] = "./Skin/theme1/ACS/Fingers.png";

QPixmap UnCollectImage()
{
    return QPixmap(QStringLiteral("./Skin/theme1/ACS/unCollect.png")).copy(0, 0, 50, 50);
}

} // namespace

QString ACSUserFingerPrintInfoWidget::GetSoundPath(const QString& name)
{
    const SettingsInfo_t& settings = QSystem::GetInstance()->m_SettingsInfo;
    const QString base = QDir::currentPath() + QStringLiteral("/sound/");
    if (settings.LanguageCode == QLatin1String("zh_cn"))
        return base + QStringLiteral("%1.wav").arg(name);
    const QString english = base + QStringLiteral("%1-en.wav").arg(name);
    if (settings.CurrentLanguage == 1)
        return english;
    const QString own = base + QStringLiteral("%1-%2.wav").arg(name, settings.LanguageCode);
    return QFileInfo::exists(own) ? own : english;
}

ACSUserFingerPrintInfoWidget::ACSUserFingerPrintInfoWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent)
    , m_deviceManager(services.deviceManager)
    , m_accessControl(services.accessControl)
    , m_treeExpand(services.treeExpand)
    , m_rightManager(services.rightManager)
{
    m_pWait = new MyWait(this, false);
    SetupUi();
    connect(m_pBtnAdd, &QPushButton::clicked, this, &ACSUserFingerPrintInfoWidget::OnClickAddBtn);
    connect(m_pBtnClear, &QPushButton::clicked, this, &ACSUserFingerPrintInfoWidget::OnClickClearBtn);
    m_pBtnAdd->setText(tr("Collect"));

    SetUpPopupTree(m_pTreeWidgetController);
    connect(m_pTreeWidgetController, &QTreeWidget::itemClicked, this,
            &ACSUserFingerPrintInfoWidget::OnClickControllerTreeItem);

    m_pCboReader->setEditable(true);
    m_pCboFingerReader->setEditable(true);
    connect(m_pCboReader, &Facetta::VoComboBox::SignalMousePress, this,
            &ACSUserFingerPrintInfoWidget::OnSelectCmbController);
    connect(m_pCboFingerReader, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSUserFingerPrintInfoWidget::OnSelectCmbFingerReader);
    FillReaderKinds();

    m_pFingerModel = new QStandardItemModel(0, 2);
    m_pFingerProxy = new QListSortFilterProxyModel(this);
    m_pFingerProxy->setSourceModel(m_pFingerModel);
    m_pTableViewFinger->setModel(m_pFingerProxy);
    connect(m_pFingerModel, &QStandardItemModel::itemChanged, this, &ACSUserFingerPrintInfoWidget::OnTableItemChanged);
    m_pTableViewFinger->setHeaderHidden(true);
    m_pTableViewFinger->header()->setStretchLastSection(true);
    m_pTableViewFinger->setColumnWidth(0, 210);
    m_pTableViewFinger->setFocusPolicy(Qt::NoFocus);

    ShowUnCollectIndicators();

    m_pBtnAdd->setText(tr("Collect"));
    m_bStopRequested = false;
    m_checkTimer.setInterval(1000);
    connect(&m_checkTimer, &QTimer::timeout, this, &ACSUserFingerPrintInfoWidget::OnTimerCheckFinger);

    // The picture's place in its panel, taken as the page's coordinates.
    const QRect picture = m_pLblFinger->geometry();
    m_pWait->setGeometry(picture.left() - 20, picture.top() + 40, 240, 220);

    m_pTableViewFinger->setItemDelegateForColumn(0, new clsTreeItemDelegate(kNameBytes, m_pTableViewFinger));
    for (QString& slot : m_strNameSlots)
        slot.clear();
    m_bIgnoreNextChange = false;

    if (m_accessControl)
        m_accessControl->AddObserver(this);
    connect(this, &ACSUserFingerPrintInfoWidget::signalsCapturefinger, this,
            &ACSUserFingerPrintInfoWidget::OnSlotCaptureFinger, Qt::QueuedConnection);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSUserFingerPrintInfoWidget.css"),
                                        QStringLiteral("/theme1/ACS/"));
}

ACSUserFingerPrintInfoWidget::~ACSUserFingerPrintInfoWidget()
{
    // After this returns the library calls the page no more.
    if (m_accessControl)
        m_accessControl->RemoveObserver(this);
    delete m_pWait;
    m_pWait = nullptr;
    m_checkTimer.stop();
    // The view goes with the page; it must not outlive its model's proxy reading a deleted model.
    m_pTableViewFinger->setModel(nullptr);
    delete m_pFingerModel;
    delete m_pFingerProxy;
    if (m_pSound)
        m_pSound->stop();
    delete m_pSound;
}

void ACSUserFingerPrintInfoWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ACSUserFingerPrintInfoWidget"));
    resize(690, 470);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("layoutWidget"));
    bar->setGeometry(20, 10, 631, 26);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* readers = new QLabel(tr("Readers:"), bar);
    readers->setObjectName(QStringLiteral("label_3"));
    readers->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    readers->setMinimumSize(100, 22);
    readers->setMaximumSize(150, 22);
    m_pCboFingerReader = new Facetta::VoComboBox(bar);
    m_pCboFingerReader->setObjectName(QStringLiteral("cboFingerReader"));
    m_pCboFingerReader->setFixedSize(170, 22);
    m_pCboReader = new Facetta::VoComboBox(bar);
    m_pCboReader->setObjectName(QStringLiteral("cboReader"));
    m_pCboReader->setMinimumSize(160, 22);
    m_pCboReader->setMaximumSize(120, 22);
    m_pBtnAdd = new LXGUI::LXPushButton(bar);
    m_pBtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    m_pBtnAdd->setText(tr("Add"));
    m_pBtnAdd->setFixedSize(72, 24);
    m_pBtnClear = new LXGUI::LXPushButton(bar);
    m_pBtnClear->setObjectName(QStringLiteral("BtnClear"));
    m_pBtnClear->setText(tr("Clear"));
    m_pBtnClear->setFixedSize(72, 24);
    barLayout->addWidget(readers);
    barLayout->addWidget(m_pCboFingerReader);
    barLayout->addWidget(m_pCboReader);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    barLayout->addWidget(m_pBtnAdd);
    barLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    barLayout->addWidget(m_pBtnClear);

    m_pWdtFingerPic = new QWidget(this);
    m_pWdtFingerPic->setObjectName(QStringLiteral("wdtFingerPic"));
    m_pWdtFingerPic->setGeometry(20, 50, 301, 311);
    m_pLabelFinger = new QLabel(tr("Put down finger!"), m_pWdtFingerPic);
    m_pLabelFinger->setObjectName(QStringLiteral("labelFinger"));
    m_pLabelFinger->setGeometry(10, 10, 281, 20);
    m_pLabelFinger->setAlignment(Qt::AlignCenter);
    m_pLabelFinger1 = new QLabel(tr("Put you finger on the figerpreint reader, pleaserepeat it 2 times."),
                                 m_pWdtFingerPic);
    m_pLabelFinger1->setObjectName(QStringLiteral("labelFinger_1"));
    m_pLabelFinger1->setGeometry(10, 30, 281, 61);
    m_pLabelFinger1->setWordWrap(true);
    const char* indicatorNames[3] = {"m_finger", "m_finger2", "m_finger3"};
    for (int i = 0; i < 3; ++i) {
        m_pFinger[i] = new PixmapButtonEx(m_pWdtFingerPic);
        m_pFinger[i]->setObjectName(QLatin1String(indicatorNames[i]));
        m_pFinger[i]->setGeometry(10, 110 + 70 * i, 50, 50);
        m_pFinger[i]->setFixedSize(50, 50);
        m_pFinger[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    m_pLblFinger = new QLabel(m_pWdtFingerPic);
    m_pLblFinger->setObjectName(QStringLiteral("lblFinger"));
    m_pLblFinger->setGeometry(80, 97, 201, 211);

    m_pTableViewFinger = new LXGUI::LXTableView(this);
    m_pTableViewFinger->setObjectName(QStringLiteral("tableViewFinger"));
    m_pTableViewFinger->setGeometry(340, 50, 321, 310);
    m_pTableViewFinger->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_pTreeWidgetController = new QTreeWidget(this);
    m_pTreeWidgetController->setObjectName(QStringLiteral("treeWidgetController"));
    m_pTreeWidgetController->setGeometry(330, 230, 256, 192);
    m_pTreeWidgetController->headerItem()->setText(0, QStringLiteral("1"));

    setTabOrder(m_pCboFingerReader, m_pCboReader);
    setTabOrder(m_pCboReader, m_pBtnAdd);
    setTabOrder(m_pBtnAdd, m_pBtnClear);
    setTabOrder(m_pBtnClear, m_pTableViewFinger);
    setTabOrder(m_pTableViewFinger, m_pTreeWidgetController);
}

void ACSUserFingerPrintInfoWidget::FillReaderKinds()
{
    m_pCboFingerReader->clear();
    m_pCboFingerReader->addItem(tr("Finger Instrument(V2.0)"));
    m_pCboFingerReader->addItem(tr("Finger Reader"));
    m_pCboFingerReader->addItem(tr("Attendance"));
    m_pCboFingerReader->setCurrentIndex(0);
}

void ACSUserFingerPrintInfoWidget::OnSelectCmbFingerReader(int index)
{
    if (m_strReaderText.isEmpty()) {
        m_i64DeviceId = 0;
        m_iDoorNo = -1;
        m_iReaderNo = 0;
    }
    if (m_pBtnAdd->text() != tr("Collect")) {
        m_bStopRequested = true;
        ResetCaptureDisplay();
    }
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    if (index == KindControllerReader || index == KindAttendance) {
        // Add stays off until a reader of this kind is picked.
        if (index != m_iReaderKind || m_strReaderText.isEmpty()) {
            m_pBtnAdd->setEnabled(false);
            m_pCboReader->setEditText(QString());
        } else {
            m_pBtnAdd->setEnabled(true);
            m_pCboReader->setEditText(m_strReaderText);
        }
        ShowFingerPicture(QLatin1String(kFingersPicture));
        for (PixmapButtonEx* indicator : m_pFinger)
            indicator->hide();
        m_pCboReader->show();
    } else {
        m_pBtnAdd->setEnabled(true);
        for (PixmapButtonEx* indicator : m_pFinger)
            indicator->show();
        ShowUnCollectIndicators();
        m_pTreeWidgetController->hide();
        ShowFingerPicture(QLatin1String(kFingersPicture));
        m_pCboReader->hide();
    }
}

void ACSUserFingerPrintInfoWidget::SetPersonInfo(const MeridModel::_PERSON& person)
{
    m_bIgnoreNextChange = false;
    ResetCaptureDisplay();
    FillControllerTree();
    m_pLabelFinger->setStyleSheet(QStringLiteral("font-size:18px"));
    m_pLabelFinger->clear();
    m_pLabelFinger1->clear();
    m_iTemplateKind = 0;
    m_pFingerModel->removeRows(0, m_pFingerModel->rowCount());
    for (const MeridModel::PersonFingerprint& finger : person.fingerprints) {
        if (!finger.data.isEmpty())
            AddFingerRow(finger.name, finger.data);
    }
    if (m_pFingerModel->rowCount() > 0 &&
        m_pFingerModel->item(0, 0)->data(kTemplateRole).toString().size() > kShortTemplateChars)
        m_iTemplateKind = 2;
    FillReaderKinds();
    // The slots keep every stored name by position, also those of empty templates.
    for (int i = 0; i < 3; ++i)
        m_strNameSlots[i] = person.fingerprints[size_t(i)].name;
    ShowFingerPicture(QLatin1String(kFingersPicture));
    m_iPressCount = 0;
    m_bStopRequested = false;
    m_pCboFingerReader->setCurrentIndex(0);
    m_pCboReader->setEditText(QString());
    m_pLabelFinger->clear();
    if (m_strReaderText.isEmpty()) {
        m_i64DeviceId = 0;
        m_iDoorNo = -1;
        m_iReaderNo = 0;
    }
}

bool ACSUserFingerPrintInfoWidget::GetPersonInfo(MeridModel::_PERSON& person)
{
    for (MeridModel::PersonFingerprint& finger : person.fingerprints)
        finger = MeridModel::PersonFingerprint();
    for (int row = 0; row < m_pFingerModel->rowCount(); ++row) {
        QStandardItem* item = m_pFingerModel->item(row, 0);
        if (item->text().isEmpty()) {
            ShowPrompt(tr("Input name."));
            return false;
        }
        if (row >= 3)
            continue;
        person.fingerprints[size_t(row)].data = item->data(kTemplateRole).toString().trimmed();
        person.fingerprints[size_t(row)].name = item->text().trimmed();
    }
    return true;
}

void ACSUserFingerPrintInfoWidget::AddFingerRow(const QString& name, const QString& templateText)
{
    const int row = m_pFingerModel->rowCount();
    m_pFingerModel->insertRow(row, {new QStandardItem, new QStandardItem});
    QStandardItem* item = m_pFingerModel->item(row, 0);
    item->setData(name, Qt::EditRole);
    item->setData(name, kAcceptedNameRole);
    item->setData(templateText, kTemplateRole);
    m_pFingerModel->item(row, 1)->setEditable(false);
    auto* cell = new ACSListOperationBtn(this, 1);
    m_pTableViewFinger->setIndexWidget(m_pFingerProxy->index(row, 1), cell);
    connect(cell->GetFirstButton(), &QPushButton::clicked, this, &ACSUserFingerPrintInfoWidget::OnClickListDeleteBtn);
}

QString ACSUserFingerPrintInfoWidget::NextFingerName() const
{
    for (int n = 1;; ++n) {
        const QString candidate = tr("Finger") + QString::number(n);
        if (candidate != m_strNameSlots[0] && candidate != m_strNameSlots[1] && candidate != m_strNameSlots[2])
            return candidate;
    }
}

void ACSUserFingerPrintInfoWidget::AppendCapturedFinger(const QString& templateText)
{
    const QString name = NextFingerName();
    const int rows = m_pFingerModel->rowCount();
    if (rows < 3)
        m_strNameSlots[rows] = name;
    AddFingerRow(name, templateText);
}

void ACSUserFingerPrintInfoWidget::OnTableItemChanged(QStandardItem* item)
{
    if (!item || item->column() != 0 || item->row() >= 3)
        return;
    if (m_bIgnoreNextChange) {
        m_bIgnoreNextChange = false;
        return;
    }
    const int row = item->row();
    const QString trimmed = item->text().trimmed();
    QString refusal;
    if (trimmed.isEmpty()) {
        refusal = tr("The name can't be null.");
    } else {
        for (int other = 0; other < m_pFingerModel->rowCount() && refusal.isEmpty(); ++other) {
            if (other != row && m_pFingerModel->item(other, 0)->text() == trimmed)
                refusal = tr("The name exists.");
        }
    }
    if (!refusal.isEmpty()) {
        ShowPrompt(refusal);
        m_bIgnoreNextChange = true;
        item->setText(item->data(kAcceptedNameRole).toString());
        return;
    }
    m_strNameSlots[row] = trimmed;
    if (item->data(kAcceptedNameRole).toString() != trimmed) {
        m_bIgnoreNextChange = true;
        item->setData(trimmed, kAcceptedNameRole);
    }
}

void ACSUserFingerPrintInfoWidget::OnClickListDeleteBtn()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !Ask(tr("Are you sure to delete it?")))
        return;
    QWidget* cell = button->parentWidget();
    const QPoint topLeft = cell->mapTo(m_pTableViewFinger->viewport(), QPoint(0, 0));
    const QModelIndex index = m_pFingerProxy->mapToSource(m_pTableViewFinger->indexAt(topLeft));
    if (!index.isValid())
        return;
    const int row = index.row();
    m_pFingerModel->removeRow(row);
    if (row < 3)
        m_strNameSlots[row].clear();
    m_bIgnoreNextChange = false;
    if (m_pFingerModel->rowCount() == 0) {
        ResetCaptureDisplay();
        if (m_iTemplateKind != 0) {
            m_iTemplateKind = 0;
            FillReaderKinds();
        }
    }
}

void ACSUserFingerPrintInfoWidget::OnClickClearBtn()
{
    if (!Ask(tr("Are you sure to clear?")))
        return;
    m_pFingerModel->removeRows(0, m_pFingerModel->rowCount());
    ShowUnCollectIndicators();
    ResetCaptureDisplay();
    for (QString& slot : m_strNameSlots)
        slot.clear();
    m_bIgnoreNextChange = false;
    m_bStopRequested = true;
    if (m_iTemplateKind != 0) {
        m_iTemplateKind = 0;
        FillReaderKinds();
    }
}

void ACSUserFingerPrintInfoWidget::ResetCaptureDisplay()
{
    ShowFingerPicture(QLatin1String(kFingersPicture));
    m_iPressCount = 0;
    m_pLabelFinger->clear();
    m_pLabelFinger1->clear();
    m_pBtnAdd->setText(tr("Collect"));
    m_pWait->StopWait();
    m_checkTimer.stop();
    m_iCheckTicks = 0;
}

void ACSUserFingerPrintInfoWidget::ShowUnCollectIndicators()
{
    const QPixmap unCollect = UnCollectImage();
    for (PixmapButtonEx* indicator : m_pFinger)
        indicator->SetPixmaps(unCollect, unCollect, unCollect, unCollect, unCollect);
}

QTreeView* ACSUserFingerPrintInfoWidget::FingerView() const
{
    return m_pTableViewFinger;
}

void ACSUserFingerPrintInfoWidget::ShowFingerPicture(const QString& path)
{
    if (path.isEmpty())
        return;
    QPixmap picture(path);
    if (picture.isNull())
        return;
    m_pLblFinger->setPixmap(picture.scaled(m_pLblFinger->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

QString ACSUserFingerPrintInfoWidget::StatusText() const
{
    return m_pLabelFinger->text();
}

void ACSUserFingerPrintInfoWidget::ShowPrompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

bool ACSUserFingerPrintInfoWidget::Ask(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
           LXGUI::LXMessageBox::Ok;
}

void ACSUserFingerPrintInfoWidget::mousePressEvent(QMouseEvent* event)
{
    m_pTreeWidgetController->hide();
    QWidget::mousePressEvent(event);
}

void ACSUserFingerPrintInfoWidget::paintEvent(QPaintEvent*)
{
}
