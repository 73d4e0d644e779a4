#pragma once

#include <QAbstractTableModel>
#include <QMap>
#include <QString>
#include <cstdint>
#include <vector>

#include "meridlogic/videowallrecords.h"

// The sources of one wall window, one row each: number, window, address, channel name, stay time, stream
// type and a cell for the row buttons. Stay time and stream type are edited in place; the page reacts to
// dataChanged and sends the list itself.
class QTableChniModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColAll = 0, ColWindow, ColIP, ColChannelName, ColStayTime, ColStreamType, ColOperation, ColCount };

    explicit QTableChniModel(QObject* parent = nullptr);
    ~QTableChniModel() override;

    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetSources(const std::vector<MeridLogic::VideoWallSource_t>& sources, int windowNumber);
    void Clear();
    void SetWallDeviceId(int64_t deviceId) { m_wallDeviceId = deviceId; }
    int64_t WallDeviceId() const { return m_wallDeviceId; }
    MeridLogic::VideoWallSource_t GetSource(int row) const;
    const std::vector<MeridLogic::VideoWallSource_t>& Sources() const { return m_sources; }
    void MoveRowUp(int row);
    void SetAllStayTime(int seconds);
    void SetAllStreamType(int code);

    QVariant GetStreamName(int code) const;
    int GetStreamTypeByName(const QString& name) const;
    QString GetChannelName(const MeridLogic::VideoWallSource_t& source) const;
    QVariant GetStreamChoices(int row) const;
    bool FindSourceChannel(const MeridLogic::VideoWallSource_t& source, int64_t& deviceId, int64_t& channelId) const;

signals:
    void SignalRowCountChanged(int rowCount);

public slots:
    void OnTableWndID(int);

private:
    std::vector<MeridLogic::VideoWallSource_t> m_sources;
    QMap<int, QString> m_streamNames;
    int m_windowNumber = 0;
    int64_t m_wallDeviceId = -1;
};
