#include "LocalNvr/qdiskmgrex.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "LocalNvr/qdiskinfoctrl30.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxprogressbar.h"
#include "orbsdk/orbsdknvrconfig.h"

QDiskmgrEx::QDiskmgrEx(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    QFile sheet(QStringLiteral("./Skin/theme1/Vaultor/QDiskmgrEx.css"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        m_scrollArea->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    m_strategy->insertItem(0, tr("Stop"));
    m_strategy->insertItem(1, tr("Overwrite"));
    m_version = 0x30000;
    connect(m_strategy, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QDiskmgrEx::SingnalStrategyChanged);
    m_bar = new LXGUI::LXProgressBar(this);
    m_bar->setObjectName(QStringLiteral("barDiskUsed"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    PlaceBar();
}

QDiskmgrEx::~QDiskmgrEx()
{
    ClearDisks();
}

void QDiskmgrEx::SetupUi()
{
    setObjectName(QStringLiteral("QDiskmgrEx"));
    resize(781, 515);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("Form"));

    auto* verticalLayout3 = new QVBoxLayout(this);
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    verticalLayout3->addLayout(row);

    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* label = new QLabel(tr("Strategy:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumHeight(14);
    verticalLayout->addWidget(label);
    m_strategy = new LXGUI::LXComboBox(this);
    m_strategy->setObjectName(QStringLiteral("cmbDiskStrategy"));
    m_strategy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_strategy->setMinimumWidth(200);
    verticalLayout->addWidget(m_strategy);
    row->addLayout(verticalLayout);
    row->addItem(new QSpacerItem(60, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto* verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* label2 = new QLabel(tr("Total/Free:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setMinimumHeight(14);
    verticalLayout2->addWidget(label2);
    m_summary = new QLabel(tr("0.00G/0.00G"), this);
    m_summary->setObjectName(QStringLiteral("label_3"));
    m_summary->setMinimumHeight(14);
    verticalLayout2->addWidget(m_summary);
    row->addLayout(verticalLayout2);
    row->addItem(new QSpacerItem(58, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 761, 445);
    contents->setAutoFillBackground(true);
    auto* gridLayout3 = new QGridLayout(contents);
    gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout3->setContentsMargins(0, 0, 0, 0);
    m_diskLayout = new QVBoxLayout;
    m_diskLayout->setObjectName(QStringLiteral("diskLayout"));
    gridLayout3->addLayout(m_diskLayout, 0, 0);
    m_scrollArea->setWidget(contents);
    verticalLayout3->addWidget(m_scrollArea);
}

int QDiskmgrEx::Strategy() const
{
    return m_strategy->currentIndex();
}

QList<QDiskInfoCtrl30*> QDiskmgrEx::DiskControls() const
{
    QList<QDiskInfoCtrl30*> controls;
    for (int i = 0; i < m_diskLayout->count(); ++i) {
        if (auto* control = qobject_cast<QDiskInfoCtrl30*>(m_diskLayout->itemAt(i)->widget()))
            controls.append(control);
    }
    return controls;
}

int QDiskmgrEx::DiskCount() const
{
    return DiskControls().size();
}

void QDiskmgrEx::ClearDisks()
{
    for (int i = m_diskLayout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = m_diskLayout->takeAt(i);
        if (QWidget* widget = item->widget()) {
            if (qobject_cast<QDiskInfoCtrl30*>(widget))
                delete widget;
        }
        delete item;
    }
}

void QDiskmgrEx::SetDiskInfo(int version, int64_t deviceId, int strategy, const OrbSdk::DevConfig_HardDiskState* oldState,
                             const OrbSdk::DevConfigEx_VAULTORHardDiskState* newState)
{
    m_version = version;
    // A load ends the wait for a restarting NVR.
    if (m_bar->maximum() == 0) {
        m_bar->setRange(0, 100);
        m_bar->setValue(m_barValue);
    }
    // An operator's choice and a loaded value alike are written back by the control page.
    if (strategy == 0 || strategy == 1)
        m_strategy->setCurrentIndex(strategy);
    ClearDisks();

    double allocated = 0;
    double unfilled = 0;
    if (version >= 0x30000) {
        if (!newState)
            return;
        const uint32_t count = qMin<uint32_t>(newState->nCount, OrbSdk::DevConfigEx_VaultorHardDiskFields::kMaxDisks);
        for (uint32_t i = 0; i < count; ++i) {
            const OrbSdk::DevConfigEx_VaultorDiskInfo& entry = newState->stuDisks[i];
            if (entry.dwTotal == 0)
                continue;
            auto* control = new QDiskInfoCtrl30(nullptr);
            control->setObjectName(QStringLiteral("pDiskInfoCtrl30"));
            m_diskLayout->addWidget(control);
            allocated += double(entry.dwAllocated) / 1024.0;
            unfilled += double(entry.dwAllocatedFree) / 1024.0;
            control->SetDiskStateEx(version, deviceId, entry);
            connect(control, &QDiskInfoCtrl30::SingnalReallocDisk, this, &QDiskmgrEx::OnReallocDisk);
        }
    } else {
        if (!oldState)
            return;
        const uint32_t count = qMin<uint32_t>(oldState->nCount, OrbSdk::DevConfig_HardDiskState::kMaxDisks);
        for (uint32_t i = 0; i < count; ++i) {
            const OrbSdk::DevConfig_HardDiskInfo& entry = oldState->stuDisks[i];
            if (entry.dwSize == 0)
                continue;
            auto* control = new QDiskInfoCtrl30(nullptr);
            control->setObjectName(QStringLiteral("pDiskInfoCtrl30"));
            m_diskLayout->addWidget(control);
            control->SetDiskState(version, deviceId, entry);
            connect(control, &QDiskInfoCtrl30::SingnalReleaseDisk, this, &QDiskmgrEx::OnReleaseDisk);
        }
    }
    m_summary->setText(QStringLiteral("%1G/%2G").arg(allocated, 0, 'f', 2).arg(unfilled, 0, 'f', 2));
    m_barValue = allocated > 0 ? int((allocated - unfilled) / allocated * 100) : 100;
    m_bar->setValue(m_barValue);
    m_diskLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

void QDiskmgrEx::OnReleaseDisk(uint8_t disknum)
{
    emit SingnalReleaseDisk(disknum);
}

void QDiskmgrEx::OnReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize)
{
    for (QDiskInfoCtrl30* control : DiskControls())
        control->DisableControls();
    // The NVR restarts its recording now: the bar runs until the page is loaded again.
    m_barValue = m_bar->value();
    m_bar->setRange(0, 0);
    emit SingnalReallocDisk(disknum, uiNewSpaceSize);
}

void QDiskmgrEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceBar();
}

void QDiskmgrEx::PlaceBar()
{
    if (m_bar)
        m_bar->setGeometry(m_summary->geometry().right() + 60, 30, 100, 14);
}
