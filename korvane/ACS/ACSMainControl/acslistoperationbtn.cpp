#include "ACS/ACSMainControl/acslistoperationbtn.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QSpacerItem>

#include "View/Common/pixmapbuttonex.h"

namespace {
const int kButtonSide = 18;

enum RowButtonType { kTypeDelete = 1, kTypeRecord = 3, kTypeRecordAndPicture = 4, kTypePicture = 5 };

// A strip of four 18 x 18 state images: normal, hover, pressed, disabled. A missing file leaves the
// button without images; it keeps its place and still reports clicks.
void GiveStrip(PixmapButtonEx* button, const QPixmap& strip)
{
    if (strip.isNull())
        return;
    auto cut = [&strip](int slot) { return strip.copy(slot * kButtonSide, 0, kButtonSide, kButtonSide); };
    button->SetPixmaps(cut(0), cut(1), cut(2), cut(3), QPixmap());
}

PixmapButtonEx* NewButton(QWidget* parent)
{
    auto* button = new PixmapButtonEx(parent);
    button->setMinimumSize(kButtonSide, kButtonSide);
    button->setMaximumSize(kButtonSide, kButtonSide);
    return button;
}
} // namespace

ACSListOperationBtn::ACSListOperationBtn(QWidget* parent, int type) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    const QPixmap deleteStrip(QStringLiteral("./Skin/theme1/devmanage/delete.png"));
    const QPixmap recordStrip(QStringLiteral("./Skin/theme1/ACS/link_record.png"), "PNG");
    const QString pictureStrip = QStringLiteral("./Skin/theme1/Notify/ListPicview.png");

    m_pFirstButton = NewButton(this);
    if (type == kTypeDelete)
        GiveStrip(m_pFirstButton, deleteStrip);
    else if (type == kTypeRecord || type == kTypeRecordAndPicture)
        GiveStrip(m_pFirstButton, recordStrip);
    else if (type == kTypePicture)
        GiveStrip(m_pFirstButton, QPixmap(pictureStrip));
    layout->addWidget(m_pFirstButton);

    if (type == kTypeRecordAndPicture) {
        m_pSecondButton = NewButton(this);
        GiveStrip(m_pSecondButton, QPixmap(pictureStrip));
        layout->addWidget(m_pSecondButton);
    }
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

ACSListOperationBtn::~ACSListOperationBtn()
{
    delete m_pFirstButton;
    m_pFirstButton = nullptr;
    delete m_pSecondButton;
    m_pSecondButton = nullptr;
}
