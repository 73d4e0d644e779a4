// The intercom page's address book: the contact store, the five displays of a door station, the address
// search and the in-place editing of names and phones.
#include "VideoTalk/videotalkintercomwidget.h"

#include <cstdlib>

#include <QIcon>
#include <QStandardItemModel>
#include <QStyle>
#include <QVariant>

#include "VideoTalk/videotalkaddresslistview.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkrecords.h"
#include "ui_videotalkintercomwidget.h"

namespace {

constexpr int kDoorStationType = 10;
constexpr int kRawRole = 256;
constexpr int kEditMaxBytes = 30;

const char* const kOnlineIcon = "./Skin/theme1/VideoTalk/Intercom/Online.png";
const char* const kOfflineIcon = "./Skin/theme1/VideoTalk/Intercom/Offline.png";

QStandardItem* MakeCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QVariant ListCallPixmaps()
{
    const QPixmap strip("./Skin/theme1/VideoTalk/Intercom/ListCall.png");
    LXGUI::LXPixmapStateMap states;
    for (int state = 0; state < 4; ++state)
        states.insert(state, strip.isNull() ? QPixmap() : strip.copy(state * 18, 0, 18, 18));
    return QVariant::fromValue(states);
}

} // namespace

void VideoTalkIntercomWidget::OnUpdateContacts(int64_t iDeviceId)
{
    LoadContacts(iDeviceId);
}

void VideoTalkIntercomWidget::OnAddDevice(int64_t iDeviceId)
{
    LoadContacts(iDeviceId);
}

void VideoTalkIntercomWidget::OnDeviceOffline(int64_t iDeviceId)
{
    LoadContacts(iDeviceId);
}

void VideoTalkIntercomWidget::LoadContacts(int64_t iDeviceId)
{
    if (m_services.deviceManager == nullptr || m_services.deviceManager->GetDeviceType(iDeviceId) != kDoorStationType)
        return;
    MeridLogic::IDevice* device = m_services.deviceManager->GetDevice(iDeviceId);
    if (device == nullptr)
        return;
    const int building = std::atoi(device->GetBuildingNo().c_str());
    const int unit = std::atoi(device->GetUnitNo().c_str());
    device->Release();

    QList<IntercomContact_t>& contacts = m_mapContacts[iDeviceId];
    contacts.clear();
    std::vector<MeridLogic::ContactInfo_t> entries;
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->GetContacts(building, unit, entries);
    for (const MeridLogic::ContactInfo_t& entry : entries) {
        if (entry.m_type != MeridLogic::VideoTalkUserRoom)
            continue;
        IntercomContact_t contact;
        contact.number = QString::fromStdString(entry.m_number);
        contact.building = entry.m_building;
        contact.unit = entry.m_unit;
        contact.room = entry.m_room;
        contact.name = QString::fromStdString(entry.m_name);
        contact.phone = QString::fromStdString(entry.m_phone);
        contact.online = IsNumberOnline(MeridLogic::VideoTalkUserRoom, contact.number);
        contacts.append(contact);
    }

    if (iDeviceId != m_iCurrentDevice)
        return;
    if (m_strAddressFilter.isEmpty()) {
        UpdateRegisterLabel(iDeviceId);
        UpdateOnlineCount(iDeviceId);
        UpdateCards(iDeviceId);
        UpdateTable(iDeviceId);
    } else {
        QString filter = m_strAddressFilter;
        OnAddressSearch(filter);
    }
}

bool VideoTalkIntercomWidget::IsNumberOnline(int iKind, const QString& strNumber) const
{
    if (m_services.deviceManager == nullptr || m_services.videoTalk == nullptr)
        return false;
    const std::string number = strNumber.toStdString();
    const int64_t device = m_services.videoTalk->GetDeviceIdByNumber(iKind, number);
    return m_services.deviceManager->IsDeviceOnline(device) && m_services.videoTalk->IsUserOnline(number);
}

bool VideoTalkIntercomWidget::GetUserType(const QString& strNumber, int& iUserType) const
{
    if (m_services.videoTalk == nullptr)
        return false;
    MeridLogic::UserInfo_t info;
    if (m_services.videoTalk->GetUserInfo(strNumber.toStdString(), info) != 0)
        return false;
    iUserType = info.m_userType;
    return true;
}

