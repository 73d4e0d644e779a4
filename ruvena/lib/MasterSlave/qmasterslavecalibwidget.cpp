#include "MasterSlave/qmasterslavecalibwidget.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshaperectangular.h"
#include "MasterSlave/calibpointitem.h"
#include "MasterSlave/qmasterdrawwidget.h"
#include "Traffic/ptzbuttons.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"

namespace {

// A text field of a device record, which need not hold its terminator.
QString FieldText(const char* field, size_t size)
{
    return QString::fromLocal8Bit(field, int(strnlen(field, size)));
}

// The type entries into the map (type name to its second texts, in entry order); each new name is added
// to the combo.
void CollectTypes(const IvsTrackerEntry* entries, int32_t count, QMap<QString, QStringList>* map, QComboBox* combo)
{
    map->clear();
    const int n = std::clamp<int32_t>(count, 0, kIvsMaxTrackerEntries);
    for (int i = 0; i < n; ++i) {
        const QString type = FieldText(entries[i].szType, sizeof entries[i].szType);
        const QString second = FieldText(entries[i].szSecond, sizeof entries[i].szSecond);
        auto it = map->find(type);
        if (it != map->end()) {
            it->append(second);
        } else {
            map->insert(type, QStringList{second});
            combo->addItem(type);
        }
    }
}

} // namespace

QMasterSlaveCalibWidget::QMasterSlaveCalibWidget(QWidget* parent)
    : QWidget(parent),
      m_calibPoints(std::make_unique<IvsCalibratePointList>()),
      m_trackerConfig(std::make_unique<IvsMasterSlaveGlobal>())
{
    m_trackerConfig->nSize = int32_t(sizeof(IvsMasterSlaveGlobal));
    m_pSlaveCenter = new QShapeDot;
    m_pSlaveCenter->SetMarkStyle(3, 8);
    m_slaveOperator.AddShape(m_pSlaveCenter);
    m_slaveOperator.SetCurrentShape(m_pSlaveCenter);
}

QMasterSlaveCalibWidget::~QMasterSlaveCalibWidget()
{
    // The rows' items are the page's: a host that never cleared the page would leave them behind.
    m_masterOperator.Clear();
    if (m_tblCalibPointWidget) {
        m_tblCalibPointWidget->blockSignals(true);
        for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row)
            DeletePointItem(ItemOf(m_tblCalibPointWidget->item(row, 0)));
        m_tblCalibPointWidget->setRowCount(0);
    }
    // The views point at the operators: they go first.
    delete m_form;
    m_form = nullptr;
    m_slaveOperator.Clear();
    delete m_pSlaveCenter;
}

void QMasterSlaveCalibWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    setStyleSheet(styleSheet);
    m_videoWidget_Slave->LoadCursors(uiDir);
    InitUI();
}

bool QMasterSlaveCalibWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        if (CheckUI())
            ClearCalibUI();
        m_masterOperator.Clear();
        m_form->setParent(nullptr);
        delete m_form;
        m_form = nullptr;
    }
    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QMasterSlaveCalibWidget.ui"), this);

    auto find = [this](auto*& child, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(child)>>;
        child = m_form ? m_form->findChild<T*>(QLatin1String(name)) : nullptr;
    };
    find(m_ckSlaveSelfTrackEnable, "m_ckSlaveSelfTrackEnable");
    find(m_cmbCameraType, "m_cmbCameraType");
    find(m_cmbCameraSceneType, "m_cmbCameraSceneType");
    find(m_cmbDomeType, "m_cmbDomeType");
    find(m_widVideoBG_Master, "m_widVideoBG_Master");
    find(m_videoWidget_Master, "m_videoWidget_Master");
    find(m_btnAddCalibPoint, "m_btnAddCalibPoint");
    find(m_btnDeleteCalibPoint, "m_btnDeleteCalibPoint");
    find(m_btnShowRegion, "m_btnShowRegion");
    find(m_btnOverallView, "m_btnOverallView");
    find(m_btnCalibrate, "m_btnCalibrate");
    find(m_btnPointTrack, "m_btnPointTrack");
    find(m_tblCalibPointWidget, "m_tblCalibPointWidget");
    find(m_widVideoBG_Slave, "m_widVideoBG_Slave");
    find(m_videoWidget_Slave, "m_videoWidget_Slave");
    find(m_widOperateBG_Slave, "m_widOperateBG_Slave");
    FindPtzButtons(m_form, m_ptzButtons);
    find(m_hsSpeed, "m_hsSpeed");
    find(gridLayout, "gridLayout");
    // The master view must be the master-slave canvas: only it sends the test presses to the tracker.
    if (m_videoWidget_Master && !dynamic_cast<QMasterDrawWidget*>(m_videoWidget_Master))
        m_videoWidget_Master = nullptr;
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QMasterSlaveCalibWidget::CheckUI() const
{
    return m_form && m_ckSlaveSelfTrackEnable && m_cmbCameraType && m_cmbCameraSceneType && m_cmbDomeType
           && m_widVideoBG_Master && m_videoWidget_Master && m_btnAddCalibPoint && m_btnDeleteCalibPoint
           && m_btnShowRegion && m_btnOverallView && m_btnCalibrate && m_btnPointTrack && m_tblCalibPointWidget
           && m_widVideoBG_Slave && m_videoWidget_Slave && m_widOperateBG_Slave && m_hsSpeed
           && std::all_of(std::begin(m_ptzButtons), std::end(m_ptzButtons), [](auto* b) { return b != nullptr; });
}

