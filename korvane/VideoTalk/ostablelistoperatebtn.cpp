/*
 * Builds the button strip of a table row and swaps pictures, tooltip and object name as the row's
 * state changes. OnClick serves two buttons and tells them apart by object name alone, so a change
 * of face has to set the name together with the tooltip and the pictures. Choose the face with
 * SetFreezeBtnState before calling SetFreezeBtnEnabled: the text colour is derived from the
 * tooltip at that moment and is not updated when the face changes later.
 */
#include "VideoTalk/ostablelistoperatebtn.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QSpacerItem>

#include "View/Common/pixmapbuttonex.h"
#include "View/Common/rowbuttonimages.h"

namespace {

const char kModifyStrip[] = "./Skin/theme1/devmanage/modify.png";
const char kDeleteStrip[] = "./Skin/theme1/devmanage/delete.png";
const char kLossStrip[] = "./Skin/theme1/ACS/LoseCard.png";
const char kFreezeStrip[] = "./Skin/theme1/ACS/FreezeCard.png";

constexpr int kFrame = 18;
constexpr int kOffFrame = 4;

// Whole frames only: where a strip is too short for a frame, that picture is empty.
LXGUI::LXPixmapStateMap WholeFrames(LXGUI::LXPixmapStateMap images)
{
    // A picture 10 pixels wide is replaced by a null pixmap, while one of 18 is kept. A picture
    // that is already empty has width 0 and stays empty.
    for (QPixmap& image : images) {
        if (image.width() < kFrame)
            image = QPixmap();
    }
    return images;
}

// Frames 0 to 3 as normal, hover, pressed and disabled; the checked picture stays empty.
void SetStateFrames(PixmapButtonEx* button, const char* path)
{
    SetRowButtonImages(button, WholeFrames(RowButtonImages(QString(QLatin1String(path)))));
}

// The "off" frame in all four states.
void SetOffFrame(PixmapButtonEx* button, const char* path)
{
    SetRowButtonImages(button, WholeFrames(RowButtonOffImages(QString(QLatin1String(path)), kOffFrame)));
}

PixmapButtonEx* NewButton(QWidget* parent, const QString& toolTip, const char* strip)
{
    auto* button = new PixmapButtonEx(parent);
    button->setMinimumSize(kFrame, kFrame);
    button->setMaximumSize(kFrame, kFrame);
    button->setToolTip(toolTip);
    SetStateFrames(button, strip);
    return button;
}

} // namespace

OstTableListOperateBtn::OstTableListOperateBtn(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    // This spacer and its twin at the end share the spare width, which keeps the buttons in the
    // middle.
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pBtnModify = NewButton(this, QObject::tr("Modify"), kModifyStrip);
    pBtnDelete = NewButton(this, QObject::tr("Delete"), kDeleteStrip);
    pBtnLoss = NewButton(this, tr("lost-reporting"), kLossStrip);
    // The name is data, not a label: OnClick parses it and sends the number, so renaming the
    // button changes what the owner receives.
    pBtnLoss->setObjectName(QStringLiteral("0"));
    pBtnFreeze = NewButton(this, tr("Freeze"), kFreezeStrip);
    pBtnFreeze->setObjectName(QStringLiteral("2"));
    layout->addWidget(pBtnModify);
    layout->addWidget(pBtnDelete);
    layout->addWidget(pBtnLoss);
    layout->addWidget(pBtnFreeze);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(pBtnLoss, &QPushButton::clicked, this, &OstTableListOperateBtn::OnClick);
    connect(pBtnFreeze, &QPushButton::clicked, this, &OstTableListOperateBtn::OnClick);
}

// A deleted child leaves its parent's list, so the QWidget destructor does not delete the buttons
// a second time.
OstTableListOperateBtn::~OstTableListOperateBtn()
{
    delete pBtnModify;
    delete pBtnDelete;
    delete pBtnLoss;
    delete pBtnFreeze;
    pBtnModify = pBtnDelete = pBtnLoss = pBtnFreeze = nullptr;
}

void OstTableListOperateBtn::SetLossBtnEnabled(bool bEnable)
{
    pBtnLoss->setEnabled(bEnable);
    // The off pictures fill all four states, so enabling the button has to install the normal set
    // again.
    if (bEnable)
        SetStateFrames(pBtnLoss, kLossStrip);
    else
        SetOffFrame(pBtnLoss, kLossStrip);
}

void OstTableListOperateBtn::SetFreezeBtnEnabled(bool bEnable)
{
    if (bEnable) {
        // Black under the Freeze face, blue under Unfreeze: the colour of the face shown right now.
        const bool freezeFace = pBtnFreeze->toolTip() == tr("Freeze");
        pBtnFreeze->setStyleSheet(freezeFace ? QStringLiteral("color: rgb(0,0,0);")
                                             : QStringLiteral("color: rgb(1,120,255);"));
    } else {
        pBtnFreeze->setStyleSheet(QString());
    }
    pBtnFreeze->setEnabled(bEnable);
}

void OstTableListOperateBtn::SetFreezeBtnState(bool bFreeze)
{
    if (bFreeze) {
        pBtnFreeze->setToolTip(tr("Freeze"));
        pBtnFreeze->setObjectName(QStringLiteral("2"));
        SetStateFrames(pBtnFreeze, kFreezeStrip);
    } else {
        pBtnFreeze->setToolTip(tr("Unfreeze"));
        pBtnFreeze->setObjectName(QStringLiteral("3"));
        SetOffFrame(pBtnFreeze, kFreezeStrip);
    }
}

void OstTableListOperateBtn::OnClick()
{
    const QObject* button = sender();
    if (!button)
        return;
    // The face and the object name change together, so the number always matches what was shown.
    bool ok = false;
    // After SetFreezeBtnState(false) the name is "3" and a click emits 3; a name that is not a
    // number is sent as 0.
    const int type = button->objectName().toInt(&ok, 10);
    emit SignalClickLabelBtn(ok ? type : 0);
}
