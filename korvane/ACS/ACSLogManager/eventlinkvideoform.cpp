#include "ACS/ACSLogManager/eventlinkvideoform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSLogManager/eventlinkvideoservices.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"

namespace {
QSpacerItem* Expanding()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem* FixedGap(int height)
{
    return new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

Facetta::LXImpPushButton* ActionButton(QWidget* host, const char* name, int width, bool fixedPolicy)
{
    auto* button = new Facetta::LXImpPushButton(host);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 24);
    if (fixedPolicy)
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}
} // namespace

namespace Ui {

void EventLinkVideo::setupUi(QWidget* host, const EventLinkVideoServices& services)
{
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("EventLinkVideo"));
    host->resize(1128, 652);
    gridLayout = new QGridLayout(host);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    wgtRealPlayCtrl = new QRealPlayCtrl(host);
    wgtRealPlayCtrl->setObjectName(QStringLiteral("wgtRealPlayCtrl"));
    wgtRealPlayCtrl->setFixedSize(700, 600);
    wgtRealPlayCtrl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_2->addWidget(wgtRealPlayCtrl);
    verticalSpacer = FixedGap(48);
    verticalLayout_2->addItem(verticalSpacer);
    gridLayout->addLayout(verticalLayout_2, 0, 0, 3, 1);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(Expanding());
    wgtEventPersonInfo = new EventPersonInfo(services.deviceManager, services.personStore, host);
    wgtEventPersonInfo->setObjectName(QStringLiteral("wgtEventPersonInfo"));
    wgtEventPersonInfo->setMinimumSize(310, 0);
    wgtEventPersonInfo->setMaximumSize(310, 16777215);
    wgtEventPersonInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(wgtEventPersonInfo);
    horizontalLayout->addItem(Expanding());
    gridLayout->addLayout(horizontalLayout, 0, 1);

    horizontalLayout_11 = new QHBoxLayout();
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout_11->setSpacing(10);
    horizontalLayout_11->addItem(Expanding());
    PixmapButtonEx** persons[] = {&m_btn0, &m_btn1, &m_btn2, &m_btn3, &m_btn4};
    for (int i = 0; i < 5; ++i) {
        auto* button = new PixmapButtonEx(host);
        button->setObjectName(QStringLiteral("m_btn%1").arg(i));
        button->setFixedSize(20, 20);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        horizontalLayout_11->addWidget(button);
        *persons[i] = button;
    }
    horizontalLayout_11->addItem(Expanding());
    gridLayout->addLayout(horizontalLayout_11, 1, 1);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->addItem(FixedGap(13));
    horizontalLayout_10 = new QHBoxLayout();
    horizontalLayout_10->setObjectName(QStringLiteral("horizontalLayout_10"));
    horizontalLayout_10->setSpacing(0);
    m_btnPrevious = ActionButton(host, "m_btnPrevious", 80, true);
    m_btnOpenVideo = ActionButton(host, "m_btnOpenVideo", 80, true);
    m_btnOk = ActionButton(host, "m_btnOk", 100, false);
    m_btnOpen = ActionButton(host, "m_btnOpen", 80, true);
    m_btnNext = ActionButton(host, "m_btnNext", 80, true);
    horizontalLayout_10->addItem(Expanding());
    for (QWidget* button : {static_cast<QWidget*>(m_btnPrevious), static_cast<QWidget*>(m_btnOpenVideo),
                            static_cast<QWidget*>(m_btnOk), static_cast<QWidget*>(m_btnOpen),
                            static_cast<QWidget*>(m_btnNext)}) {
        horizontalLayout_10->addWidget(button);
        horizontalLayout_10->addItem(Expanding());
    }
    verticalLayout->addLayout(horizontalLayout_10);
    verticalLayout->addItem(FixedGap(13));
    gridLayout->addLayout(verticalLayout, 2, 1);

    retranslateUi(host);
    QMetaObject::connectSlotsByName(host);
}

void EventLinkVideo::retranslateUi(QWidget*)
{
    for (PixmapButtonEx* button : {m_btn0, m_btn1, m_btn2, m_btn3, m_btn4})
        button->setText(QString());
    m_btnPrevious->setText(QCoreApplication::translate("EventLinkVideo", "previous"));
    m_btnOpenVideo->setText(QCoreApplication::translate("EventLinkVideo", "Open Video"));
    m_btnOk->setText(QCoreApplication::translate("EventLinkVideo", "OK"));
    m_btnOpen->setText(QCoreApplication::translate("EventLinkVideo", "Remote open"));
    m_btnNext->setText(QCoreApplication::translate("EventLinkVideo", "next one"));
}

} // namespace Ui