void QMasterSlaveCalibWidget::InitUI()
{
    m_formRect = m_form->geometry();
    m_masterViewRect = m_videoWidget_Master->geometry();
    if (gridLayout)
        gridLayout->setContentsMargins(gridLayout->horizontalSpacing(), gridLayout->verticalSpacing(),
                                       gridLayout->horizontalSpacing(), gridLayout->verticalSpacing());
    delete layout();
    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_form);

    m_videoWidget_Master->SetShapeOperator(&m_masterOperator);
    m_videoWidget_Slave->SetShapeOperator(&m_slaveOperator);
    m_videoWidget_Slave->SetBorderWidth(15);
    SetAddingPoint(false);
    m_ckSlaveSelfTrackEnable->setChecked(true);
    InitPtzSpeedSlider(m_hsSpeed);

    m_pRegionRect = &m_videoWidget_Master->ZoomRect;
    connect(m_pRegionRect, &QIShapeBase::DrawStateChanged, this,
            &QMasterSlaveCalibWidget::ShowRegionShapeDrawStateChanged, Qt::UniqueConnection);
    PlaceSlaveCenter();

    m_tblCalibPointWidget->setColumnCount(1);
    m_tblCalibPointWidget->horizontalHeader()->setSectionsClickable(false);
    m_tblCalibPointWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tblCalibPointWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblCalibPointWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QComboBox* combo : {m_cmbCameraType, m_cmbCameraSceneType, m_cmbDomeType})
        combo->setView(new QListView(combo));
    InitPtzButtons();
    UpdateControls();
    m_btnShowRegion->setEnabled(!m_bRegionZoomed);
    m_btnOverallView->setEnabled(m_bRegionZoomed);
}

void QMasterSlaveCalibWidget::InitPtzButtons()
{
    BindPtzButtons(&m_ptzGroup, m_ptzButtons, kPtzButtons, m_videoWidget_Slave);
}

QDrawWidget* QMasterSlaveCalibWidget::GetMasterVideoWidget() const
{
    return m_videoWidget_Master;
}

// --- control states -------------------------------------------------------------------------------------

void QMasterSlaveCalibWidget::UpdateControls()
{
    if (!CheckUI())
        return;
    const bool s = m_bSelfTracking;
    const bool a = m_bAddingPoint;
    const bool r = m_bRegionDrawing;
    const bool t = m_bTestRunning;
    bool calibControls = false;
    bool drawMode = false;
    int displayMode = 0;
    if (s) {
        calibControls = !(a && r) && !t;
        SetPointTrackEnabled(!a);
        drawMode = !t || r || a;
        if (!r && !t)
            displayMode = 1;
        else if (r && !(a && t))
            displayMode = 2;
    } else {
        SetPointTrackEnabled(true);
        drawMode = r || !t;
        displayMode = r ? 2 : 0;
    }
    SetCalibControlsEnabled(calibControls);
    SetMasterDrawMode(drawMode);
    SetMasterDisplayMode(displayMode);
}

