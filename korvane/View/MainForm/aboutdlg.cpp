#include "View/MainForm/aboutdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "wkl/dprintlog.h"

AboutDlg::AboutDlg(QWidget* parent) : LXGUI::LXDialog(parent, 1)
{
    auto* form = new QWidget(GetCentralWidget());
    form->setObjectName(QStringLiteral("AboutDlg"));
    SetupUi(form);
    AddCentralWidget(form);
    m_lblDetail->setText(QStringLiteral("Korvane"));
    setFixedSize(280, 226);
    SetTitle(tr("About"));

    const QPixmap logo(QStringLiteral("./Skin/theme1/main/toolbar.png"));
    m_lblProduct->setPixmap(logo.copy(20, 5, 126, 45));
    m_lblVersionDetail->setText(QStringLiteral("V2.02.0"));
    m_lblDateDetail->setText(QStringLiteral("2020-09-14"));
    m_lblBitVersion->setText(QStringLiteral("64"));

    const bool open = QSystem::GetInstance()->m_SystemConfig.OpenDebugLog;
    m_ckbOpenLog->setChecked(open);
    OnOpenDebugLogStateChanged(open ? Qt::Checked : Qt::Unchecked);
    connect(m_ckbOpenLog, &QCheckBox::stateChanged, this, &AboutDlg::OnOpenDebugLogStateChanged);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("AboutDlg.css"), QStringLiteral("theme1/main"));
}

void AboutDlg::SetupUi(QWidget* form)
{
    form->resize(320, 194);
    auto* outer = new QVBoxLayout(form);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 0, 1, 1);
    auto* background = new QWidget(form);
    background->setObjectName(QStringLiteral("wgtBk"));
    outer->addWidget(background);

    auto* grid = new QGridLayout(background);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto label = [background](const char* name, const QString& text, int height) {
        auto* l = new QLabel(text, background);
        l->setObjectName(QLatin1String(name));
        if (height > 0)
            l->setFixedHeight(height);
        return l;
    };
    m_lblProduct = label("lblProduct", QString(), 40);
    grid->addWidget(m_lblProduct, 0, 0);
    grid->addItem(new QSpacerItem(149, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    auto* bits = new QHBoxLayout;
    bits->setObjectName(QStringLiteral("horizontalLayout_3"));
    bits->setSpacing(6);
    m_lblBitVersion = label("lblBitVersioin", QString(), 18);
    m_lblBitVersion->setMaximumWidth(40);
    bits->addWidget(m_lblBitVersion);
    bits->addWidget(label("lblDetail_2", tr("Bit Version"), 18));
    grid->addLayout(bits, 0, 2);
    m_lblDetail = label("lblDetail", tr("Product Details"), 18);
    grid->addWidget(m_lblDetail, 1, 0, 1, 3);
    auto* version = new QHBoxLayout;
    version->setObjectName(QStringLiteral("horizontalLayout_2"));
    version->setSpacing(10);
    version->addWidget(label("lblVersion", tr("Version:"), 18));
    m_lblVersionDetail = label("lblVersionDetail", QString(), 0);
    version->addWidget(m_lblVersionDetail);
    grid->addLayout(version, 2, 0, 1, 2);
    auto* date = new QHBoxLayout;
    date->setObjectName(QStringLiteral("horizontalLayout"));
    date->setSpacing(10);
    date->addWidget(label("lblDate", tr("Date:"), 18));
    m_lblDateDetail = label("lblDateDetail", QString(), 0);
    date->addWidget(m_lblDateDetail);
    grid->addLayout(date, 3, 0, 1, 2);
    m_ckbOpenLog = new LXGUI::LXCheckBox(tr("Open Debug Log"), background);
    m_ckbOpenLog->setObjectName(QStringLiteral("ckbOpenLog"));
    grid->addWidget(m_ckbOpenLog, 4, 0, 1, 2);
}

QLabel* AboutDlg::Label(const char* objectName) const
{
    return findChild<QLabel*>(QLatin1String(objectName));
}

void AboutDlg::OnOpenDebugLogStateChanged(int state)
{
    const bool on = state == Qt::Checked;
    wkl::DPrintLog::instance()->SetLevel(on ? 2 : 4);
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.OpenDebugLog = on;
    if (system->m_SystemIni)
        system->m_SystemIni->WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("OpenDebugLog"), on ? 1 : 0);
}
