/*
 * Shows a map from window number to video binding as an editable table, with one row for each
 * bound window in ascending order. The map belongs to the caller: SetLinkVideoMap stores only the
 * pointer, and ClearLinkVideoMap must be called before the map goes away. m_rows repeats the map's
 * keys and turns a row into a window, so both have to change together, which the editing methods
 * here see to. Names of devices, channels and maps are looked up in the device manager whenever a
 * cell is drawn.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"

#include "RealPlayCtrl/parsecameraid.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
constexpr int kCenter = Qt::AlignHCenter | Qt::AlignVCenter;
// Presets are offered as 1 to 128.
constexpr int kPresetCount = 128;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

// Splits the stored camera id into device and channel number; false means the text could not be
// parsed.
bool ParseBinding(const LinkVideoChannel_t& binding, int64_t& deviceId, int& number)
{
    return ParseCameraId(binding.strLinkDevID.toStdString(), deviceId, number);
}
} // namespace

QAlarmVideoModel::QAlarmVideoModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The names are translated once, at construction. setData finds the code by comparing text, so
    // no two entries may share a name.
    m_streamNames = {
        {-2, tr("Emap")},
        {0, tr("Multiplay Stream")},
        {1, tr("Main Stream")},
        {2, tr("Assist Stream1")},
        {3, tr("Assist Stream2")},
    };
}

QAlarmVideoModel::~QAlarmVideoModel() = default;

QModelIndex QAlarmVideoModel::parent(const QModelIndex& /*child*/) const
{
    return QModelIndex();
}

// Counts the map while cells are looked up through m_rows, so the two must be of equal size
// whenever a view can ask. A valid parent has no rows because the table is flat.
int QAlarmVideoModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_map == nullptr ? 0 : m_map->size();
}

int QAlarmVideoModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Returns null for a row out of range or without a map. The pointer leads into the map itself and
// must not be kept across a change to it.
const LinkVideoChannel_t* QAlarmVideoModel::BindingOfRow(int row) const
{
    if (m_map == nullptr || row < 0 || row >= m_rows.size() || row >= m_map->size())
        return nullptr;
    const auto found = m_map->constFind(m_rows.at(row));
    return found == m_map->constEnd() ? nullptr : &found.value();
}

QString QAlarmVideoModel::GetStreamTypeName(int streamType) const
{
    for (const auto& entry : m_streamNames) {
        if (entry.first == streamType)
            return entry.second;
    }
    return tr("Unknow Stream");
}

// The display role gives text for the cell, the edit role what an editor needs, and the user role
// the raw values behind stream type, auto open and record.
QVariant QAlarmVideoModel::data(const QModelIndex& index, int role) const
{
    const LinkVideoChannel_t* binding = index.isValid() ? BindingOfRow(index.row()) : nullptr;
    if (binding == nullptr)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        // Windows count from 0 in the map and from 1 on screen, so key 0 is shown as "1".
        case ColWindow: return QStringLiteral("%1").arg(m_rows.at(index.row()) + 1);
        case ColName: return GetChannelName(*binding);
        case ColPreset: return binding->Preposition < 0 ? tr("None") : QString::number(binding->Preposition);
        case ColStream: return GetStreamTypeName(binding->StreamType);
        case ColAutoOpen: return binding->bOpen;
        case ColTime: return QStringLiteral("%1s").arg(binding->Time);
        case ColRecord: return binding->bRecord;
        default: return QVariant();
        }
    case Qt::EditRole:
        switch (column) {
        // These two return whole lists for a combo box, with the current value as last entry. An
        // invalid result means there is nothing to choose, and flags() then makes the cell
        // read-only.
        case ColPreset: return GetPresetList(*binding);
        case ColStream: return GetStreamTypeList(*binding);
        case ColTime: return binding->Time;
        default: return QVariant();
        }
    case Qt::TextAlignmentRole:
        return kCenter;
    case Qt::UserRole:
        switch (column) {
        case ColStream: return binding->StreamType;
        case ColAutoOpen: return binding->bOpen;
        case ColRecord: return binding->bRecord;
        default: return QVariant();
        }
    case Qt::ToolTipRole:
        if (column == ColTime)
            return QStringLiteral("%1").arg(kMinTime) + QStringLiteral(" - ") + QStringLiteral("%1").arg(kMaxTime) +
                   QStringLiteral("S");
        return QVariant();
    default:
        return QVariant();
    }
}

