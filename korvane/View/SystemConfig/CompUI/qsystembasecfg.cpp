#include "View/SystemConfig/CompUI/qsystembasecfg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxradiobutton.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"

namespace {
const int kComboHeight = 24;

QHBoxLayout* RowLayout(const char* name, int spacing = -1)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    if (spacing >= 0)
        row->setSpacing(spacing);
    return row;
}

QSpacerItem* Spacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The index of the first item carrying the value; -1 when none does.
int IndexOfValue(const QComboBox* combo, int value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value)
            return i;
    }
    return -1;
}
} // namespace

QSystemBaseCfg::QSystemBaseCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    FillCombos();
    RestoreDefault();
}

void QSystemBaseCfg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemBaseCfg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(645, 308);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };

    QLabel* lblInitial = label("label", tr("Initial Page:"));
    lblInitial->setMinimumWidth(90);
    grid->addWidget(lblInitial, 0, 0);
    comboDefaultPage = new LXGUI::LXComboBox(this);
    comboDefaultPage->setObjectName(QStringLiteral("comboDefaultPage"));
    comboDefaultPage->setFixedHeight(kComboHeight);
    QHBoxLayout* row0 = RowLayout("horizontalLayout_5");
    row0->addWidget(comboDefaultPage);
    row0->addItem(Spacer());
    grid->addLayout(row0, 0, 1, 1, 2);

    grid->addWidget(label("label_2", tr("Maximum Behaviour:")), 1, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    QHBoxLayout* row1 = RowLayout("horizontalLayout_4", 10);
    widget->setLayout(row1);
    row1->setContentsMargins(0, 0, 0, 0);
    radioFullScreen = new LXGUI::LXRadioButton(widget);
    radioFullScreen->setObjectName(QStringLiteral("radioFullScreen"));
    radioFullScreen->setText(tr("Full Screen"));
    radioMaximumWindow = new LXGUI::LXRadioButton(widget);
    radioMaximumWindow->setObjectName(QStringLiteral("radioMaximumWindow"));
    radioMaximumWindow->setText(tr("Maximum Window"));
    row1->addWidget(radioFullScreen);
    row1->addWidget(radioMaximumWindow);
    row1->addItem(Spacer());
    grid->addWidget(widget, 1, 1, 1, 2);

    grid->addWidget(label("label_3", tr("Minimum Behaviour:")), 2, 0);
    chkFloatWindow = new LXGUI::LXCheckBox(this);
    chkFloatWindow->setObjectName(QStringLiteral("chkFloatWindow"));
    chkFloatWindow->setText(tr("Show Floating Window"));
    QHBoxLayout* row2 = RowLayout("horizontalLayout_3");
    row2->addWidget(chkFloatWindow);
    row2->addItem(Spacer());
    grid->addLayout(row2, 2, 1, 1, 2);

    grid->addWidget(label("label_5", tr("Default Video Scale:")), 3, 0);
    auto* widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    QHBoxLayout* row3 = RowLayout("horizontalLayout", 10);
    widget_2->setLayout(row3);
    row3->setContentsMargins(0, 0, 0, 0);
    radioOriginal = new LXGUI::LXRadioButton(widget_2);
    radioOriginal->setObjectName(QStringLiteral("radioOriginal"));
    radioOriginal->setText(tr("Original"));
    radioExpanding = new LXGUI::LXRadioButton(widget_2);
    radioExpanding->setObjectName(QStringLiteral("radioExpanding"));
    radioExpanding->setText(tr("Expanding"));
    row3->addWidget(radioOriginal);
    row3->addWidget(radioExpanding);
    row3->addItem(Spacer());
    grid->addWidget(widget_2, 3, 1, 1, 2);

    grid->addWidget(label("label_4", tr("Default Device Tree:")), 4, 0);
    comboDevTreeType = new LXGUI::LXComboBox(this);
    comboDevTreeType->setObjectName(QStringLiteral("comboDevTreeType"));
    comboDevTreeType->setFixedHeight(kComboHeight);
    QHBoxLayout* row4 = RowLayout("horizontalLayout_2");
    row4->addWidget(comboDevTreeType);
    row4->addItem(Spacer());
    grid->addLayout(row4, 4, 1, 1, 2);

    QLabel* lblTip = label("lblTip", tr("Active after restart. Used for preview, replay, ACS and screenwall."));
    lblTip->setWordWrap(true);
    grid->addWidget(lblTip, 5, 1, 1, 2);

    grid->addWidget(label("label_6", tr("Audio Enhance Level:")), 6, 0);
    comboAudioEnhanceLevel = new LXGUI::LXComboBox(this);
    comboAudioEnhanceLevel->setObjectName(QStringLiteral("comboAudioEnhanceLevel"));
    comboAudioEnhanceLevel->setFixedHeight(kComboHeight);
    grid->addWidget(comboAudioEnhanceLevel, 6, 1);
    grid->addItem(Spacer(), 6, 2);

    grid->addWidget(label("label_7", tr("Video Decode Type:")), 7, 0);
    comboVideoDecodeType = new LXGUI::LXComboBox(this);
    comboVideoDecodeType->setObjectName(QStringLiteral("comboVideoDecodeType"));
    grid->addWidget(comboVideoDecodeType, 7, 1);
    grid->addItem(Spacer(), 7, 2);

    for (QAbstractButton* button : {static_cast<QAbstractButton*>(radioFullScreen),
                                    static_cast<QAbstractButton*>(radioMaximumWindow),
                                    static_cast<QAbstractButton*>(chkFloatWindow),
                                    static_cast<QAbstractButton*>(radioOriginal),
                                    static_cast<QAbstractButton*>(radioExpanding)})
        button->setFocusPolicy(Qt::NoFocus);

    setTabOrder(comboDefaultPage, radioFullScreen);
    setTabOrder(radioFullScreen, radioMaximumWindow);
    setTabOrder(radioMaximumWindow, chkFloatWindow);
    setTabOrder(chkFloatWindow, comboDevTreeType);
    setTabOrder(comboDevTreeType, radioOriginal);
    setTabOrder(radioOriginal, radioExpanding);
}

