#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QPixmap>
#include <QString>

#include "PlayBackCtrl/Query/locallistframe.h"
#include "nexa/imagiolocalfiles.h"

class QGraphicsItem;

// The list of local record files: one tile per file with a check box, as thumbnails or as a compact list,
// with a text filter and a refresh that restarts the search.
class LocalRecordView : public LocalListFrame
{
    Q_OBJECT
public:
    explicit LocalRecordView(QWidget* parent = nullptr);

    // Appends the records of one search step, keyed by record number.
    void AddRecords(const std::map<int, Nexa::LocalRecordInfo_t>& records);

    // "hh:mm:ss" of a span in seconds; the hours grow past two digits.
    static QString FormatDuration(int64_t seconds);
    // The seconds from start to end; 0 for an end before the start.
    static int64_t SpanOf(int64_t start, int64_t end);
    // The picture taken at the start of a record file: "<base>.jpg" beside it, else the same name with the
    // time at its end one second later or earlier; empty when none exists.
    static QString FindRecordPicture(const QString& directory, const QString& fileName);

    int RecordCount() const { return m_recordCount; }
    // The record number item n shows; -1 when there is none.
    int RecordNoOfItem(int n) const;

signals:
    void SignalAddRecordToView();
    void SignalClickedItem(int index);
    void SignalDoubleClickedItem(int index);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void SignalCheckedLocalRecordItem(int iRecordFileID, bool bCheck);
    void SignalCancleAllCheckedLocalRecordItems();
    void SignalRefreshLocalRecord();

private slots:
    void OnAddRecordToView();
    void OnRefreshFileList();
    void OnHandleClicked(QGraphicsItem* pItem, int index);
    void OnHandleDoubleClicked(QGraphicsItem* pItem, int index);
    void OnClickFilterSearchBtn(QString& text);
    void OnVisibleItemChange(std::vector<int> items);

private:
    std::map<int, Nexa::LocalRecordInfo_t> m_records;
    std::map<int, int> m_itemIndex;
    int m_recordCount = 0;
    QPixmap m_unchecked;
    QPixmap m_checked;
};