bool QAlarmVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || BindingOfRow(index.row()) == nullptr)
        return false;
    // The check above has shown that the key exists; otherwise operator[] would insert an empty
    // binding.
    LinkVideoChannel_t& binding = (*m_map)[m_rows.at(index.row())];
    switch (index.column()) {
    case ColPreset: {
        bool ok = false;
        // "None", in whatever language, is not a number and so becomes -1, the value for no
        // preset.
        const int preset = value.toString().toInt(&ok);
        binding.Preposition = ok ? preset : -1;
        break;
    }
    case ColStream: {
        const QString text = value.toString();
        // A text that matches no name leaves -1, which GetStreamTypeName shows as unknown.
        binding.StreamType = -1;
        for (const auto& entry : qAsConst(m_streamNames)) {
            if (entry.second == text) {
                binding.StreamType = entry.first;
                break;
            }
        }
        break;
    }
    case ColAutoOpen:
        binding.bOpen = value.toBool();
        break;
    case ColTime:
        binding.Time = value.toInt();
        break;
    case ColRecord:
        binding.bRecord = value.toBool();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant QAlarmVideoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return kCenter;
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColWindow: return tr("WindowID");
    case ColName: return tr("Channel Name");
    case ColPreset: return tr("Preset");
    case ColStream: return tr("Stream Type");
    case ColAutoOpen: return tr("Auto Open Video");
    case ColTime: return tr("Last Time");
    case ColRecord: return tr("Record");
    case ColOperation: return tr("Operation");
    default: return QVariant();
    }
}

// Removes the rows and their bindings from the map. A count that reaches too far is cut: with 5
// rows, row 3 and count 4, last is min(7, 5) - 1 = 4, so rows 3 and 4 go.
bool QAlarmVideoModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (m_map == nullptr || parent.isValid() || row < 0 || row >= m_rows.size() || count < 1)
        return false;
    const int last = qMin(row + count, m_rows.size()) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    // Runs from the bottom up, so the indexes of the rows still to be removed do not shift.
    for (int r = last; r >= row; --r)
        m_map->remove(m_rows.takeAt(r));
    endRemoveRows();
    return true;
}

// Asks data() whether a choice exists, so the rules are kept in one place. For an e-map, preset
// and stream type are fixed while the time can still be edited.
Qt::ItemFlags QAlarmVideoModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int column = index.column();
    if ((column == ColPreset || column == ColStream || column == ColTime) && data(index, Qt::EditRole).isValid())
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// QMap returns its keys sorted, which gives the ascending order SetWindowChannel relies on. Call
// it only inside a model reset.
void QAlarmVideoModel::RebuildRows()
{
    m_rows = m_map != nullptr ? m_map->keys() : QList<int>();
}

// Null is ignored; to detach the model use ClearLinkVideoMap. The map is not copied, so edits in
// the table change the caller's data at once.
void QAlarmVideoModel::SetLinkVideoMap(QMap<int, LinkVideoChannel_t>* map)
{
    if (map == nullptr)
        return;
    beginResetModel();
    m_map = map;
    RebuildRows();
    endResetModel();
    emit SignalRowCountChanged(rowCount());
}

void QAlarmVideoModel::ClearLinkVideoMap()
{
    beginResetModel();
    m_map = nullptr;
    m_rows.clear();
    endResetModel();
}

// Binds a window, replacing what it had. An old row is removed first and the new one inserted as a
// separate step, so views are told of both.
void QAlarmVideoModel::SetWindowChannel(int window, const LinkVideoChannel_t& binding)
{
    if (m_map == nullptr)
        return;
    const int existing = m_rows.indexOf(window);
    if (existing >= 0) {
        beginRemoveRows(QModelIndex(), existing, existing);
        m_rows.removeAt(existing);
        m_map->remove(window);
        endRemoveRows();
    }
    int at = 0;
    // Finds the place that keeps the rows sorted: with windows 0, 2 and 5, window 3 goes in at row
    // 2.
    while (at < m_rows.size() && m_rows.at(at) < window)
        ++at;
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, window);
    m_map->insert(window, binding);
    endInsertRows();
    emit SignalRowCountChanged(rowCount());
}

// Exchanges the bindings of two windows; the keys stay where they are. If only one is bound, its
// binding moves: with 1 bound and 4 free, 4 has it afterwards and 1 is free. Rows may change place
// then, hence the full reset.
void QAlarmVideoModel::SwapWindows(int a, int b)
{
    if (m_map == nullptr || a == b)
        return;
    beginResetModel();
    const bool hasA = m_map->contains(a);
    const bool hasB = m_map->contains(b);
    if (hasA && hasB) {
        std::swap((*m_map)[a], (*m_map)[b]);
    } else if (hasA) {
        m_map->insert(b, m_map->take(a));
    } else if (hasB) {
        m_map->insert(a, m_map->take(b));
    }
    RebuildRows();
    endResetModel();
    emit SignalRowCountChanged(rowCount());
}