QString VideoTalkIntercomWidget::GetGroupPath(int64_t iDeviceId) const
{
    if (m_services.deviceManager == nullptr)
        return QString();
    MeridLogic::LogicDeviceInfo info;
    if (m_services.deviceManager->GetDeviceInfo(iDeviceId, info) != 0)
        return QString();
    QStringList names;
    int64_t group = info.m_groupId;
    // A broken parent chain must not loop for ever.
    for (int depth = 0; group != -1 && depth < 256; ++depth) {
        MeridLogic::GroupInfo_t node;
        if (m_services.deviceManager->GetGroupInfo(group, node) != 0)
            break;
        names.prepend(QString::fromStdString(node.m_name));
        group = node.m_parentId;
    }
    return names.join(" >> ");
}

void VideoTalkIntercomWidget::UpdatePathLabel(int64_t iDeviceId)
{
    const QString path = GetGroupPath(iDeviceId);
    m_pUi->lblBuilding->setText(path);
    m_pUi->lblBuilding->setToolTip(path);
}

void VideoTalkIntercomWidget::UpdateRegisterLabel(int64_t iDeviceId)
{
    if (iDeviceId == -1 || iDeviceId != m_iCurrentDevice || m_services.videoTalk == nullptr)
        return;
    const QString code = QString::fromStdString(m_services.videoTalk->GetDeviceCode(iDeviceId));
    const bool registered = IsNumberOnline(MeridLogic::VideoTalkUserDoorStation, code);
    m_pUi->lblStatus->setObjectName(registered ? "lblRegister" : "lblUnRegister");
    style()->unpolish(m_pUi->lblStatus);
    style()->polish(m_pUi->lblStatus);
    m_pUi->lblStatus->update();
}

void VideoTalkIntercomWidget::ShowOnlineCount(const QList<IntercomContact_t>& contacts)
{
    int online = 0;
    for (const IntercomContact_t& contact : contacts) {
        if (contact.online)
            ++online;
    }
    const QString text = QString("%1 / %2").arg(online).arg(contacts.size());
    m_pUi->lblOnline->setText(text);
    m_pUi->lblOnline->setToolTip(text);
}

void VideoTalkIntercomWidget::UpdateOnlineCount(int64_t iDeviceId)
{
    if (iDeviceId != m_iCurrentDevice)
        return;
    const auto it = m_mapContacts.find(iDeviceId);
    if (it != m_mapContacts.end())
        ShowOnlineCount(it->second);
}

void VideoTalkIntercomWidget::ShowCards(const QList<IntercomContact_t>& contacts)
{
    m_pCardView->ClearCards();
    for (const IntercomContact_t& contact : contacts)
        m_pCardView->AddCard(contact.number, contact.building, contact.unit, contact.room, contact.online,
                             contact.name, contact.phone);
    m_pCardView->LayoutCards();
}

void VideoTalkIntercomWidget::UpdateCards(int64_t iDeviceId)
{
    m_pCardView->ClearCards();
    const auto it = m_mapContacts.find(iDeviceId);
    if (it != m_mapContacts.end())
        ShowCards(it->second);
}

void VideoTalkIntercomWidget::ShowTableRows(const QList<IntercomContact_t>& contacts)
{
    m_pAddressModel->removeRows(0, m_pAddressModel->rowCount());
    const QVariant pixmaps = ListCallPixmaps();
    for (const IntercomContact_t& contact : contacts) {
        QList<QStandardItem*> row;
        QStandardItem* room = MakeCell(QString("%1-%2").arg(contact.unit).arg(contact.room));
        room->setData(contact.number, kRawRole);
        QStandardItem* type = MakeCell(tr("IST"));
        type->setIcon(QIcon(contact.online ? kOnlineIcon : kOfflineIcon));
        QStandardItem* name = MakeCell(contact.name.isEmpty() ? tr("VT Name") : contact.name);
        name->setData(contact.name, kRawRole);
        QStandardItem* phone = MakeCell(contact.phone.isEmpty() ? tr("VT Phone") : contact.phone);
        phone->setData(contact.phone, kRawRole);
        QStandardItem* operation = MakeCell(QString());
        operation->setData(pixmaps, LXGUI::struTreeViewData::PixmapRole0);
        operation->setData(tr("Call"), LXGUI::struTreeViewData::PixmapTipRole0);
        row << room << type << name << phone << operation;
        m_pAddressModel->appendRow(row);
    }
}

