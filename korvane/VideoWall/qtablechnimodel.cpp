/*
 * Holds the sources of one wall window in a plain vector and serves them to a view as a flat
 * table. SetSources swaps the whole vector inside a model reset; later edits arrive through
 * setData, which writes one field and emits dataChanged. The bulk setters take that same path, so
 * one listener hears of every kind of edit. Channel names and stream choices are not stored but
 * looked up from the device manager whenever they are asked for. A stream type is kept as a number
 * and edited as its translated name, with m_streamNames translating both ways.
 */
#include "VideoWall/qtablechnimodel.h"

#include <QStringList>
#include <utility>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;  // 132
constexpr int kMinStay = 3;
constexpr int kMaxStay = 7200;

// Reads the manager anew on each call. It can be null, so each caller tests the result before
// using it.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}
} // namespace

QTableChniModel::QTableChniModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The keys are the stream codes kept in iStreamType, and 3 and 4 have no entry. The names are
    // translated once, here, so GetStreamTypeByName compares an edited name with the very text
    // that was offered.
    m_streamNames.insert(0, QObject::tr("Main Stream"));
    m_streamNames.insert(1, QObject::tr("Assist Stream1"));
    m_streamNames.insert(2, QObject::tr("Assist Stream2"));
    m_streamNames.insert(5, QObject::tr("Preview Stream"));
}

QTableChniModel::~QTableChniModel()
{
    Clear();
}

QModelIndex QTableChniModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

// A valid parent is a cell, and cells have no children in a flat table; without the 0 a
// tree-minded view would find the same rows again under each cell.
int QTableChniModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sources.size());
}

int QTableChniModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

// The window number changes inside the same reset as the rows, because the window column shows it
// in every row. The signal comes after endResetModel, so a receiver can already query the new
// rows.
void QTableChniModel::SetSources(const std::vector<MeridLogic::VideoWallSource_t>& sources, int windowNumber)
{
    beginResetModel();
    m_windowNumber = windowNumber;
    m_sources = sources;
    endResetModel();
    emit SignalRowCountChanged(rowCount());
}

void QTableChniModel::Clear()
{
    beginResetModel();
    m_sources.clear();
    endResetModel();
}

// Returns a copy, so the caller may keep it across later edits; a row out of range gives a
// default-constructed source.
MeridLogic::VideoWallSource_t QTableChniModel::GetSource(int row) const
{
    if (row < 0 || row >= rowCount())
        return MeridLogic::VideoWallSource_t();
    return m_sources[static_cast<size_t>(row)];
}

void QTableChniModel::OnTableWndID(int) {}

// A code without an entry, such as 3, gives the placeholder text, so a cell is never blank.
// GetStreamTypeByName finds no code for that placeholder and answers -1.
QVariant QTableChniModel::GetStreamName(int code) const
{
    auto it = m_streamNames.constFind(code);
    if (it == m_streamNames.constEnd())
        return QObject::tr("Unknow Stream");
    return it.value();
}

int QTableChniModel::GetStreamTypeByName(const QString& name) const
{
    for (auto it = m_streamNames.constBegin(); it != m_streamNames.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

// Resolves a source in two steps: address and port give the device id, then that id and the
// channel number give the channel id. Both outputs are written only on success, so callers keep
// their initial values on false. The first device with the address and port decides, and a
// negative id counts as not found.
bool QTableChniModel::FindSourceChannel(const MeridLogic::VideoWallSource_t& source, int64_t& deviceId,
                                        int64_t& channelId) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (!source.bValid || !devices)
        return false;
    std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
    devices->GetDeviceMap(deviceMap);
    int64_t found = -1;
    for (const auto& device : deviceMap) {
        if (device.m_address == source.strIP && device.m_port == source.iPort) {
            found = device.m_id;
            break;
        }
    }
    if (found < 0)
        return false;
    std::vector<MeridLogic::ChannelRecord> channels;
    devices->GetChannelMap(channels);
    for (const auto& channel : channels) {
        if (channel.m_deviceId == found && channel.m_number == source.iChannel) {
            deviceId = found;
            channelId = channel.m_id;
            return true;
        }
    }
    return false;
}

// Follows the same two steps as FindSourceChannel but also demands a video channel, since another
// kind of channel on the device may carry the same number.
QString QTableChniModel::GetChannelName(const MeridLogic::VideoWallSource_t& source) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (source.bValid && devices) {
        std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
        devices->GetDeviceMap(deviceMap);
        for (const auto& device : deviceMap) {
            if (device.m_address != source.strIP || device.m_port != source.iPort)
                continue;
            std::vector<MeridLogic::ChannelRecord> channels;
            devices->GetChannelMap(channels);
            for (const auto& channel : channels) {
                if (channel.m_deviceId == device.m_id && channel.m_number == source.iChannel
                    && channel.m_kind == MeridLogic::ChannelVideo)
                    return QString::fromStdString(channel.m_name);
            }
            // The address and port have already picked the device, so no later device is tried and
            // the fallback name is used.
            break;
        }
    }
    return tr("Unknown channel");
}