void QAlarmVideoModel::RemoveWindow(int window)
{
    const int row = GetRowOfWindow(window);
    if (row >= 0)
        removeRows(row, 1);
}

int QAlarmVideoModel::GetRowOfWindow(int window) const
{
    return m_map == nullptr ? -1 : m_rows.indexOf(window);
}

// The reverse of GetRowOfWindow; both return -1 when there is no match.
int QAlarmVideoModel::GetWindowOfRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1;
}

// Builds the text of the name column. Failures are reported as a readable message in the cell, so
// callers can't tell them from a name.
QString QAlarmVideoModel::GetChannelName(const LinkVideoChannel_t& binding)
{
    MeridLogic::IDeviceManager* devices = Devices();
    int64_t deviceId = -1;
    int number = 0;
    if (binding.StreamType == -2) {
        // The map's identifier is the first field, whatever the rest holds.
        ParseBinding(binding, deviceId, number);
        MeridLogic::EmapInfo_t map;
        if (devices == nullptr || devices->GetEmapInfo(deviceId, map) != 0)
            return tr("Emap is not valid!");
        return FromUtf8(map.m_name);
    }
    if (!ParseBinding(binding, deviceId, number))
        return tr("CameraId is not valid!");
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, device) != 0)
        return tr("Device is not valid!");
    const QString deviceName = FromUtf8(device.m_name);
    // For this type the name comes from the live channel object. If the device or channel object
    // is not to be had, the device name alone is shown.
    if (devices->GetDeviceType(deviceId) == 1) {
        MeridLogic::IDevice* object = devices->GetDevice(deviceId);
        if (object == nullptr)
            return deviceName;
        QString text = deviceName;
        if (MeridLogic::IChannel* channel = object->GetChannel(MeridLogic::ChannelVideo, number)) {
            text = deviceName + QStringLiteral(": ") + FromUtf8(channel->GetName());
            channel->Release();
        }
        object->Release();
        return text;
    }
    // The multi-play picture belongs to the device as a whole, so there is no channel to name.
    if (binding.StreamType == 0)
        return deviceName;
    QString channelName;
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_number == number) {
            channelName = FromUtf8(channel.m_name);
            break;
        }
    }
    return deviceName + QStringLiteral(": ") + channelName;
}

// Returns 130 entries: "None", 1 to 128, and the current value once more at the end. For preset 5
// the last entry is "5". E-maps and multi-play pictures have no presets and get an invalid value.
QVariant QAlarmVideoModel::GetPresetList(const LinkVideoChannel_t& binding) const
{
    if (binding.StreamType == -2 || binding.StreamType == 0)
        return QVariant();
    QStringList list;
    list.reserve(kPresetCount + 2);
    list << tr("None");
    for (int preset = 1; preset <= kPresetCount; ++preset)
        list << QString::number(preset);
    list << (binding.Preposition < 0 ? tr("None") : QString::number(binding.Preposition));
    return list;
}

// Lists the stream names that suit the device type, followed by the current one. A recorder of
// type 2 bound with stream type 2 gives "Main Stream", "Assist Stream1" and again "Assist
// Stream1".
QVariant QAlarmVideoModel::GetStreamTypeList(const LinkVideoChannel_t& binding) const
{
    if (binding.StreamType == -2)
        return QVariant();
    int64_t deviceId = -1;
    int number = 0;
    MeridLogic::IDeviceManager* devices = Devices();
    if (!ParseBinding(binding, deviceId, number) || devices == nullptr)
        return QVariant();
    const int type = devices->GetDeviceType(deviceId);
    QList<int> codes;
    switch (type) {
    case 2:
    case 3:
    case 14:
        // A multi-play binding can't be switched to a single stream here, so its cell is
        // read-only.
        if (binding.StreamType == 0)
            return QVariant();
        codes = {1, 2};
        break;
    case 1: {
        codes = {1, 2};
        // The third choice is added only if the camera reports two or more assist streams. The
        // cast pointer refers to the same object and must not be used after the release.
        if (MeridLogic::IDevice* object = devices->GetDevice(deviceId)) {
            const auto* camera = dynamic_cast<const MeridLogic::IDeviceIPC*>(object);
            if (camera != nullptr && camera->GetAssistStreamCount() >= 2)
                codes << 3;
            object->Release();
        }
        break;
    }
    default:
        // 0 and 19 and every other type offer no choice.
        return QVariant();
    }
    QStringList list;
    for (const int code : qAsConst(codes))
        list << GetStreamTypeName(code);
    list << GetStreamTypeName(binding.StreamType);
    return list;
}
