#include "MasterSlave/humanfacethumbnail.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpacerItem>

#include "MasterSlave/graphicshorizontallylayout.h"
#include "MasterSlave/humanfacepiclistitem.h"
#include "MasterSlave/humanfaceshowview.h"
#include "View/Common/pixmapbuttonex.h"

namespace {
const char* const kSkin = "./Skin/theme1/real/HumanTrait/";

QString SkinFile(const char* name)
{
    return QLatin1String(kSkin) + QLatin1String(name);
}
} // namespace

HumanFaceThumbnail::HumanFaceThumbnail(QWidget* parent)
    : HumanPicThumbnail(parent)
{
    SetupUi();
    SetUpStrip(m_showArea, GraphicsHorizontallyLayout::Column);

    ShowSwitchImages(false);
    const QPixmap tiles(SkinFile("delete.png"));
    auto tile = [&](int x) { return tiles.copy(x, 0, 18, 18); };
    m_btnClear->SetPixmaps(tile(54), tile(36), tile(18), tile(0), tile(18));

    connect(m_btnAttri, &QPushButton::clicked, this, &HumanFaceThumbnail::OnShowStyleChanged);
    connect(m_btnClear, &QPushButton::clicked, this, &HumanFaceThumbnail::OnClearPicture);
}

void HumanFaceThumbnail::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HumanFaceThumbnail"));
    resize(775, 212);
    setWindowTitle(QStringLiteral("HumanFaceThumbnail"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(35);
    verticalLayout->setContentsMargins(10, 14, 10, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnAttri = new PixmapButtonEx(this);
    m_btnAttri->setObjectName(QStringLiteral("btnAttri"));
    m_btnAttri->setFixedSize(36, 18);
    horizontalLayout->addWidget(m_btnAttri);
    m_lblAttri = new QLabel(tr("Attributes"), this);
    m_lblAttri->setObjectName(QStringLiteral("lblAttri"));
    m_lblAttri->setMinimumSize(40, 20);
    horizontalLayout->addWidget(m_lblAttri);
    m_btnClear = new PixmapButtonEx(this);
    m_btnClear->setObjectName(QStringLiteral("btnClear"));
    m_btnClear->setFixedSize(18, 18);
    horizontalLayout->addWidget(m_btnClear);
    m_lblClear = new QLabel(tr("Clear"), this);
    m_lblClear->setObjectName(QStringLiteral("lblClear"));
    m_lblClear->setMinimumSize(40, 20);
    horizontalLayout->addWidget(m_lblClear);
    verticalLayout->addLayout(horizontalLayout);
    m_showArea = new HumanFaceShowView(this);
    m_showArea->setObjectName(QStringLiteral("showArea"));
    m_showArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_showArea);
}

void HumanFaceThumbnail::ShowSwitchImages(bool open)
{
    const char* state = open ? "btn_open_" : "btn_close_";
    auto file = [&](const char* look) { return QLatin1String(kSkin) + QLatin1String(state) + QLatin1String(look); };
    m_btnAttri->SetPixmapFiles(file("normal.png"), file("hover.png"), file("pressed.png"), file("disabled.png"),
                               QString());
}

void HumanFaceThumbnail::AddNewestPicture()
{
    HumanTraitPicInfo_t record;
    if (NewestPicture(&record)) {
        auto* item = new HumanFacePicListItem(0, 0, 324, 234, m_style);
        item->setRect(0, 0, 324, 234);
        item->SetPictures(HumanPicPath(record, HumanPicFieldText(record.szPicture)),
                          HumanPicPath(record, HumanPicFieldText(record.szFacePicture)));
        AddStripItem(item, record);
    }
    ShowArea()->ApplyShowStyle();
}

void HumanFaceThumbnail::OnClearPicture()
{
    HumanPicThumbnail::OnClearPicture();
    emit SignalClearDir();
}

void HumanFaceThumbnail::OnShowStyleChanged()
{
    m_style = m_style == 1 ? 0 : 1;
    ShowSwitchImages(m_style == 0);
    ShowArea()->SetShowStyle(m_style);
    emit SignalShowStyleChanged();
}
