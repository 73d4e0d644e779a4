#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QStringList>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

// The table of window bindings of a linked-video layout: one row per bound window, in window order. It
// works in place on the owner's map window -> binding; without a map it shows nothing and ignores changes.
class QAlarmVideoModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColWindow = 0,
        ColName,
        ColPreset,
        ColStream,
        ColAutoOpen,
        ColTime,
        ColRecord,
        ColOperation,
        ColumnCount
    };
    static constexpr int kMinTime = 5;
    static constexpr int kMaxTime = 43200;

    explicit QAlarmVideoModel(QObject* parent = nullptr);
    ~QAlarmVideoModel() override;

    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetLinkVideoMap(QMap<int, LinkVideoChannel_t>* map);
    void ClearLinkVideoMap();
    void SetWindowChannel(int window, const LinkVideoChannel_t& binding);
    void SwapWindows(int a, int b);
    void RemoveWindow(int window);
    int GetRowOfWindow(int window) const;
    // The window shown in a row, -1 for no row.
    int GetWindowOfRow(int row) const;

    // The display name of what a binding shows, or a text saying why it cannot be resolved.
    static QString GetChannelName(const LinkVideoChannel_t& binding);
    // The name of a stream type; "Unknow Stream" for a code without one.
    QString GetStreamTypeName(int streamType) const;

signals:
    void SignalRowCountChanged(int count);

private:
    void RebuildRows();
    const LinkVideoChannel_t* BindingOfRow(int row) const;
    QVariant GetPresetList(const LinkVideoChannel_t& binding) const;
    QVariant GetStreamTypeList(const LinkVideoChannel_t& binding) const;

    QMap<int, LinkVideoChannel_t>* m_map = nullptr;
    QList<int> m_rows;
    // Stream codes and their names, ascending by code.
    QList<QPair<int, QString>> m_streamNames;
};
