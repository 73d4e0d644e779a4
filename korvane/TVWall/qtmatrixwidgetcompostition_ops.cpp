// Operations of the composition canvas that change the wall's structure: fusing and dissolving, deleting,
// renaming and binding screens to decoder outputs.
#include <vector>

#include <QLineEdit>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const int kSpacing = 5;
const int kNameBytes = 64;
const int kMessageButton = 0x4000;

// Model texts of the large video-wall controller (two chassis variants and the model itself); only it may
// drive a single screen outside a fused screen.
const char* const kLargeControllerModels[] = {"KV-VWC9000-C1", "KV-VWC9000-C2", "KV-VWC9000"};

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

qint64 DeviceIdOf(const QTWNDINFO_BASE& info)
{
    return info.szDeviceId[0] ? QByteArray(info.szDeviceId).toLongLong() : -1;
}

bool OnlySpaces(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (c != ' ')
            return false;
    }
    return true;
}

} // namespace

void QtMatrixWidgetCompostition::Prompt(const QString& text, QWidget* parent) const
{
    LXGUI::LXMessageBox::ShowInformation(parent, tr("Prompt"), text, kMessageButton);
}

bool QtMatrixWidgetCompostition::IsRegularShape(const QRect& b, const TileList& selected) const
{
    bool tl = false, tr_ = false, bl = false, br = false;
    for (QWidgetNormalWnd* tile : selected) {
        if (tl && tr_ && bl && br)
            return true;
        const QRect r = tile->ScreenInfo()->rectWnd;
        tl = tl || r.topLeft() == b.topLeft();
        tr_ = tr_ || r.topRight() == b.topRight();
        bl = bl || r.bottomLeft() == b.bottomLeft();
        br = br || r.bottomRight() == b.bottomRight();
    }
    if (!(tl && tr_ && bl && br) || selected.isEmpty())
        return false;
    const QSize first = selected.first()->ScreenInfo()->rectWnd.size();
    for (QWidgetNormalWnd* tile : selected) {
        if (tile->ScreenInfo()->rectWnd.size() != first)
            return false;
    }
    return true;
}

bool QtMatrixWidgetCompostition::HasGap(const QRect& b, const TileList& selected) const
{
    for (int x = b.left() + m_cellWidth / 2; x < b.right(); x += m_cellWidth) {
        for (int y = b.top() + m_cellHeight / 2; y < b.bottom(); y += m_cellHeight) {
            bool covered = false;
            for (QWidgetNormalWnd* tile : selected)
                covered = covered || tile->ScreenInfo()->rectWnd.contains(QPoint(x, y));
            if (!covered)
                return true;
        }
    }
    return false;
}

void QtMatrixWidgetCompostition::FuseScreens()
{
    const TileList selected = SelectedTiles();
    const QRect bounds = Bounding(selected);
    bool anyFused = false;
    for (QWidgetNormalWnd* tile : selected)
        anyFused = anyFused || tile->ScreenInfo()->nCoalitionId != -1;
    if (anyFused) {
        if (!IsRegularShape(bounds, selected)) {
            Prompt(tr("The shape of selected combine screens is not regular, cannot combine!"));
            return;
        }
        UnfuseScreens();
    }
    const int n = selected.size();
    if (n == 0) {
        Prompt(tr("Please select screens!"));
        return;
    }
    if (n == 1) {
        Prompt(tr("The single screen cannot combine!"));
        return;
    }
    if (n > kMaxFusedMembers) {
        Prompt(tr("The max number of connected screen is 400!"));
        return;
    }
    const QRect inner(bounds.left() + kSpacing, bounds.top() + kSpacing, bounds.width() - 1 - 2 * kSpacing,
                      bounds.height() - 1 - 2 * kSpacing);
    for (QWidgetNormalWnd* tile : m_screens) {
        if (!tile->ScreenInfo()->bSelected && tile->ScreenInfo()->rectWnd.intersects(inner)) {
            Prompt(tr("The area of selected screens has unselected screen, cannot combine!"));
            return;
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (selected[i]->geometry().intersects(selected[j]->geometry())) {
                Prompt(tr("The selected screens is overlapped, cannot combine!"));
                return;
            }
        }
    }
    if (!IsRegularShape(bounds, selected)) {
        Prompt(tr("The shape of selected combine screens is not regular, cannot combine!"));
        return;
    }
    if (HasGap(bounds, selected)) {
        Prompt(tr("The area of selected combin screens has interspace, cannot combine!"));
        return;
    }
    CreateFusedScreen(NextId(), bounds, QString(), true);
    emit sgnScreenInfoChanged();
    update();
}