void VideoTalkIntercomWidget::UpdateTable(int64_t iDeviceId)
{
    m_pAddressModel->removeRows(0, m_pAddressModel->rowCount());
    const auto it = m_mapContacts.find(iDeviceId);
    if (it != m_mapContacts.end())
        ShowTableRows(it->second);
}

void VideoTalkIntercomWidget::RefreshDisplays(int64_t iDeviceId)
{
    UpdatePathLabel(iDeviceId);
    UpdateRegisterLabel(iDeviceId);
    UpdateOnlineCount(iDeviceId);
    UpdateCards(iDeviceId);
    UpdateTable(iDeviceId);
}

void VideoTalkIntercomWidget::SelectDoorStation(int64_t iDeviceId)
{
    if (!IsDoorStation(iDeviceId))
        return;
    m_iCurrentDevice = iDeviceId;
    RefreshDisplays(iDeviceId);
}

IntercomContact_t* VideoTalkIntercomWidget::FindContact(const QString& strNumber)
{
    for (auto& entry : m_mapContacts) {
        for (IntercomContact_t& contact : entry.second) {
            if (contact.number == strNumber)
                return &contact;
        }
    }
    return nullptr;
}

void VideoTalkIntercomWidget::UpdateContactOnline(const QString& strNumber, bool bOnline)
{
    IntercomContact_t* contact = FindContact(strNumber);
    if (contact != nullptr)
        contact->online = bOnline;
}

void VideoTalkIntercomWidget::OnAddressSearch(QString& strFilter)
{
    if (strFilter.isEmpty()) {
        m_strAddressFilter.clear();
        RefreshDisplays(m_iCurrentDevice);
        return;
    }
    const QStringList parts = strFilter.split('#', Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return;
    const int building = parts.at(0).toInt();
    const int unit = parts.at(1).toInt();
    const QString key = parts.at(2);

    for (const auto& entry : m_mapContacts) {
        bool found = false;
        QList<IntercomContact_t> matches;
        for (const IntercomContact_t& contact : entry.second) {
            if (contact.building != building || contact.unit != unit)
                break;
            found = true;
            const QString address = QString("%1#%2#%3").arg(contact.building).arg(contact.unit).arg(contact.room);
            if (address.startsWith(strFilter) || contact.name.contains(key))
                matches.append(contact);
        }
        if (!found)
            continue;
        m_iCurrentDevice = entry.first;
        m_strAddressFilter = strFilter;
        SelectTreeDevice(entry.first);
        UpdatePathLabel(entry.first);
        UpdateRegisterLabel(entry.first);
        ShowOnlineCount(matches);
        ShowCards(matches);
        ShowTableRows(matches);
        return;
    }
    Notify(tr("The user you search does not exist!"));
}

void VideoTalkIntercomWidget::OnUpdateRegisterStatus(QString strNumber, bool bRegistered)
{
    int userType = 0;
    if (!GetUserType(strNumber, userType))
        return;
    if (userType == MeridLogic::VideoTalkUserDoorStation) {
        UpdateRegisterLabel(m_services.videoTalk->GetDeviceIdByNumber(userType, strNumber.toStdString()));
        return;
    }
    if (userType != MeridLogic::VideoTalkUserRoom)
        return;
    UpdateContactOnline(strNumber, bRegistered);
    UpdateOnlineCount(m_iCurrentDevice);
    m_pCardView->UpdateCardOnline(strNumber, bRegistered);
    for (int row = 0; row < m_pAddressModel->rowCount(); ++row) {
        if (m_pAddressModel->item(row, 0)->data(kRawRole).toString() == strNumber)
            m_pAddressModel->item(row, 1)->setIcon(QIcon(bRegistered ? kOnlineIcon : kOfflineIcon));
    }
}

void VideoTalkIntercomWidget::OnModifyGroup(int64_t /*iGroupId*/)
{
    UpdatePathLabel(m_iCurrentDevice);
}

void VideoTalkIntercomWidget::OnDelDevice(int64_t iDeviceId)
{
    if (iDeviceId != m_iCurrentDevice)
        return;
    m_pGroupTree->SelectItem(nullptr);
    m_pGroupTree->setCurrentIndex(QModelIndex());
    UpdateRegisterLabel(iDeviceId);
    ShowOnlineCount({});
    m_pCardView->ClearCards();
    m_pAddressModel->removeRows(0, m_pAddressModel->rowCount());
}

// --- in-place editing of a name or phone ----------------------------------------------------------------

void VideoTalkIntercomWidget::OnAddressListClicked(QModelIndex index)
{
    SelectTreeDevice(m_iCurrentDevice);
    if (sender() != m_pAddressTable || !index.isValid() || (index.column() != 2 && index.column() != 3))
        return;
    m_pCellEditor = new LXGUI::LXLineEdit(m_pAddressTable);
    m_pCellEditor->setObjectName("edtAddressCell");
    m_pCellEditor->setText(index.data(kRawRole).toString());
    m_pCellEditor->setMaxLength(kEditMaxBytes);
    m_pCellEditor->setFocus();
    connect(m_pCellEditor, &QLineEdit::textChanged, this, &VideoTalkIntercomWidget::OnTextChanged);
    connect(m_pCellEditor, &QLineEdit::editingFinished, this, &VideoTalkIntercomWidget::OnEditFinished);
    m_pAddressTable->setCurrentIndex(index);
    m_pAddressTable->setIndexWidget(index, m_pCellEditor);
    m_pCellEditor->setFocus();
}

void VideoTalkIntercomWidget::OnTextChanged(QString strText)
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (editor == nullptr)
        return;
    QString working = strText;
    // The limit counts the bytes the module stores, not characters.
    while (working.toUtf8().size() > editor->maxLength())
        working = strText.left(working.size() - 1);
    if (working != strText) {
        const int cursor = editor->cursorPosition();
        editor->setText(working);
        editor->setCursorPosition(cursor);
    }
}