void QSystemBaseCfg::FillCombos()
{
    comboDefaultPage->addItem(tr("New page"), 0);
    comboDefaultPage->addItem(tr("Preview"), 1);
    // The two modules the start-up can open in place of the home page, named as their home tiles are; every
    // module is also reached from its home tile.
    const QStringList modules = GetAllModuleIds();
    comboDefaultPage->addItem(modules.value(ACS_MODULE), 2);
    comboDefaultPage->addItem(modules.value(VDP_MODULE), 3);
    comboDefaultPage->addItem(tr("Resume Last Page"), 4);

    comboDevTreeType->addItem(tr("Device Tree(By Device)"), 0);
    comboDevTreeType->addItem(tr("Region Tree(By Channel)"), 1);

    comboAudioEnhanceLevel->addItem(QObject::tr("Close"));
    for (int level = 1; level <= 5; ++level)
        comboAudioEnhanceLevel->addItem(QString::number(level));

    comboVideoDecodeType->addItem(tr("Default Decode"));
    comboVideoDecodeType->addItem(tr("Soft Decode"));
    comboVideoDecodeType->addItem(tr("Hard Decode"));
}

bool QSystemBaseCfg::SaveConfig()
{
    SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    if (comboDefaultPage->currentIndex() >= 0)
        c.InitialPage = comboDefaultPage->currentData().toInt();
    if (radioFullScreen->isChecked())
        c.MaximumBehavior = 0;
    else if (radioMaximumWindow->isChecked())
        c.MaximumBehavior = 1;
    c.ShowFloatingWindow = chkFloatWindow->isChecked();
    // Only the kind for the next start: the trees keep the kind of this run.
    if (comboDevTreeType->currentIndex() >= 0)
        c.DeviceTreeType = comboDevTreeType->currentData().toInt();
    if (radioOriginal->isChecked())
        c.DefaultVideoScale = 0;
    else if (radioExpanding->isChecked())
        c.DefaultVideoScale = 1;

    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    const int level = comboAudioEnhanceLevel->currentIndex() - 1;
    if (level != c.AudioEnhanceLevel) {
        c.AudioEnhanceLevel = level;
        if (render != nullptr)
            render->SetAudioEnhanceLevel(level);
    }
    const int decodeType = comboVideoDecodeType->currentIndex();
    if (decodeType != c.VideoDecodeType) {
        c.VideoDecodeType = decodeType;
        if (render != nullptr)
            render->SetVideoDecodeType(decodeType);
    }
    return true;
}

void QSystemBaseCfg::LoadConfig()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    const int page = IndexOfValue(comboDefaultPage, c.InitialPage);
    if (page >= 0)
        comboDefaultPage->setCurrentIndex(page);
    if (c.MaximumBehavior == 0)
        radioFullScreen->setChecked(true);
    else if (c.MaximumBehavior == 1)
        radioMaximumWindow->setChecked(true);
    chkFloatWindow->setChecked(c.ShowFloatingWindow);
    const int tree = IndexOfValue(comboDevTreeType, c.DeviceTreeType);
    if (tree >= 0)
        comboDevTreeType->setCurrentIndex(tree);
    comboAudioEnhanceLevel->setCurrentIndex(c.AudioEnhanceLevel + 1);
    if (c.DefaultVideoScale == 0)
        radioOriginal->setChecked(true);
    else if (c.DefaultVideoScale == 1)
        radioExpanding->setChecked(true);
    comboVideoDecodeType->setCurrentIndex(c.VideoDecodeType);
}

void QSystemBaseCfg::RestoreDefault()
{
    comboDefaultPage->setCurrentIndex(0);
    comboDevTreeType->setCurrentIndex(0);
    radioFullScreen->setChecked(true);
    radioOriginal->setChecked(true);
    chkFloatWindow->setChecked(false);
    comboAudioEnhanceLevel->setCurrentIndex(0);
    comboVideoDecodeType->setCurrentIndex(0);
}

bool QSystemBaseCfg::IsChanged()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    if (comboDefaultPage->currentIndex() >= 0 && comboDefaultPage->currentData().toInt() != c.InitialPage)
        return true;
    if ((c.MaximumBehavior == 0 && !radioFullScreen->isChecked())
        || (c.MaximumBehavior == 1 && !radioMaximumWindow->isChecked()))
        return true;
    if (chkFloatWindow->isChecked() != c.ShowFloatingWindow)
        return true;
    if (comboDevTreeType->currentIndex() >= 0 && comboDevTreeType->currentData().toInt() != c.DeviceTreeType)
        return true;
    if ((c.DefaultVideoScale == 0 && !radioOriginal->isChecked())
        || (c.DefaultVideoScale == 1 && !radioExpanding->isChecked()))
        return true;
    if (comboAudioEnhanceLevel->currentIndex() != c.AudioEnhanceLevel + 1)
        return true;
    return comboVideoDecodeType->currentIndex() != c.VideoDecodeType;
}