void QtMatrixWidgetCompostition::CreateFusedScreen(int id, const QRect& rect, const QString& title,
                                                   bool interactive)
{
    if (m_editMode)
        RenumberScreens();
    QTCONNECTWND_INFO fused;
    const QString name = tr("FusedScreen%1").arg(NextFusedNumber() + 1, 0, 10, QLatin1Char(' '));
    fused.nWndId = id;
    fused.rectWnd = rect;
    QString device;
    MeridLogic::IDeviceManager* devices = Devices();
    for (QWidgetNormalWnd* tile : m_screens) {
        QTSCREENTSHOW_INFO* member = tile->ScreenInfo();
        if (!rect.contains(member->rectWnd) || fused.nCount >= QTCONNECTWND_INFO::kMaxMembers)
            continue;
        member->nCoalitionId = id;
        fused.nWndIds[fused.nCount++] = member->nWndId;
        if (interactive) {
            if (member->nBindType == 1 || member->nBindType == 2) {
                member->nBindType = 0;
                member->nBindMode = 2;
                if (!devices || devices->GetDeviceType(DeviceIdOf(*member)) != 7)
                    tile->ClearBinding();
            } else if (member->nBindType == 3 || member->nBindType == 4) {
                if (device.isEmpty()) {
                    device = TvWallText(member->szDeviceId);
                    fused.nBindType = member->nBindType;
                    fused.nBindMode = member->nBindType == 4 ? 1 : 3;
                } else if (TvWallText(member->szDeviceId) == device) {
                    member->nBindType = 0;
                    member->nBindMode = 2;
                    tile->ClearBinding();
                }
            }
        }
        tile->update();
    }
    TvWallSetText(fused.szDeviceId, sizeof fused.szDeviceId, device);
    if (fused.nCount > 1) {
        TvWallSetText(fused.szName, sizeof fused.szName, name);
        TvWallSetText(fused.szTitle, sizeof fused.szTitle, m_editMode && !title.isEmpty() ? title : name);
    }
    fused.bSelected = true;
    m_fused.insert(id, fused);
    update();
}

void QtMatrixWidgetCompostition::DissolveFusedScreen(int id)
{
    auto it = m_fused.find(id);
    if (it == m_fused.end())
        return;
    const bool wholeBound = it->nBindType == 3 || it->nBindType == 4;
    for (int i = 0; i < it->nCount; ++i) {
        QWidgetNormalWnd* tile = m_screens.value(it->nWndIds[i]);
        if (!tile)
            continue;
        QTSCREENTSHOW_INFO* member = tile->ScreenInfo();
        member->nCoalitionId = -1;
        if (wholeBound) {
            member->nBindType = 0;
            member->nBindMode = 2;
        }
        tile->update();
    }
    m_fused.erase(it);
    if (m_editMode)
        TakeSnapshot();
}

void QtMatrixWidgetCompostition::UnfuseScreens()
{
    int dissolved = 0;
    for (QWidgetNormalWnd* tile : m_screens) {
        const QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
        if (info->bSelected && info->nCoalitionId != -1) {
            DissolveFusedScreen(info->nCoalitionId);
            ++dissolved;
        }
    }
    if (dissolved > 0)
        emit sgnScreenInfoChanged();
    else
        Prompt(tr("Please select one combined screen!"));
    update();
}

void QtMatrixWidgetCompostition::DeleteSelectedScreens()
{
    const TileList selected = SelectedTiles();
    for (QWidgetNormalWnd* tile : selected) {
        DissolveFusedScreen(tile->ScreenInfo()->nCoalitionId);
        m_screens.remove(tile->ScreenInfo()->nWndId);
        tile->hide();
        tile->deleteLater();
    }
    emit sgnScreenInfoChanged();
    update();
}

void QtMatrixWidgetCompostition::OnRightMenuAction(int nType, int nWndID)
{
    switch (nType) {
    case 1:
        DeleteSelectedScreens();
        break;
    case 2:
        StartRename();
        break;
    case 3: {
        const QTSCREENTSHOW_INFO* info = ScreenInfo(nWndID);
        if (!info)
            return;
        if (info->nCoalitionId == -1)
            FuseScreens();
        else
            UnfuseScreens();
        update();
        break;
    }
    case 4:
        CancelBinding(nWndID);
        break;
    default:
        break;
    }
}

