#pragma once

#include <QFrame>

class GraphicsVerticalLayout;
class PixmapButtonEx;
class QButtonGroup;
class QGraphicsItem;
class QueryResultsShowView;
namespace LXGUI {
class LXSearchEdit;
}

// The frame the local record and picture lists share: a tool row (thumbnail and list style, refresh, a text
// filter) over a view of tiles, the choice between the two styles and the selected tile, which stays in
// sight. What the tiles are and what a click or the filter does belongs to each list.
class LocalListFrame : public QFrame
{
    Q_OBJECT
public:
    ~LocalListFrame() override;

    void SelectItem(int n);

    int CurrentItem() const { return m_currentItem; }
    int DisplayStyle() const { return m_style; }
    QueryResultsShowView* View() const { return m_view; }
    GraphicsVerticalLayout* Layout() const { return m_layout; }

protected:
    // Names the frame and its view as the callers find them; the filter sits after a spacer of that width.
    struct Form
    {
        const char* name;
        int width;
        int height;
        int spacerWidth;
        const char* viewName;
        bool expandingView;
    };
    LocalListFrame(QWidget* parent, const Form& form, int currentItem);

    void SetStyle(int style);

    PixmapButtonEx* m_btnThumbnail = nullptr;
    PixmapButtonEx* m_btnFileList = nullptr;
    PixmapButtonEx* m_btnRefresh = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    LXGUI::LXSearchEdit* m_searchEdit = nullptr;
    QueryResultsShowView* m_view = nullptr;
    GraphicsVerticalLayout* m_layout = nullptr;
    int m_currentItem = -1;
    int m_style = 1;

private slots:
    void OnShowThumbnailStyle();
    void OnShowFileListStyle();
    void OnCurrentChanged(QGraphicsItem* pItem);

private:
    void SetupUi(const Form& form);
};
