#include "ACS/ACSUserManager/tablelistoperatebtn.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QSpacerItem>

#include "View/Common/pixmapbuttonex.h"
#include "View/Common/rowbuttonimages.h"

namespace {
constexpr int kPiece = 18;

const char kModifyStrip[] = "./Skin/theme1/devmanage/modify.png";
const char kDeleteStrip[] = "./Skin/theme1/devmanage/delete.png";
const char kLostStrip[] = "./Skin/theme1/ACS/LoseCard.png";
const char kFreezeStrip[] = "./Skin/theme1/ACS/FreezeCard.png";

// Cells 0 to 3 as normal, hover, pressed and disabled.
void SetUsableLook(PixmapButtonEx* button, const QString& stripPath)
{
    SetRowButtonImages(button, RowButtonImages(stripPath));
}

// Cell 4, the look of an action that cannot be taken, in every state.
void SetUnavailableLook(PixmapButtonEx* button, const QString& stripPath)
{
    SetRowButtonImages(button, RowButtonOffImages(stripPath, 4));
}

PixmapButtonEx* NewButton(QWidget* parent, int side, const QString& toolTip)
{
    auto* button = new PixmapButtonEx(parent);
    button->setMinimumSize(side, side);
    button->setMaximumSize(side, side);
    button->setToolTip(toolTip);
    return button;
}
} // namespace

TableListOperateBtn::TableListOperateBtn(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_pModifyBtn = NewButton(this, kPiece, QObject::tr("Modify"));
    SetUsableLook(m_pModifyBtn, QLatin1String(kModifyStrip));
    m_pDeleteBtn = NewButton(this, kPiece, QObject::tr("Delete"));
    SetUsableLook(m_pDeleteBtn, QLatin1String(kDeleteStrip));
    m_pLostReportBtn = NewButton(this, kPiece, tr("lost-reporting"));
    m_pLostReportBtn->setObjectName(QStringLiteral("0"));
    m_pFreezeBtn = NewButton(this, kPiece, tr("Freeze"));
    m_pQRCodeBtn = NewButton(this, 20, tr("Display QRcode"));
    m_pQRCodeBtn->SetPixmaps(QPixmap(QStringLiteral("./Skin/theme1/ACS/QRcode-n.png")),
                             QPixmap(QStringLiteral("./Skin/theme1/ACS/QRcode-h.png")),
                             QPixmap(QStringLiteral("./Skin/theme1/ACS/QRcode-p.png")),
                             QPixmap(QStringLiteral("./Skin/theme1/ACS/QRcode-d.png")), QPixmap());
    for (PixmapButtonEx* button : {m_pModifyBtn, m_pDeleteBtn, m_pLostReportBtn, m_pFreezeBtn, m_pQRCodeBtn})
        layout->addWidget(button);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    SetLostReportEnabled(true);
    SetFreezeMode(true);
    SetFreezeEnabled(true);
    connect(m_pLostReportBtn, &QPushButton::clicked, this, &TableListOperateBtn::OnClick);
    connect(m_pFreezeBtn, &QPushButton::clicked, this, &TableListOperateBtn::OnClick);
}

TableListOperateBtn::~TableListOperateBtn()
{
    for (PixmapButtonEx** button : {&m_pModifyBtn, &m_pDeleteBtn, &m_pLostReportBtn, &m_pFreezeBtn, &m_pQRCodeBtn}) {
        delete *button;
        *button = nullptr;
    }
}

void TableListOperateBtn::SetLostReportEnabled(bool enabled)
{
    m_pLostReportBtn->setEnabled(enabled);
    if (enabled)
        SetUsableLook(m_pLostReportBtn, QLatin1String(kLostStrip));
    else
        SetUnavailableLook(m_pLostReportBtn, QLatin1String(kLostStrip));
}

void TableListOperateBtn::SetFreezeEnabled(bool enabled)
{
    m_pFreezeBtn->setEnabled(enabled);
}

void TableListOperateBtn::SetFreezeMode(bool freeze)
{
    m_pFreezeBtn->setToolTip(freeze ? tr("Freeze") : tr("Unfreeze"));
    m_pFreezeBtn->setObjectName(freeze ? QStringLiteral("2") : QStringLiteral("3"));
    if (freeze)
        SetUsableLook(m_pFreezeBtn, QLatin1String(kFreezeStrip));
    else
        SetUnavailableLook(m_pFreezeBtn, QLatin1String(kFreezeStrip));
}

void TableListOperateBtn::OnClick()
{
    const QObject* button = sender();
    if (!button)
        return;
    emit SignalClickLabelBtn(button->objectName().toInt());
}