void QtMatrixWidgetCompostition::OpenRenameEditor(const QRect& geometry, const QString& text,
                                                  const QString& oldName)
{
    auto* edit = new LXGUI::LXLineEdit(this);
    edit->setObjectName(QStringLiteral("screenRenameEdit"));
    edit->setAttribute(Qt::WA_DeleteOnClose);
    edit->setText(text);
    edit->selectAll();
    edit->setWindowTitle(oldName);
    edit->setGeometry(geometry);
    edit->show();
    edit->setFocus();
    connect(edit, &QLineEdit::editingFinished, this, &QtMatrixWidgetCompostition::OnFinishRename);
}

void QtMatrixWidgetCompostition::StartRename()
{
    const TileList selected = SelectedTiles();
    if (selected.isEmpty())
        return;
    const int fusedId = selected.first()->ScreenInfo()->nCoalitionId;
    bool allSameFused = fusedId != -1;
    for (QWidgetNormalWnd* tile : selected)
        allSameFused = allSameFused && tile->ScreenInfo()->nCoalitionId == fusedId;
    const bool single = selected.size() == 1 && fusedId == -1;
    if (!single && !allSameFused)
        return;
    const QRect b = Bounding(selected);
    if (b.isNull())
        return;
    QWidgetNormalWnd* first = selected.first();
    const QString oldName = TvWallText(first->ScreenInfo()->szName);
    QString text;
    QString title;
    auto fused = m_fused.find(fusedId);
    if (fusedId == -1 || fused == m_fused.end() || fused->nCount == 1) {
        text = oldName.split(QLatin1Char('\n')).value(0);
        title = oldName;
        if (fused != m_fused.end())
            fused->szTitle[0] = '\0';
        else
            first->SetDisplayText(QString());
    } else {
        text = TvWallText(fused->szName);
        title = text;
        fused->szTitle[0] = '\0';
    }
    OpenRenameEditor(QRect(b.left() + (b.width() - 80) / 2, b.top() + (b.height() - 18) / 2, 80, 18), text, title);
    update();
}

void QtMatrixWidgetCompostition::OnFinishRename()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    disconnect(edit, &QLineEdit::editingFinished, this, &QtMatrixWidgetCompostition::OnFinishRename);
    const QString text = edit->text();
    const QStringList old = edit->windowTitle().split(QLatin1Char('\n'));
    const QString secondLine = old.size() == 2 ? old[1] : QString();
    const QString keptTitle = old.value(0) + (secondLine.isEmpty() ? QString() : QLatin1Char('\n') + secondLine);
    const TileList selected = SelectedTiles();
    if (!selected.isEmpty()) {
        QWidgetNormalWnd* first = selected.first();
        QTSCREENTSHOW_INFO* info = first->ScreenInfo();
        auto fused = m_fused.find(info->nCoalitionId);
        const bool inFused = info->nCoalitionId != -1;
        if (inFused && fused == m_fused.end()) {
            // The fused screen went away while the editor was open: nothing to name.
        } else if (inFused && text.isEmpty()) {
            // An empty name keeps the fused screen's name.
        } else {
            const QByteArray bytes = text.toUtf8();
            const QRect geometry = edit->geometry();
            if (OnlySpaces(bytes)) {
                edit->close();
                OpenRenameEditor(geometry, edit->windowTitle(), keptTitle);
                Prompt(tr("The  screen name cannot be null!please rename this screen!"));
                return;
            }
            if (bytes.size() > kNameBytes) {
                edit->close();
                Prompt(tr("The length of screen name is more than 64!"));
                OpenRenameEditor(geometry, text, keptTitle);
                return;
            }
            const QString name = text + (secondLine.isEmpty() ? QString() : QLatin1Char('\n') + secondLine);
            if (!inFused) {
                TvWallSetText(info->szName, sizeof info->szName, name);
                first->SetDisplayText(name);
                first->update();
            } else {
                TvWallSetText(fused->szName, sizeof fused->szName, name);
                TvWallSetText(fused->szTitle, sizeof fused->szTitle, name);
                update();
            }
        }
    }
    emit sgnScreenInfoChanged();
    edit->close();
}

bool QtMatrixWidgetCompostition::IsLargeController(qint64 device) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::IDevice* object = devices ? devices->GetDevice(device) : nullptr;
    if (!object)
        return false;
    const std::string model = object->GetDeviceTypeName();
    object->Release();
    for (const char* large : kLargeControllerModels) {
        if (model == large)
            return true;
    }
    return false;
}

bool QtMatrixWidgetCompostition::IsSingleWallDecoder(qint64 device) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (!devices || devices->GetDeviceType(device) != 7 || devices->IsMultiWallDecoder(device))
        return false;
    MeridLogic::IDevice* object = devices->GetDevice(device);
    if (!object)
        return false;
    object->Release();
    return true;
}

