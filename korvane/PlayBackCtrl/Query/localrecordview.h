#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QFrame>
#include <QPixmap>
#include <QString>

#include "nexa/imagiolocalfiles.h"

class GraphicsVerticalLayout;
class PixmapButtonEx;
class QButtonGroup;
class QGraphicsItem;
class QueryResultsShowView;
namespace LXGUI {
class LXSearchEdit;
}

// The list of local record files: one tile per file with a check box, as thumbnails or as a compact list,
// with a text filter and a refresh that restarts the search.
class LocalRecordView : public QFrame
{
    Q_OBJECT
public:
    explicit LocalRecordView(QWidget* parent = nullptr);
    ~LocalRecordView() override;

    // Appends the records of one search step, keyed by record number.
    void AddRecords(const std::map<int, Nexa::LocalRecordInfo_t>& records);
    void SelectItem(int n);

    // "hh:mm:ss" of a span in seconds; the hours grow past two digits.
    static QString FormatDuration(int64_t seconds);
    // The picture taken at the start of a record file: "<base>.jpg" beside it, else the same name with the
    // time at its end one second later or earlier; empty when none exists.
    static QString FindRecordPicture(const QString& directory, const QString& fileName);

    int CurrentItem() const { return m_currentItem; }
    int DisplayStyle() const { return m_style; }
    int RecordCount() const { return m_recordCount; }
    // The record number item n shows; -1 when there is none.
    int RecordNoOfItem(int n) const;
    QueryResultsShowView* View() const { return m_view; }
    GraphicsVerticalLayout* Layout() const { return m_layout; }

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
    void OnShowThumbnailStyle();
    void OnShowFileListStyle();
    void OnRefreshFileList();
    void OnHandleClicked(QGraphicsItem* pItem, int index);
    void OnHandleDoubleClicked(QGraphicsItem* pItem, int index);
    void OnClickFilterSearchBtn(QString& text);
    void OnVisibleItemChange(std::vector<int> items);
    void OnCurrentChanged(QGraphicsItem* pItem);

private:
    void SetupUi();
    void SetStyle(int style);

    PixmapButtonEx* m_btnThumbnail = nullptr;
    PixmapButtonEx* m_btnFileList = nullptr;
    PixmapButtonEx* m_btnRefresh = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    LXGUI::LXSearchEdit* m_searchEdit = nullptr;
    QueryResultsShowView* m_view = nullptr;
    GraphicsVerticalLayout* m_layout = nullptr;

    std::map<int, Nexa::LocalRecordInfo_t> m_records;
    std::map<int, int> m_itemIndex;
    int m_recordCount = 0;
    int m_currentItem = 0;
    int m_style = 1;
    QPixmap m_unchecked;
    QPixmap m_checked;
};
