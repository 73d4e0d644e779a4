/*
 * Shows one setting from each of two device records in a combo box and puts the chosen values back
 * before the records are written. LoadUI finds the boxes, InitUI fills them and ShowCurrentScene
 * selects the stored entries; GetConfigFromUI reverses that last step. LoadConfig runs off the GUI
 * thread and so touches m_global and m_module but no widget. The steps that use the boxes first
 * ask CheckUI, so they do nothing without a complete form.
 */
#include "Traffic/qivsplatepicconfigwidget.h"

#include <cstring>

#include <QComboBox>
#include <QListView>
#include <QVBoxLayout>

#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "Records/ivsplatehints.h"
#include "Records/ivsrecordprep.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr char kSceneTraffic[] = "Traffic";
} // namespace

QIvsPlatePicConfigWidget::QIvsPlatePicConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_module(std::make_unique<IvsAnalyseModule>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Called from a constructor, this runs the class's own version and not one of a derived class.
    // m_module and m_global already exist at this point.
    InitMembers();
}

QIvsPlatePicConfigWidget::~QIvsPlatePicConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
}

void QIvsPlatePicConfigWidget::InitMembers()
{
    // The base's own members were set up by its constructor; its timers are connected once only.
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_cmbPlateHints = nullptr;
    m_cmbPlateAnalyseMode = nullptr;
    ResetGlobal(m_global.get());
    // Two steps in each direction: LoadConfig and SaveConfig number the global record 0 and the
    // module record 1.
    m_loadDialog.setRange(0, 2);
    m_saveDialog.setRange(0, 2);
}

bool QIvsPlatePicConfigWidget::LoadUI(QString uiDir)
{
    DropForm();
    // The boxes belonged to the dropped form. Clearing the pointers first means that a failed load
    // leaves CheckUI false instead of leaving stale addresses.
    m_cmbPlateHints = nullptr;
    m_cmbPlateAnalyseMode = nullptr;
    if (!LoadForm(uiDir, QStringLiteral("QIvsPlatePicConfigWidget.ui")))
        return false;
    m_cmbPlateHints = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    m_cmbPlateAnalyseMode = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbPlateAnalyseMode"));
    if (!CheckUI())
        return false;
    // Qt matches slots to child objects by name, so this has to wait until the form's children
    // exist.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsPlatePicConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_cmbPlateHints && m_cmbPlateAnalyseMode;
}

void QIvsPlatePicConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    // The combo box takes ownership of the view it is given.
    m_cmbChls->setView(new QListView(m_cmbChls));
    m_cmbPlateHints->setView(new QListView(m_cmbPlateHints));
    m_cmbPlateAnalyseMode->setView(new QListView(m_cmbPlateAnalyseMode));
    m_cmbPlateHints->clear();
    for (const QString& hint : IvsPlateHints())
        m_cmbPlateHints->addItem(hint);
    m_cmbPlateAnalyseMode->clear();
    // The item data is the value that goes into nPlateMode: 0 for head, 1 for tail.
    m_cmbPlateAnalyseMode->addItem(tr("car head"), 0);
    m_cmbPlateAnalyseMode->addItem(tr("car tail"), 1);
}

// On the load task's thread: the records only.
bool QIvsPlatePicConfigWidget::LoadConfig()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    // A failed read of the global record ends the load; the module record is then not requested.
    return reads.Global(0, m_global.get()) && reads.Module(1, m_module.get());
}

void QIvsPlatePicConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    if (m_global->nPlateHintFlag > 0) {
        // The field is zero-terminated within its size only when the device kept it so.
        const QByteArray hint(m_global->szPlateHint, int(strnlen(m_global->szPlateHint, sizeof m_global->szPlateHint)));
        SelectComboByText(m_cmbPlateHints, hint.constData());
    } else {
        m_cmbPlateHints->setCurrentIndex(0);
    }
    const IvsAnalyseModule& module = *m_module;
    if (module.nModuleCount > 0 && module.modules[0].bPlateModeValid != 0)
        SetComboCurrentData(m_cmbPlateAnalyseMode, module.modules[0].nPlateMode);
    else
        m_cmbPlateAnalyseMode->setCurrentIndex(0);
}

void QIvsPlatePicConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    std::memset(m_global->szSceneType, 0, sizeof m_global->szSceneType);
    std::memcpy(m_global->szSceneType, kSceneTraffic, sizeof kSceneTraffic);
    // ShowCurrentScene reads the hint text just when this flag is positive, so flag and text are
    // set together.
    m_global->nPlateHintFlag = 1;
    GetComboTextLocal8Bit(m_cmbPlateHints, m_global->szPlateHint, int(sizeof m_global->szPlateHint));
    m_module->nModuleCount = 1;
    // From here on the mode counts as set. A channel that had none showed the first entry, so
    // saving it untouched stores 0.
    m_module->modules[0].bPlateModeValid = 1;
    GetComboCurrentData(m_cmbPlateAnalyseMode, &m_module->modules[0].nPlateMode);
}

bool QIvsPlatePicConfigWidget::SaveConfig()
{
    const IvsSaveWrites writes(*this, DeviceSdk());
    // The module record is sent after the global one has succeeded. If the module write fails, the
    // global record has already gone out.
    return writes.TrimmedGlobal(0, m_global.get()) && writes.Module(1, m_module.get());
}