void QtMatrixWidgetCompostition::OnBindDevice(int nWinId, QString strDevice, QString strChannel, qint64 device,
                                              qint64 channel)
{
    const QString deviceText = QString::number(device);
    int already = -1;
    for (QWidgetNormalWnd* tile : m_screens) {
        const QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
        if (TvWallText(info->szDeviceId) == deviceText && info->nOutput == channel) {
            already = info->nWndId;
            break;
        }
    }
    // A decoder that keeps a single wall drives it as a whole: its outputs are not bound screen by screen.
    if (IsSingleWallDecoder(device)) {
        Prompt(m_editMode ? tr("One decode device can only binded to one screen!")
                          : tr("The maximum VideoWall number of NDC is 1!"));
        return;
    }
    // A controller that already keeps its one wall cannot take this one: said on the first binding, while
    // the operator can still pick another device, not only when the wall is finished.
    if (RefuseSecondControllerWall(device))
        return;
    if (already == -1)
        BindScreen(nWinId, strDevice, strChannel, device, int(channel));
    else if (already != nWinId)
        Prompt(tr("One decode device can only binded to one screen!"));
}

void QtMatrixWidgetCompostition::BindScreen(int screenId, const QString& strDevice, const QString& strChannel,
                                            qint64 device, int output)
{
    QWidgetNormalWnd* tile = m_screens.value(screenId);
    MeridLogic::IDeviceManager* devices = Devices();
    if (!tile || !devices)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    for (const MeridLogic::LogicDeviceInfo& info : map)
        m_deviceCache.insert(info.m_id, QString::fromStdString(info.m_name));
    const qint64 cachedId = m_deviceCache.contains(device) ? device : 0;

    for (QWidgetNormalWnd* other : m_screens) {
        const qint64 layoutDevice = DeviceIdOf(*other->ScreenInfo());
        if (layoutDevice == -1)
            continue;
        if (layoutDevice != device) {
            Prompt(tr("One video wall layout can only bind one decode device!"), this);
            return;
        }
        break;
    }
    const int type = devices->GetDeviceType(cachedId);
    QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
    auto fused = m_fused.find(info->nCoalitionId);
    if (info->nCoalitionId == -1 || fused == m_fused.end()) {
        if (type == 9 && !IsLargeController(device)) {
            Prompt(tr("The ordinary screen cannot bind BigScreen!"));
            return;
        }
        const int bindType = type == 7 ? 1 : type == 6 ? 2 : type == 9 ? 4 : type == 8 ? 3 : 0;
        if (bindType != 0) {
            info->nBindType = bindType;
            info->nBindMode = 2;
        }
    } else {
        const qint64 fusedDevice = DeviceIdOf(*fused);
        if (fusedDevice != -1 && device != fusedDevice) {
            Prompt(tr("One combined screen can only bind one decode device!"));
            return;
        }
        if (type == 8) {
            fused->nBindType = 3;
            fused->nBindMode = 3;
            info->nBindType = 3;
            info->nBindMode = 2;
        } else if (type == 9) {
            if (m_boundElsewhere.contains(QString::number(device))) {
                Prompt(tr("This bigscreen has been binded to other TV wall's combined screen!"));
                return;
            }
            fused->nBindType = 4;
            fused->nBindMode = 1;
            info->nBindType = 4;
            info->nBindMode = 2;
        }
        TvWallSetText(fused->szDeviceId, sizeof fused->szDeviceId, QString::number(device));
    }
    tile->SetBinding(strDevice, strChannel, device, output);
}

void QtMatrixWidgetCompostition::CancelBinding(int screenId)
{
    QWidgetNormalWnd* tile = m_screens.value(screenId);
    if (!tile)
        return;
    QTSCREENTSHOW_INFO* info = tile->ScreenInfo();
    auto fused = m_fused.find(info->nCoalitionId);
    if (info->nCoalitionId != -1 && fused != m_fused.end()) {
        bool otherBound = false;
        for (int i = 0; i < fused->nCount; ++i) {
            const QTSCREENTSHOW_INFO* member = ScreenInfo(fused->nWndIds[i]);
            otherBound = otherBound || (member && member != info && member->szDeviceId[0] != '\0');
        }
        if (!otherBound) {
            fused->nBindType = 0;
            fused->nBindMode = 0;
            fused->szDeviceId[0] = '\0';
        }
    }
    info->nBindType = 0;
    info->nBindMode = 2;
    tile->ClearBinding();
    update();
}
