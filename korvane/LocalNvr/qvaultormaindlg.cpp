#include "LocalNvr/qvaultormaindlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "LocalNvr/localvaultorctrl.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
const char kNvrAddress[] = "127.0.0.1";
const uint32_t kNvrPort = 37777;

QSpacerItem* HSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem* VSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QLabel* TipLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setWordWrap(false);
    label->setScaledContents(false);
    return label;
}
} // namespace

struct QVaultorMainDlg::Form
{
    QGridLayout* gridLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    PixmapButtonEx* pbtnImage = nullptr;
    QWidget* wgtTip1 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* desc = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* plblHere = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* wgtTip2 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* desc_2 = nullptr;

    void setupUi(QWidget* page)
    {
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("QVaultorMainDlg"));
        page->resize(690, 543);
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout_2 = new QGridLayout(page);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->addItem(VSpacer(), 0, 1);
        gridLayout_2->addItem(HSpacer(), 1, 0);
        gridLayout_2->addItem(HSpacer(), 1, 2);
        gridLayout_2->addItem(VSpacer(), 2, 1);

        widget = new QWidget(page);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        widget->setMinimumSize(200, 200);
        gridLayout_2->addWidget(widget, 1, 1);
        gridLayout = new QGridLayout(widget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));

        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout_3->addItem(HSpacer());
        pbtnImage = new PixmapButtonEx(widget);
        pbtnImage->setObjectName(QStringLiteral("pbtnImage"));
        pbtnImage->setEnabled(false);
        pbtnImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pbtnImage->setMinimumSize(120, 120);
        pbtnImage->setMaximumSize(120, 120);
        pbtnImage->setLayoutDirection(Qt::LeftToRight);
        pbtnImage->setAutoFillBackground(false);
        horizontalLayout_3->addWidget(pbtnImage);
        horizontalLayout_3->addItem(HSpacer());
        gridLayout->addLayout(horizontalLayout_3, 0, 0);

        wgtTip1 = new QWidget(widget);
        wgtTip1->setObjectName(QStringLiteral("wgtTip1"));
        gridLayout_3 = new QGridLayout(wgtTip1);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setSpacing(0);
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(2);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->addItem(HSpacer());
        desc = TipLabel(wgtTip1, "desc");
        horizontalLayout->addWidget(desc);
        horizontalLayout->addItem(HSpacer());
        verticalLayout->addLayout(horizontalLayout);
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(5);
        horizontalLayout_2->addItem(HSpacer());
        label_2 = new QLabel(wgtTip1);
        label_2->setObjectName(QStringLiteral("label_2"));
        horizontalLayout_2->addWidget(label_2);
        plblHere = new QLabel(wgtTip1);
        plblHere->setObjectName(QStringLiteral("plblHere"));
        QFont bold = plblHere->font();
        bold.setWeight(QFont::Bold);
        plblHere->setFont(bold);
        plblHere->setCursor(Qt::PointingHandCursor);
        plblHere->setStyleSheet(QStringLiteral("color:rgb(0, 170, 255)"));
        horizontalLayout_2->addWidget(plblHere);
        label_3 = new QLabel(wgtTip1);
        label_3->setObjectName(QStringLiteral("label_3"));
        label_3->setCursor(Qt::ArrowCursor);
        horizontalLayout_2->addWidget(label_3);
        horizontalLayout_2->addItem(HSpacer());
        verticalLayout->addLayout(horizontalLayout_2);
        gridLayout_3->addLayout(verticalLayout, 0, 0);
        gridLayout->addWidget(wgtTip1, 1, 0);

        wgtTip2 = new QWidget(widget);
        wgtTip2->setObjectName(QStringLiteral("wgtTip2"));
        gridLayout_4 = new QGridLayout(wgtTip2);
        gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
        gridLayout_4->setSpacing(0);
        gridLayout_4->setContentsMargins(0, 0, 0, 0);
        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        horizontalLayout_4->addItem(HSpacer());
        desc_2 = TipLabel(wgtTip2, "desc_2");
        horizontalLayout_4->addWidget(desc_2);
        horizontalLayout_4->addItem(HSpacer());
        gridLayout_4->addLayout(horizontalLayout_4, 0, 0);
        gridLayout->addWidget(wgtTip2, 2, 0);
        gridLayout->addItem(VSpacer(), 3, 0);

        retranslateUi(page);
    }

    void retranslateUi(QWidget* page)
    {
        page->setWindowTitle(QCoreApplication::translate("QVaultorMainDlg", "Form"));
        pbtnImage->setText(QString());
        desc->setText(QCoreApplication::translate("QVaultorMainDlg", "No Local Vaultor Find,"));
        label_2->setText(QCoreApplication::translate("QVaultorMainDlg", "Click"));
        plblHere->setText(QCoreApplication::translate("QVaultorMainDlg", "here"));
        label_3->setText(QCoreApplication::translate("QVaultorMainDlg", "To Add."));
        desc_2->setText(QCoreApplication::translate("QVaultorMainDlg", "No Local Vaultor Find."));
    }
};

QVaultorMainDlg::QVaultorMainDlg(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->setupUi(this);

    // The button is disabled, so it always paints the disabled image: the picture's top-left part.
    const QPixmap picture(QStringLiteral("./Skin/theme1/Vaultor/default_Vaultor.png"));
    const QPixmap part = picture.isNull() ? QPixmap() : picture.copy(QRect(0, 0, 200, 200));
    m_ui->pbtnImage->SetPixmaps(part, part, part, part, QPixmap());

    m_ui->plblHere->installEventFilter(this);

    // Which message shows is decided once: an install made later shows after the frame is built again.
    const bool installed = IsLocalVaultorInstalled();
    m_ui->wgtTip1->setVisible(installed);
    m_ui->wgtTip2->setVisible(!installed);
}

QVaultorMainDlg::~QVaultorMainDlg() = default;

bool QVaultorMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_ui->plblHere || event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);

    // A failed start is not reported: the add is made all the same, and the page stays until the control
    // page finds the device.
    if (!IsLocalVaultorRunning())
        StartLocalVaultor();
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager) {
        const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
        devices->AddDevice(1, "Vaultor", kNvrAddress, kNvrPort, config.LocalNvrLoginUser.toStdString(),
                           config.LocalNvrLoginPassword.toStdString(), 1, 0);
    }
    return true;
}