// Builds the list for the stream-type editor: the streams this source's device offers, then the
// name of the stream now set. The last entry is therefore the current value, not a further choice:
// a source on stream 1 of a type 0 device gives main, first assist, first assist.
QVariant QTableChniModel::GetStreamChoices(int row) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    const MeridLogic::VideoWallSource_t& source = m_sources[static_cast<size_t>(row)];
    // A source with type -2 has no choices. The invalid QVariant turns into an empty string list,
    // so SetAllStreamType passes over such a row.
    if (source.iStreamType == -2)
        return QVariant();
    QList<int> codes;
    int64_t deviceId = -1;
    int64_t channelId = -1;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices && FindSourceChannel(source, deviceId, channelId)) {
        const int type = devices->GetDeviceType(deviceId);
        if (type == 0 || type == 19 || type == 2 || type == 3) {
            codes << 0 << 1;
        } else if (type == 1) {
            codes << 0 << 1;
            if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
                auto* camera = dynamic_cast<MeridLogic::IDeviceIPC*>(device);
                // The second assist stream is offered only when the camera reports at least two; a
                // device that is not an IDeviceIPC gives a null camera and keeps the first two.
                if (camera && camera->GetAssistStreamCount() >= 2)
                    codes << 2;
                device->Release();
            }
        } else if (type == 7 || type == 8 || type == 9) {
            // A device showing its own input on its own wall is a special case. Types 8 and 9 then
            // offer 0 and 1, plus 5 if the input exists; type 7 offers 5 alone. On another
            // device's wall all three types offer 0 and 1.
            if (deviceId == m_wallDeviceId) {
                if (type != 7)
                    codes << 0 << 1;
                MeridLogic::ChannelRecord record;
                if (devices->GetChannel(channelId, record) == 0) {
                    if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
                        // The wall device's own inputs are shown from its preview stream.
                        if (MeridLogic::IChannel* input = device->GetChannel(MeridLogic::ChannelVideo, record.m_number)) {
                            codes << 5;
                            input->Release();
                        }
                        device->Release();
                    }
                }
            } else {
                codes << 0 << 1;
            }
        }
    }
    // Reached when the device or channel is unknown, the type is not listed above, or a type 7
    // wall device has no such input; the editor still gets two entries.
    if (codes.isEmpty())
        codes << 0 << 1;
    QStringList names;
    for (int code : codes)
        names << GetStreamName(code).toString();
    names << GetStreamName(source.iStreamType).toString();
    return names;
}

