/*
 * Keeps a row of wall thumbnails in a scroll area and answers questions about them by searching a
 * vector of pointers in display order. The selection is not stored here: it is read from the
 * thumbnails, so the methods that select one also deselect the others. Lookups go by device and
 * layout identifier or by position, and a failed lookup ends in false, zero, an empty name or no
 * action. A click on a thumbnail is passed on to the page first and then clears the other
 * selections and hides the parent widget.
 */
#include "VideoWall/videowallthumbnailwidget.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "VideoWall/tvthumbnail.h"

VideoWallThumbnailWidget::VideoWallThumbnailWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoWallThumbnailWidget"));
    resize(790, 169);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollAreaVideoWallConfig = new QScrollArea(this);
    scrollAreaVideoWallConfig->setObjectName(QStringLiteral("scrollAreaVideoWallConfig"));
    scrollAreaVideoWallConfig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scrollAreaVideoWallConfig->setStyleSheet(QString());
    scrollAreaVideoWallConfig->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollAreaVideoWallConfig->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the content widget grow with the viewport, which gives the expanding spacer at the end
    // of the row its room.
    scrollAreaVideoWallConfig->setWidgetResizable(true);
    wgtVideoConfigBtns = new QWidget();
    wgtVideoConfigBtns->setObjectName(QStringLiteral("wgtVideoConfigBtns"));
    wgtVideoConfigBtns->setGeometry(0, 0, 788, 135);
    wgtVideoConfigBtns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Equal minimum and maximum heights pin the content to 135 pixels, which is the row's top
    // margin of 10 plus the button's 125; the width stays free.
    wgtVideoConfigBtns->setMinimumSize(0, 135);
    wgtVideoConfigBtns->setMaximumSize(16777215, 135);
    verticalLayout_2 = new QVBoxLayout(wgtVideoConfigBtns);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    layoutTVWallThumbnail = new QHBoxLayout();
    layoutTVWallThumbnail->setObjectName(QStringLiteral("layoutTVWallThumbnail"));
    layoutTVWallThumbnail->setSpacing(18);
    layoutTVWallThumbnail->setContentsMargins(10, 10, 10, 0);
    btnAddVideoWall = new QPushButton(wgtVideoConfigBtns);
    btnAddVideoWall->setObjectName(QStringLiteral("btnAddVideoWall"));
    btnAddVideoWall->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btnAddVideoWall->setFixedSize(190, 125);
    btnAddVideoWall->setFocusPolicy(Qt::NoFocus);
    QPixmap addFace;
    addFace.load(QStringLiteral("./Skin/theme1/TV-Matrix/VideoWallAdd.png"), "PNG");
    btnAddVideoWall->setIcon(QIcon(addFace));
    btnAddVideoWall->setIconSize(QSize(190, 125));
    layoutTVWallThumbnail->addWidget(btnAddVideoWall);
    // The spacer has to remain the last item of the row: it pushes the thumbnails to the left, and
    // AddWall counts back from it.
    layoutTVWallThumbnail->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(layoutTVWallThumbnail);
    scrollAreaVideoWallConfig->setWidget(wgtVideoConfigBtns);
    verticalLayout->addWidget(scrollAreaVideoWallConfig);

    connect(btnAddVideoWall, &QPushButton::clicked, this, &VideoWallThumbnailWidget::SignalBtnAddVideoWallClicked);
}

VideoWallThumbnailWidget::~VideoWallThumbnailWidget() = default;

// Returns the first match in display order. The key needs both parts, since one device can have
// several layouts.
TVThumbNail* VideoWallThumbnailWidget::FindFirst(int64_t iDevID, int iLayoutID) const
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->GetDevId() == iDevID && thumb->GetLayoutId() == iLayoutID)
            return thumb;
    return nullptr;
}

TVThumbNail* VideoWallThumbnailWidget::FirstSelected() const
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->IsSelected())
            return thumb;
    return nullptr;
}

// The range test comes before the cast to size_t, so a negative index gives null instead of a huge
// position.
TVThumbNail* VideoWallThumbnailWidget::ThumbnailAt(int iIndex) const
{
    return (iIndex >= 0 && iIndex < GetWallCount()) ? m_vecThumbnails[size_t(iIndex)] : nullptr;
}