void QMasterSlaveCalibWidget::SetMasterDisplayMode(int mode)
{
    if (mode == m_nMasterDisplayMode)
        return;
    m_nMasterDisplayMode = mode;
    m_masterOperator.Clear();
    if (mode == 1) {
        ShowPointMarkers();
    } else if (mode == 2 && m_pRegionRect) {
        m_masterOperator.AddShape(m_pRegionRect);
        m_masterOperator.StartDrawShape(m_pRegionRect);
    }
}

void QMasterSlaveCalibWidget::ShowPointMarkers()
{
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row)
        if (CalibPointItem* item = ItemOf(m_tblCalibPointWidget->item(row, 0)))
            m_masterOperator.AddShape(item->pMarker);
    if (CalibPointItem* current = ItemOf(m_tblCalibPointWidget->currentItem()))
        m_masterOperator.SetCurrentShape(current->pMarker);
}

void QMasterSlaveCalibWidget::SetTestRunning(bool running)
{
    m_bTestRunning = running;
    if (m_btnPointTrack)
        m_btnPointTrack->setText(running ? tr("Stop Test") : tr("Start Test"));
    UpdateControls();
}

void QMasterSlaveCalibWidget::SetAddingPoint(bool adding)
{
    m_bAddingPoint = adding;
    if (m_btnAddCalibPoint)
        m_btnAddCalibPoint->setText(adding ? tr("Complete") : tr("Add Calib"));
    UpdateControls();
}

void QMasterSlaveCalibWidget::SetSelfTrackEnabled(bool enabled)
{
    m_bSelfTracking = enabled;
    UpdateControls();
}

void QMasterSlaveCalibWidget::SetRegionDrawing(bool drawing)
{
    m_bRegionDrawing = drawing;
    UpdateControls();
}

void QMasterSlaveCalibWidget::SetCalibControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_btnAddCalibPoint, m_btnDeleteCalibPoint,
                                                            m_tblCalibPointWidget, m_btnCalibrate,
                                                            m_videoWidget_Slave, m_widOperateBG_Slave})
        if (control)
            control->setEnabled(enabled);
}

void QMasterSlaveCalibWidget::SetPointTrackEnabled(bool enabled)
{
    if (m_btnPointTrack)
        m_btnPointTrack->setEnabled(enabled);
}

void QMasterSlaveCalibWidget::SetMasterDrawMode(bool draw)
{
    if (auto* master = dynamic_cast<QMasterDrawWidget*>(m_videoWidget_Master))
        master->SetDrawMode(draw);
}

// --- what the host hands in and takes back ---------------------------------------------------------------

void QMasterSlaveCalibWidget::LoadCameraTypes(const IvsMasterSlaveCaps* caps)
{
    if (!caps || !CheckUI())
        return;
    m_cmbCameraType->clear();
    m_cmbDomeType->clear();
    CollectTypes(caps->cameras, caps->nCameraCount, &m_cameraTypes, m_cmbCameraType);
    // The scene combo follows the first camera type.
    m_cmbCameraType->setCurrentIndex(-1);
    m_cmbCameraType->setCurrentIndex(0);
    CollectTypes(caps->domes, caps->nDomeCount, &m_domeTypes, m_cmbDomeType);
}

void QMasterSlaveCalibWidget::on_m_cmbCameraType_currentIndexChanged(int index)
{
    if (!CheckUI())
        return;
    m_cmbCameraSceneType->clear();
    if (index < 0)
        return;
    const auto it = m_cameraTypes.constFind(m_cmbCameraType->itemText(index));
    if (it == m_cameraTypes.constEnd())
        return;
    for (const QString& scene : *it)
        m_cmbCameraSceneType->addItem(scene == QLatin1String("Usual Lens") ? tr("Usual Lens") : scene, scene);
}

void QMasterSlaveCalibWidget::ClearCalibUI()
{
    if (!CheckUI())
        return;
    SetSelfTrackEnabled(true);
    SetAddingPoint(false);
    SetRegionDrawing(false);
    SetTestRunning(false);
    SetRegionZoomed(false);
    m_nMasterDisplayMode = 0;
    m_masterOperator.Clear();
    const int rows = m_tblCalibPointWidget->rowCount();
    m_bTakeNextChange = false;
    m_tblCalibPointWidget->setCurrentCell(0, 0);
    for (int i = 0; i < rows; ++i) {
        CalibPointItem* item = ItemOf(m_tblCalibPointWidget->item(0, 0));
        m_bTakeNextChange = false;
        m_tblCalibPointWidget->removeRow(0);
        DeletePointItem(item);
    }
    m_bTakeNextChange = true;
}