void VideoTalkIntercomWidget::OnEditFinished()
{
    auto* editor = qobject_cast<LXGUI::LXLineEdit*>(sender());
    if (editor == nullptr || editor != m_pCellEditor)
        return;
    const QModelIndex index = m_pAddressTable->currentIndex();
    const QString text = editor->text();
    // editingFinished comes again when the editor loses the focus on its way out.
    m_pCellEditor = nullptr;
    editor->disconnect(this);
    m_pAddressTable->setIndexWidget(index, nullptr);
    if (text.isEmpty() || !index.isValid())
        return;

    QStandardItem* cell = m_pAddressModel->itemFromIndex(index);
    if (cell == nullptr)
        return;
    cell->setText(text);
    cell->setData(text, kRawRole);
    const int row = index.row();
    const QString number = m_pAddressModel->item(row, 0)->data(kRawRole).toString();
    const QString name = m_pAddressModel->item(row, 2)->data(kRawRole).toString();
    const QString phone = m_pAddressModel->item(row, 3)->data(kRawRole).toString();
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->SetContactRemark(number.toStdString(), name.toStdString(), phone.toStdString());
    m_pCardView->UpdateCardRemark(number, name, phone);
    if (IntercomContact_t* contact = FindContact(number)) {
        contact->name = name;
        contact->phone = phone;
    }
}

void VideoTalkIntercomWidget::OnCallingCardModify(QString strNumber, QString strName, QString strPhone)
{
    for (int row = 0; row < m_pAddressModel->rowCount(); ++row) {
        if (m_pAddressModel->item(row, 0)->data(kRawRole).toString() != strNumber)
            continue;
        QStandardItem* name = m_pAddressModel->item(row, 2);
        name->setText(strName.isEmpty() ? tr("VT Name") : strName);
        name->setData(strName, kRawRole);
        QStandardItem* phone = m_pAddressModel->item(row, 3);
        phone->setText(strPhone.isEmpty() ? tr("VT Phone") : strPhone);
        phone->setData(strPhone, kRawRole);
        break;
    }
    if (IntercomContact_t* contact = FindContact(strNumber)) {
        contact->name = strName;
        contact->phone = strPhone;
    }
}