// Does not look for an existing thumbnail with the same key, so the caller has to ask HasWall
// first; a second one would be hidden from methods that use FindFirst.
void VideoWallThumbnailWidget::AddWall(int64_t iDevID, int iLayoutID, bool bEnable)
{
    auto* thumb = new TVThumbNail();
    thumb->SetWallInfo(iDevID, iLayoutID, bEnable);
    // Inserts in front of the trailing spacer. With only the button and the spacer, count() is 2
    // and the thumbnail goes to index 1; the next one goes to index 2. The layout also gives the
    // thumbnail its parent, which then owns it.
    layoutTVWallThumbnail->insertWidget(layoutTVWallThumbnail->count() - 1, thumb);
    thumb->show();
    // Directly connected slots run in the order they were connected, so receivers of the forwarded
    // signal run before OnSeleceVideoWall deselects the other thumbnails.
    connect(thumb, &TVThumbNail::SignalTVWallShow, this, &VideoWallThumbnailWidget::SignalTVWallShow);
    connect(thumb, &TVThumbNail::SignalTVWallShow, this, &VideoWallThumbnailWidget::OnSeleceVideoWall);
    m_vecThumbnails.push_back(thumb);
}

// An unknown wall is ignored. Removing the selected wall leaves nothing selected; choosing a
// successor is up to the caller.
void VideoWallThumbnailWidget::RemoveWall(int64_t iDevID, int iLayoutID)
{
    TVThumbNail* thumb = FindFirst(iDevID, iLayoutID);
    if (thumb == nullptr)
        return;
    disconnect(thumb, nullptr, this, nullptr);
    layoutTVWallThumbnail->removeWidget(thumb);
    // The pointer leaves the vector before the object is deleted, because the other methods use
    // the stored pointers without a check. The search cannot fail here, as FindFirst took the
    // pointer from this same vector.
    m_vecThumbnails.erase(std::find(m_vecThumbnails.begin(), m_vecThumbnails.end(), thumb));
    delete thumb;
}

// Passes the key to every thumbnail along with the flag instead of comparing it here.
void VideoWallThumbnailWidget::SetWallEnabled(int64_t iDevID, int iLayoutID, bool bEnable)
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        thumb->SetEnableState(iDevID, iLayoutID, bEnable);
}

bool VideoWallThumbnailWidget::HasWall(int64_t iDevID, int iLayoutID) const
{
    return FindFirst(iDevID, iLayoutID) != nullptr;
}

// Without a selection both arguments keep their values, so a caller can preset a marker such as -1
// and test for it afterwards.
void VideoWallThumbnailWidget::GetSelectedWall(int64_t& iDevID, int& iLayoutID) const
{
    if (TVThumbNail* thumb = FirstSelected()) {
        iDevID = thumb->GetDevId();
        iLayoutID = thumb->GetLayoutId();
    }
}

bool VideoWallThumbnailWidget::IsWallSelected(int64_t iDevID, int iLayoutID) const
{
    TVThumbNail* thumb = FindFirst(iDevID, iLayoutID);
    return thumb != nullptr && thumb->IsSelected();
}

// Goes by display order, so the leftmost enabled wall wins. On false the three outputs are
// untouched.
bool VideoWallThumbnailWidget::GetFirstEnabledWall(int64_t& iDevID, int& iLayoutID, QString& strName) const
{
    for (TVThumbNail* thumb : m_vecThumbnails) {
        if (thumb->IsWallEnabled()) {
            iDevID = thumb->GetDevId();
            iLayoutID = thumb->GetLayoutId();
            strName = thumb->GetWallName();
            return true;
        }
    }
    return false;
}

bool VideoWallThumbnailWidget::GetSelectedWallInfo(int64_t& iDevID, int& iLayoutID, QString& strName) const
{
    TVThumbNail* thumb = FirstSelected();
    if (thumb == nullptr)
        return false;
    iDevID = thumb->GetDevId();
    iLayoutID = thumb->GetLayoutId();
    strName = thumb->GetWallName();
    return true;
}

// Selects and deselects in one pass. A key that matches no thumbnail therefore leaves the strip
// without a selection.
void VideoWallThumbnailWidget::SelectWall(int64_t iDevID, int iLayoutID)
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        thumb->SetSelected(thumb->GetDevId() == iDevID && thumb->GetLayoutId() == iLayoutID);
}

