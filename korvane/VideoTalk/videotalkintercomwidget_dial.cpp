// The intercom page's dial plate and every call path of the page: card, table, dial plate and shout.
#include "VideoTalk/videotalkintercomwidget.h"

#include <QStandardItemModel>
#include <QToolButton>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "lxgui/lxlineedit.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkrecords.h"
#include "ui_videotalkintercomwidget.h"

namespace {

constexpr int kRawRole = 256;

} // namespace

void VideoTalkIntercomWidget::InitDialPlate()
{
    m_strDialHint = tr("Input search context like") + " 1#1#101";
    LXGUI::LXLineEdit* edit = m_pUi->edtSearch;
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(m_strDialHint);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &VideoTalkIntercomWidget::OnDialPlateSearch);

    m_pBtnClearFilter = new QToolButton(edit);
    m_pBtnClearFilter->setObjectName("btnClearFilter");
    m_pBtnClearFilter->setFocusPolicy(Qt::ClickFocus);
    m_pBtnClearFilter->hide();
    connect(m_pBtnClearFilter, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnDialPlateClearSearch);

    for (QToolButton* key : {m_pUi->btn1, m_pUi->btn2, m_pUi->btn3, m_pUi->btn4, m_pUi->btn5, m_pUi->btn6,
                             m_pUi->btn7, m_pUi->btn8, m_pUi->btn9, m_pUi->btn0, m_pUi->btnAsterisk,
                             m_pUi->btnPound})
        connect(key, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnDialPlateKeyboard);
    connect(m_pUi->btnCall, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnDialPlateCall);
}

void VideoTalkIntercomWidget::OnDialPlateKeyboard()
{
    auto* key = qobject_cast<QToolButton*>(sender());
    if (key == nullptr)
        return;
    LXGUI::LXLineEdit* edit = m_pUi->edtSearch;
    if (edit->text() == m_strDialHint)
        edit->clear();
    QString text = edit->text();
    if (key == m_pUi->btnAsterisk) {
        // The key without a character is the delete key.
        if (!text.isEmpty())
            text.chop(1);
        if (text.isEmpty()) {
            OnDialPlateClearSearch();
            return;
        }
    } else {
        text += key->text();
    }
    edit->setText(text);
    edit->setFocus();
}

void VideoTalkIntercomWidget::OnDialPlateSearch(QString strText)
{
    if (strText.isEmpty() || strText == m_strDialHint)
        return;
    m_pBtnClearFilter->show();
    if (strText.split('#', Qt::KeepEmptyParts).size() >= 3)
        OnAddressSearch(strText);
}

void VideoTalkIntercomWidget::OnDialPlateClearSearch()
{
    m_pBtnClearFilter->hide();
    m_pUi->edtSearch->setText(m_strDialHint);
    m_strAddressFilter.clear();
    RefreshDisplays(m_iCurrentDevice);
}

void VideoTalkIntercomWidget::OnDialPlateCall()
{
    const QStringList parts = m_pUi->edtSearch->text().split('#', Qt::KeepEmptyParts);
    const auto list = m_mapContacts.find(m_iCurrentDevice);
    const IntercomContact_t* found = nullptr;
    if (parts.size() == 3 && list != m_mapContacts.end()) {
        const int building = parts.at(0).toInt();
        const int unit = parts.at(1).toInt();
        const int room = parts.at(2).toInt();
        for (const IntercomContact_t& contact : list->second) {
            if (contact.building == building && contact.unit == unit && contact.room == room) {
                found = &contact;
                break;
            }
        }
    }
    if (found == nullptr) {
        Notify(tr("The user you dialed does not exist!"));
        return;
    }
    if (!IsNumberOnline(MeridLogic::VideoTalkUserRoom, found->number)) {
        Notify(tr("The current device is offline!"));
        return;
    }
    CallNumber(found->number);
}

void VideoTalkIntercomWidget::OnCallingCardCall(QString strNumber)
{
    // The card view asks only for an online card, and the dial plate checks first.
    CallNumber(strNumber);
}

void VideoTalkIntercomWidget::CallNumber(const QString& strNumber)
{
    int userType = 0;
    if (!GetUserType(strNumber, userType) || userType != MeridLogic::VideoTalkUserRoom) {
        Notify(tr("The user you dialed does not exist!"));
        return;
    }
    const int64_t device = m_services.videoTalk->GetDeviceIdByNumber(MeridLogic::VideoTalkUserRoom,
                                                                      strNumber.toStdString());
    OpenCallDialog(device, strNumber, ModeCall, true);
}

void VideoTalkIntercomWidget::OnAddressListOperation(QModelIndex index,
                                                     LXGUI::struTreeViewData::LXItemDataRole role)
{
    if (role != LXGUI::struTreeViewData::PixmapRole0 || !index.isValid())
        return;
    QStandardItem* first = m_pAddressModel->item(index.row(), 0);
    if (first == nullptr)
        return;
    const QString number = first->data(kRawRole).toString();
    int userType = 0;
    if (!GetUserType(number, userType)) {
        Notify(tr("The user you dialed does not exist!"));
        return;
    }
    if (!IsNumberOnline(MeridLogic::VideoTalkUserRoom, number)) {
        Notify(tr("The current device is offline!"));
        return;
    }
    const int64_t device = m_services.videoTalk->GetDeviceIdByNumber(userType, number.toStdString());
    OpenCallDialog(device, number, ModeCall, true);
}

void VideoTalkIntercomWidget::ShoutDoorStation(int64_t iDeviceId)
{
    if (m_services.videoTalk == nullptr)
        return;
    const QString number = QString::fromStdString(m_services.videoTalk->GetDeviceCode(iDeviceId));
    int userType = 0;
    if (!GetUserType(number, userType)) {
        Notify(tr("The user you dialed does not exist!"));
        return;
    }
    if (!IsNumberOnline(MeridLogic::VideoTalkUserDoorStation, number)) {
        Notify(tr("The current device is offline!"));
        return;
    }
    OpenCallDialog(iDeviceId, number, ModeShout, true);
}

void VideoTalkIntercomWidget::OpenCallDialog(int64_t iDeviceId, const QString& strNumber, int iMode, bool listCall)
{
    // A session shown only comes forward: no call is placed, so the call list gains no row.
    if (m_pCallDialog != nullptr && m_pCallDialog->ShowsSession())
        return;
    // A call is missed until it is connected; a shout is no call to miss.
    if (listCall)
        OnInsertRecordList(strNumber, iMode == ModeCall);
    if (m_pCallDialog == nullptr)
        return;
    m_pCallDialog->SetIncoming(false);
    m_pCallDialog->SetDeviceId(iDeviceId);
    m_pCallDialog->PrepareCall(iMode, strNumber);
    m_pCallDialog->exec();
}