// The display and edit roles differ on purpose: a stay time of 10 is shown as "10s" but edited as
// the number 10, and the stream column shows one name but hands its editor the whole list from
// GetStreamChoices.
QVariant QTableChniModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return QVariant();
    const MeridLogic::VideoWallSource_t& source = m_sources[static_cast<size_t>(row)];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case ColAll: return QString::number(row + 1);
        case ColWindow: return QString::number(m_windowNumber);
        case ColIP: return QString::fromStdString(source.strIP);
        case ColChannelName: return GetChannelName(source);
        case ColStayTime: return QStringLiteral("%1s").arg(source.iStayTime);
        case ColStreamType: return GetStreamName(source.iStreamType);
        default: return QVariant();
        }
    }
    if (role == Qt::EditRole) {
        switch (column) {
        case ColChannelName: return GetChannelName(source);
        case ColStayTime: return source.iStayTime;
        case ColStreamType: return GetStreamChoices(row);
        default: return QVariant();
        }
    }
    if (role == Qt::ToolTipRole && column == ColStayTime)
        return QStringLiteral("%1").arg(kMinStay) + QStringLiteral(" - ") + QStringLiteral("%1").arg(kMaxStay)
               + QStringLiteral("S");
    if (role == Qt::TextAlignmentRole)
        return kCentred;
    return QVariant();
}

// The stream column expects a name, not a code. The channel-name column accepts an edit without
// storing anything, yet still reports a change and returns true.
bool QTableChniModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (role != Qt::EditRole || !index.isValid() || row < 0 || row >= rowCount())
        return false;
    MeridLogic::VideoWallSource_t& source = m_sources[static_cast<size_t>(row)];
    switch (index.column()) {
    case ColStayTime: source.iStayTime = value.toInt(); break;
    case ColStreamType: source.iStreamType = GetStreamTypeByName(value.toString()); break;
    case ColChannelName: break;
    default: return false;
    }
    // An empty role list tells views that every role of the cell may have changed.
    emit dataChanged(index, index, QVector<int>());
    return true;
}

QVariant QTableChniModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColCount) {
        if (role == Qt::DisplayRole) {
            switch (section) {
            case ColAll: return tr("All");
            case ColWindow: return tr("Window ID");
            case ColIP: return tr("IP");
            case ColChannelName: return tr("Channel Name");
            case ColStayTime: return tr("Stay Time");
            case ColStreamType: return tr("Stream Type");
            default: return tr("Operation");
            }
        }
        if (role == Qt::TextAlignmentRole)
            return kCentred;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QTableChniModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || row >= rowCount() || count <= 0)
        return false;
    // Cuts the count to the rows that exist: with 5 rows, row 3 and count 4 give n = 2, so rows 3
    // and 4 go. beginRemoveRows takes the last row inclusively, hence the - 1 below.
    const int n = std::min(count, rowCount() - row);
    beginRemoveRows(parent, row, row + n - 1);
    m_sources.erase(m_sources.begin() + row, m_sources.begin() + row + n);
    endRemoveRows();
    return true;
}

Qt::ItemFlags QTableChniModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == ColAll)
        result |= Qt::ItemIsUserCheckable;
    // SetAllStayTime tests this flag, so taking it from the stay-time column would also stop the
    // bulk change.
    if (index.column() == ColStayTime || index.column() == ColStreamType)
        result |= Qt::ItemIsEditable;
    return result;
}

void QTableChniModel::MoveRowUp(int row)
{
    if (row <= 0 || row >= rowCount())
        return;
    // The destination is the row before which the moved one lands: row 2 goes before row 1.
    // Announcing a move instead of a reset lets selections and persistent indexes follow the row.
    // Row 0 has already been turned away.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), row - 1);
    std::swap(m_sources[static_cast<size_t>(row - 1)], m_sources[static_cast<size_t>(row)]);
    endMoveRows();
}

// Goes through setData for each row, so dataChanged is emitted once per row and not once for the
// whole table.
void QTableChniModel::SetAllStayTime(int seconds)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, ColStayTime);
        if (flags(cell) & Qt::ItemIsEditable)
            setData(cell, seconds, Qt::EditRole);
    }
}

void QTableChniModel::SetAllStreamType(int code)
{
    const QString name = GetStreamName(code).toString();
    for (int row = 0; row < rowCount(); ++row) {
        // A row whose device does not offer the stream keeps its own: code 2 passes over a type 0
        // device set to main stream. A row already on the stream matches through the last entry of
        // its list and reports a change again.
        if (GetStreamChoices(row).toStringList().contains(name))
            setData(index(row, ColStreamType), name, Qt::EditRole);
    }
}