// Stops at the first selected thumbnail, relying on the strip having at most one.
void VideoWallThumbnailWidget::ClearSelection()
{
    if (TVThumbNail* thumb = FirstSelected())
        thumb->SetSelected(false);
}

bool VideoWallThumbnailWidget::IsSelectedWallEnabled() const
{
    TVThumbNail* thumb = FirstSelected();
    return thumb != nullptr && thumb->IsWallEnabled();
}

// Appends to the list without emptying it, so the caller passes an empty list to get this device's
// layouts alone.
void VideoWallThumbnailWidget::GetWallsOfDevice(int64_t iDevID, QList<int>& listLayouts) const
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->GetDevId() == iDevID)
            listLayouts.append(thumb->GetLayoutId());
}

void VideoWallThumbnailWidget::SetWallName(int64_t iDevID, int iLayoutID, const QString& strName)
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->GetDevId() == iDevID && thumb->GetLayoutId() == iLayoutID)
            thumb->SetWallName(strName);
}

void VideoWallThumbnailWidget::RepaintWall(int64_t iDevID, int iLayoutID)
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->GetDevId() == iDevID && thumb->GetLayoutId() == iLayoutID)
            thumb->RepaintScreens();
}

bool VideoWallThumbnailWidget::GetWallAt(int iIndex, int64_t& iDevID, int& iLayoutID) const
{
    TVThumbNail* thumb = ThumbnailAt(iIndex);
    if (thumb == nullptr)
        return false;
    iDevID = thumb->GetDevId();
    iLayoutID = thumb->GetLayoutId();
    return true;
}

bool VideoWallThumbnailWidget::IsSelectedAt(int iIndex) const
{
    TVThumbNail* thumb = ThumbnailAt(iIndex);
    return thumb != nullptr && thumb->IsSelected();
}

// An index out of range keeps the present selection, unlike SelectWall, which clears it for an
// unknown key. No signal is emitted from here.
void VideoWallThumbnailWidget::SelectAt(int iIndex)
{
    TVThumbNail* chosen = ThumbnailAt(iIndex);
    if (chosen == nullptr)
        return;
    for (TVThumbNail* thumb : m_vecThumbnails)
        thumb->SetSelected(thumb == chosen);
}

QString VideoWallThumbnailWidget::GetWallNameAt(int iIndex) const
{
    TVThumbNail* thumb = ThumbnailAt(iIndex);
    return thumb != nullptr ? thumb->GetWallName() : QString();
}

bool VideoWallThumbnailWidget::IsWallEnabledAt(int iIndex) const
{
    TVThumbNail* thumb = ThumbnailAt(iIndex);
    return thumb != nullptr && thumb->IsWallEnabled();
}

void VideoWallThumbnailWidget::SetPlanCount(int64_t iDevID, int iLayoutID, int iCount)
{
    if (TVThumbNail* thumb = FindFirst(iDevID, iLayoutID))
        thumb->SetPlanCount(iCount);
}

// Zero stands both for a wall without plans and for a wall that is not in the strip.
int VideoWallThumbnailWidget::GetPlanCount(int64_t iDevID, int iLayoutID) const
{
    TVThumbNail* thumb = FindFirst(iDevID, iLayoutID);
    return thumb != nullptr ? thumb->GetPlanCount() : 0;
}

int VideoWallThumbnailWidget::GetPlanCountAt(int iIndex) const
{
    TVThumbNail* thumb = ThumbnailAt(iIndex);
    return thumb != nullptr ? thumb->GetPlanCount() : 0;
}

// Only deselects the others; the wall named by the arguments is not selected here, since a clicked
// thumbnail has already done that itself.
void VideoWallThumbnailWidget::OnSeleceVideoWall(int64_t iDevID, int iLayoutID, QString)
{
    for (TVThumbNail* thumb : m_vecThumbnails)
        if (thumb->GetDevId() != iDevID || thumb->GetLayoutId() != iLayoutID)
            thumb->SetSelected(false);
    // The strip sits in a pop-up, so a choice closes its parent widget.
    if (QWidget* popup = parentWidget())
        popup->hide();
}
