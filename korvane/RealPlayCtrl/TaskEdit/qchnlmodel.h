#pragma once

#include <map>

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include "RealPlayCtrl/taskplaninfo.h"

// The channels of one task window as a table: number, channel name, preset, stay time, stream type and
// a cell for the row buttons. The list is borrowed from the task being edited; every edit writes straight
// into it.
class QChnlModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColNo = 0, ColName, ColPreset, ColTimeSpan, ColStreamType, ColOperation, ColumnCount };
    // Raw values: the identifier (name column), the preset (preset column), the stream type (stay time
    // column, where the preview looks for it).
    static constexpr int RawValueRole = Qt::UserRole + 1;
    static constexpr int MinTimeSpan = 5;
    static constexpr int MaxTimeSpan = 43200;
    static constexpr int MaxPreset = 128;

    explicit QChnlModel(QObject* parent = nullptr);
    ~QChnlModel() override;

    void SetChnlList(QList<ChnlInfo_t>* list);
    void ClearChnlList();
    QList<ChnlInfo_t>* ChnlList() const { return m_list; }
    void AddChnl(const ChnlInfo_t& chnl);
    void MoveUp(int row);
    void UpdateAllTimeSpan(int seconds);
    void UpdateAllStreamType(int streamType);

    // The text of a stream-type code ("Unknow Stream" for codes outside the table), and back (-1 for none).
    QString StreamTypeText(int streamType) const;
    int StreamTypeOfText(const QString& text) const;
    // The readable name of an entry's source.
    static QString ChannelNameText(const ChnlInfo_t& chnl);

    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void SignalRowCountChanged(int count);

private:
    // Choice lists of the combo cells: the choices, then the current value's text; invalid without choices.
    QVariant PresetChoices(const ChnlInfo_t& chnl) const;
    QVariant StreamChoices(const ChnlInfo_t& chnl) const;
    bool IsRow(int row) const { return m_list && row >= 0 && row < m_list->size(); }

    std::map<int, QString> m_streamTexts;
    QList<ChnlInfo_t>* m_list = nullptr;
};