void QMasterSlaveCalibWidget::SetDevice(int login, int masterChannel, int slaveChannel, int speed)
{
    m_nLoginHandle = int64_t(login);
    m_nMasterChannel = masterChannel;
    m_nSlaveChannel = slaveChannel;
    if (!CheckUI())
        return;
    if (speed >= 1 && speed <= 8) {
        m_hsSpeed->blockSignals(true);
        m_hsSpeed->setValue(speed);
        m_hsSpeed->blockSignals(false);
    } else {
        speed = m_hsSpeed->value();
    }
    if (auto* master = dynamic_cast<QMasterDrawWidget*>(m_videoWidget_Master))
        master->SetDevice(login, masterChannel);
    m_videoWidget_Slave->SetPtzDevice(login, slaveChannel, speed);
}

void QMasterSlaveCalibWidget::on_m_hsSpeed_valueChanged(int value)
{
    if (CheckUI())
        m_videoWidget_Slave->SetPtzDevice(int(m_nLoginHandle), m_nSlaveChannel, value);
}

void QMasterSlaveCalibWidget::SetCalibPoints(const IvsCalibratePointList& points)
{
    *m_calibPoints = points;
}

void QMasterSlaveCalibWidget::SetTrackerConfig(const IvsMasterSlaveGlobal& config)
{
    *m_trackerConfig = config;
}

void QMasterSlaveCalibWidget::ShowCalibConfig()
{
    if (!CheckUI())
        return;
    const int count = std::clamp<int32_t>(m_calibPoints->nCount, 0, kIvsMaxCalibratePoints);
    for (int i = 0; i < count; ++i)
        AddPointRow(&m_calibPoints->points[i]);
    MoveCurrentCell(0);
    if (m_pRegionRect)
        m_pRegionRect->SetRect(0, 0, m_videoWidget_Master->width(), m_videoWidget_Master->height());

    SetTrackMode(m_trackerConfig->nTrackMode);

    // A type name may fill its field without a terminator: it is read within the field only.
    const auto selectType = [](QComboBox* combo, const IvsTrackerEntry& entry) {
        combo->setCurrentIndex(combo->findText(FieldText(entry.szType, sizeof entry.szType),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    if (m_trackerConfig->nCameraCount > 0) {
        selectType(m_cmbCameraType, m_trackerConfig->cameras[0]);
        const QString scene = FieldText(m_trackerConfig->cameras[0].szSecond, sizeof m_trackerConfig->cameras[0].szSecond);
        m_cmbCameraSceneType->setCurrentIndex(m_cmbCameraSceneType->findData(scene));
    } else {
        m_cmbCameraType->setCurrentIndex(-1);
    }
    if (m_trackerConfig->nDomeCount > 0)
        selectType(m_cmbDomeType, m_trackerConfig->domes[0]);
    else
        m_cmbDomeType->setCurrentIndex(-1);
}

void QMasterSlaveCalibWidget::GetTrackerConfig(IvsMasterSlaveGlobal* config)
{
    if (!config || !CheckUI())
        return;
    config->nTrackMode = m_nCurrentTrackMode;
    std::fill(std::begin(config->cameras), std::end(config->cameras), IvsTrackerEntry());
    std::fill(std::begin(config->domes), std::end(config->domes), IvsTrackerEntry());
    config->nCameraCount = 1;
    CopyTextToField(m_cmbCameraType->currentText(), config->cameras[0].szType, int(sizeof config->cameras[0].szType));
    CopyTextToField(m_cmbCameraSceneType->currentData().toString(), config->cameras[0].szSecond,
                    int(sizeof config->cameras[0].szSecond));
    config->nDomeCount = 1;
    CopyTextToField(m_cmbDomeType->currentText(), config->domes[0].szType, int(sizeof config->domes[0].szType));
}

void QMasterSlaveCalibWidget::SetTrackMode(int mode)
{
    m_nCurrentTrackMode = mode;
    m_bSelfTracking = (mode == kSelfTrackMode);
    UpdateControls();
    if (m_ckSlaveSelfTrackEnable)
        m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
}
