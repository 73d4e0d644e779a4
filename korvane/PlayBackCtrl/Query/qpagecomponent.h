#pragma once

#include <memory>

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXPushButton;
}

// The page bar under a paged result table: rows per page, the total, first/previous/next/last, the current
// page of the page count and a go-to field. It keeps the page arithmetic and tells its owner which page to
// show; the owner runs the query and reports the total back. It knows nothing of what is paged.
class QPageComponent : public QWidget
{
    Q_OBJECT
public:
    explicit QPageComponent(QWidget* parent = nullptr);
    ~QPageComponent() override;

    // The total after a query; a negative count means no total is known.
    void SetRecordCount(int count);
    // For owners that learn a page count instead of a total; ignored while a total is known.
    void SetPageCount(int count);
    // Moves to the page without any signal; out-of-range pages are ignored.
    void SetCurrentPage(int page);
    int GetPerPageCount() const;
    int GetCurrentPage() const { return m_currentPage; }
    int GetPageCount() const { return m_pageCount; }
    void SetPerPageList(const QList<int>& counts);
    void ClearPageInput();

signals:
    void SignalOnPerPage(int iCount);
    void SignalOnPage(int iPage);

protected slots:
    void OnPerPageChanged(int iIndex);
    void OnPrev();
    void OnNext();
    void OnPageFirst();
    void OnPageEnd();
    void OnGoto();

private:
    struct Form;

    void UpdatePageState();
    void ShowInputTip(const QString& text);

    std::unique_ptr<Form> m_ui;
    int m_pageCount = 1;
    int m_currentPage = 1;
    int m_recordCount = -1;
};
